// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"
#include "sheet/sheettypes.h"
#include "sheethistory.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class Announcer;
class CategoryLabel;
class EditableComboBox;
class EntryList;
class IPrompter;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QtPrompter;
class SheetGrid;
class SpinButton;
class StartPrompter;
class RecoveryFile;
class TSheetSession;
class StorageSession;
class YearBox;
struct KeptSheet;

// The main window: the character's identity and points, the sheet, and the catalogue panel.
// It shows the session's state after every event and forwards the events to the session,
// which holds every rule.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    enum { kClientWidth = 788, kClientHeight = 533 };

    // Without a prompter the window asks through Qt dialogs of its own.
    // writeDevice: what every file the window's commands write goes through (textfile::DeviceFactory).
    explicit TMainForm(const QString &appDir, IPrompter *prompter = nullptr, QWidget *parent = nullptr,
                       textfile::DeviceFactory writeDevice = {});
    ~TMainForm() override;

    TSheetSession &session() { return *m_session; }
    StorageSession &storage() { return *m_storage; }
    SheetHistory &history() { return *m_history; }
    IPrompter &prompter() { return *m_prompter; }
    QWidget *clientArea() const { return m_client; }
    // What the window tells a screen reader without moving the focus.
    Announcer *announcer() const { return m_announcer; }

    // Shows the session's state in the controls; reports nothing back.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The boxes whose typed letters make one step each.
    enum { kBoxPlayer = 1, kBoxCharacter, kBoxRank, kBoxDay, kBoxMonth, kBoxYear };

    // Runs one event through the guard, then shows the new state. A named event is an undoable
    // step when it changes the sheet; typingBox merges the letters typed into one box.
    void forward(const std::function<void()> &command, const StepName &step = {}, int typingBox = -1);
    // A command that may touch the player's file, or puts back a sheet that may be in it (a save,
    // a load, an undo): as forward, with the sheet judged against the file as it stands after it.
    void forwardStored(const std::function<void()> &command, const StepName &step = {});
    // A command that puts a whole sheet in place (a load): one undoable step.
    void replaceSheet(const StepName &step, const std::function<void()> &command);
    KeptSheet keptSheet() const;
    // The sheet as it stands into this run's recovery file; false when that failed. A failure is
    // told once, until a write succeeds again.
    bool keepUnsaved();
    // Looks up what the player's file holds now under the sheet's character name.
    void noteStored();
    bool openCategoryByKey(QObject *watched, const QKeyEvent *event);
    bool stepByKey(QObject *watched, const QKeyEvent *event);
    void keepOutsideWritesOut(QLineEdit *edit, const std::function<QString()> &value);
    // Gives the spin pairs the balance a screen reader hears after each step.
    void tellBalance();
    // The balance the rules hold, as a screen reader hears it: "Плюшки: 93".
    QString spokenBalance() const;
    void announceBalance();
    // One step of an attribute's arrows or of the units', told with its value and the balance,
    // or at a limit with what stops it: the spin pair in focus would tell a value only when it
    // differs from the last value spoken on any spin pair.
    void stepAttribute(TCategory attribute, bool up);
    void stepUnits(bool up);
    // OK: the row bought is told with the balance it left.
    void buyChosen();
    // A name typed or chosen that empties the sheet says so, and how to get it back.
    void forwardName(const std::function<void()> &command, const StepName &step, QString TIdentity::*typed,
                     int typingBox = -1);
    // A row command, with the rituals a deleted «Магия» row took with it told.
    void forwardRowCommand(TCategory table, int row, RowCommand command, const StepName &step);
    // The storage commands' shortcuts, while the commands are disabled, beep and say why.
    void signUnavailableShortcuts();

    void buildCommands();
    void buildMenus();
    void buildToolBar();
    void buildIdentityBox();
    void buildSheetBox();
    void buildCataloguePanel();
    void buildTabOrder();
    void nameControls();
    void nameBalance();
    void connectIdentity();
    void connectHistory();
    void showHistory();

    void refreshIdentity();
    void refreshPanel();

    void mEditSkillClick();
    // A grid's key, menu item or F2, as the row command it asks for.
    void SGridKeyUp(TCategory table, int row, RowCommand command);
    void acPrintExecute();
    void acSavePdfExecute();
    void mAboutClick();
    void mRestoreClick();
    // Replaces the sheet, its identity and its mode by a kept one, as loading a character does.
    void restoreSheet(const KeptSheet &kept);

    std::unique_ptr<QtPrompter> m_ownPrompter;
    std::unique_ptr<StartPrompter> m_startPrompter;
    IPrompter *m_prompter;
    std::unique_ptr<TSheetSession> m_session;
    std::unique_ptr<StorageSession> m_storage;
    std::unique_ptr<SheetHistory> m_history;
    std::unique_ptr<RecoveryFile> m_recovery;
    bool m_keepFailureShown = false;

    QWidget *m_client = nullptr;
    Announcer *m_announcer = nullptr;

    QAction *m_acNewChar = nullptr;
    QAction *m_acSaveChar = nullptr;
    QAction *m_acLoadChar = nullptr;
    QAction *m_acDeleteChar = nullptr;
    QAction *m_acPrint = nullptr;
    QAction *m_acSavePdf = nullptr;
    QAction *m_acUndo = nullptr;
    QAction *m_acRedo = nullptr;
    QAction *m_acStandart = nullptr;
    QAction *m_acWithBonus = nullptr;
    QAction *m_acCountBonus = nullptr;
    QAction *m_acFree = nullptr;
    QAction *m_mReName = nullptr;
    QAction *m_mRestore = nullptr;
    QAction *m_mEditSkill = nullptr;
    QAction *m_mAbout = nullptr;
    QAction *m_exitProgram = nullptr;

    EditableComboBox *m_ENameMen = nullptr;
    EditableComboBox *m_ENamePers = nullptr;
    EditableComboBox *m_CBRank = nullptr;
    EditableComboBox *m_CBDay = nullptr;
    EditableComboBox *m_CBMonth = nullptr;
    YearBox *m_SEYear = nullptr;
    QRadioButton *m_RBM = nullptr;
    QRadioButton *m_RBW = nullptr;
    QLabel *m_LPriz = nullptr;

    std::array<CategoryLabel *, kCategoryCount> m_categoryLabels{};
    std::array<SheetGrid *, kCategoryCount> m_grids{};
    std::array<QLineEdit *, kAttributeCount> m_attributeEdits{};
    std::array<SpinButton *, kAttributeCount> m_attributeSpins{};

    EntryList *m_ListBox1 = nullptr;
    QPlainTextEdit *m_mDescription = nullptr;
    QString m_descriptionShown;
    QLineEdit *m_edUnits = nullptr;
    SpinButton *m_sbUnits = nullptr;
    // The units changed in this refresh, told of once the balance is set.
    bool m_unitsStepped = false;
    // The pair whose step the announcer tells in this refresh, and not the pair's own change.
    SpinButton *m_spinTold = nullptr;
    QPushButton *m_btnOK = nullptr;

    // The folder of the last PDF saved in this run; the documents folder until then.
    QString m_pdfFolder;
};
