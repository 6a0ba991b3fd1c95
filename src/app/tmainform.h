// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "characterdocument.h"
#include "mainactions.h"
#include "mainformcontrols.h"
#include "sheet/sheettypes.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class Announcer;
class PanelRing;
class IPrompter;
class QKeyEvent;
class QtPrompter;
class SpinButton;
class StartPrompter;
class StorageSession;
class TSheetSession;

// The main window: the character's identity and points, the sheet, and the catalogue panel.
// It builds the controls, shows the document's state whenever it changes and speaks what a
// screen reader needs; each event goes to the document as one command.
class TMainForm : public QMainWindow, private MainFormControls
{
    Q_OBJECT
public:
    using MainFormControls::kClientHeight;
    using MainFormControls::kClientWidth;

    // Without a prompter the window asks through Qt dialogs of its own.
    // writeDevice: what every file the window's commands write goes through (textfile::DeviceFactory).
    explicit TMainForm(const QString &appDir, IPrompter *prompter = nullptr, QWidget *parent = nullptr,
                       textfile::DeviceFactory writeDevice = {});
    ~TMainForm() override;

    CharacterDocument &document() { return *m_document; }
    TSheetSession &session() { return m_document->session(); }
    const TSheetSession &session() const { return m_document->session(); }
    StorageSession &storage() { return m_document->storage(); }
    SheetHistory &history() { return m_document->history(); }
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

    bool openCategoryByKey(QObject *watched, const QKeyEvent *event);
    // Gives the spin pairs the balance a screen reader hears after each step.
    void tellBalance();
    // The balance the rules hold, as a screen reader hears it: "Плюшки: 93".
    QString spokenBalance() const;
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

    void buildCommands();
    // The client area and its controls, at their places and named.
    void buildClientArea();
    // F6 and Shift+F6 between the panels; F12 tells the points and the mode.
    void buildPanelKeys();
    void connectIdentity();

    void mEditSkillClick();
    // A grid's key, menu item or F2, as the row command it asks for.
    void SGridKeyUp(TCategory table, int row, RowCommand command);
    void acPrintExecute();
    void acSavePdfExecute();
    void mAboutClick();
    void mRestoreClick();

    std::unique_ptr<QtPrompter> m_ownPrompter;
    std::unique_ptr<StartPrompter> m_startPrompter;
    IPrompter *m_prompter;
    std::unique_ptr<CharacterDocument> m_document;

    Announcer *m_announcer = nullptr;
    PanelRing *m_panels = nullptr;

    std::unique_ptr<MainActions> m_actions;

    // The pair whose step the announcer tells in this refresh, and not the pair's own change.
    SpinButton *m_spinTold = nullptr;
};
