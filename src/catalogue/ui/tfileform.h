// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "catalogue/catalogueeditor.h"

#include <QDialog>

#include <functional>

class Announcer;
// Declares a dialog that holds its TCatalogueEditor by value and its widgets through pointers that
// start out null. Other code can read the editor but gets no way to change it here, since the
// accessors are const and the handlers private or protected. The prompter is only referenced, so
// it must outlive the dialog.
class IPrompter;
class QButtonGroup;
class QCheckBox;
class EntryList;
class QGroupBox;
class QLabel;
class QLineEdit;
class TargetBox;
class QPlainTextEdit;
class QPushButton;

// The catalogue editor "Кое-что новенькое". The state and the rules live in TCatalogueEditor;
// the window forwards what the user does and shows the editor's view after every event.
class TFileForm : public QDialog
{
    Q_OBJECT
public:
    // writeDevice: what the catalogues are written through (textfile::DeviceFactory).
    TFileForm(const QString &appDir, IPrompter &prompter, int magicKindCount, QWidget *parent = nullptr,
              textfile::DeviceFactory writeDevice = {});

    int magicKindCount() const { return m_editor.magicKindCount(); }
    const TCatalogueEditor &editor() const { return m_editor; }
    // What the editor tells a screen reader without moving the focus.
    Announcer *announcer() const { return m_announcer; }

protected:
    // Qt also sends a show event when a minimised window is restored, so work meant to happen once
    // needs its own check.
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Sees events only of objects this dialog was installed on as a filter; returning true keeps
    // an event from its target.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildFields();
    void buildGroups();
    void buildButtons();
    void connectControls();
    void connectButtons();
    void run(const std::function<void()> &handler);
    void chooseTarget(int index);
    void clickEntry(int row);
    void mirror();
    void mirrorTexts(const EditorView &v);
    void mirrorChecks(const EditorView &v);
    void mirrorEnabled(const EditorView &v);
    void centreOnScreen();

    IPrompter &m_prompter;
    TCatalogueEditor m_editor;
    bool m_running = false;
    Announcer *m_announcer = nullptr;

    // The class declares no destructor that deletes these, so each widget relies on a Qt parent to
    // be freed.
    QLabel *LEdit = nullptr;
    TargetBox *ComEdit = nullptr;
    QLabel *lList = nullptr;
    EntryList *lbList = nullptr;
    QLabel *leNameLabel = nullptr;
    QLineEdit *leName = nullptr;
    QLabel *LDef = nullptr;
    QPlainTextEdit *MDef = nullptr;
    QGroupBox *rgDif = nullptr;
    // Not a widget: it tracks the buttons, while rgDif is the visible box.
    QButtonGroup *rgDifButtons = nullptr;
    QGroupBox *rgAdd = nullptr;
    QCheckBox *cbSpec = nullptr;
    QCheckBox *cbBanch = nullptr;
    QLabel *lExample = nullptr;
    QCheckBox *cbConcretika = nullptr;
    QLabel *lPrice = nullptr;
    QLineEdit *edPrice = nullptr;
    QPushButton *btnNewMagic = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnCancel = nullptr;
};
