// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "qtprompter.h"

#include "inputdialog.h"
#include "sheet/ui/tfeaturesform.h"
#include "sheet/ui/tmagicform.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

// Puts the program's messages and questions on screen as modal boxes and dialogs, and turns the
// way each one closed into an answer. Before a box is built the beforeShow() hook runs, and then
// owner() picks the parent from the state the hook has left. A cancelled query leaves the caller's
// string untouched, while refine() hands back the form's values however it was closed. setBusy()
// shows no box and only changes the cursor.
QtPrompter::QtPrompter(QWidget *owner) : m_owner(owner) {}

void QtPrompter::setBeforeShow(std::function<void()> show)
{
    m_beforeShow = std::move(show);
}

void QtPrompter::beforeShow() const
{
    if (m_beforeShow)
        m_beforeShow();
}

QWidget *QtPrompter::owner() const
{
    // A box opened while a dialog is up must belong to that dialog, or it could open behind it.
    // Otherwise the owner given at construction is used; it is a QPointer, so a destroyed window
    // gives null and not a dangling parent.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return m_owner;
}

QString QtPrompter::title(MsgType type)
{
    switch (type) {
    case MsgType::Warning:
        return QStringLiteral("Warning");
    case MsgType::Error:
        return QStringLiteral("Error");
    case MsgType::Information:
        return QStringLiteral("Information");
    case MsgType::Confirm:
        return QStringLiteral("Confirm");
    }
    return {};
}

QString QtPrompter::displayText(const QString &text)
{
    QString s = text;
    // Pairs are replaced before the lone CR: with CR first, one LF CR between two words would
    // become two line breaks instead of one.
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

namespace {
QMessageBox::Icon iconOf(MsgType type)
{
    switch (type) {
    case MsgType::Warning:
        return QMessageBox::Warning;
    case MsgType::Error:
        return QMessageBox::Critical;
    case MsgType::Information:
        return QMessageBox::Information;
    case MsgType::Confirm:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MsgAnswer QtPrompter::message(MsgType type, const QString &text, MsgButtons buttons)
{
    beforeShow();
    QMessageBox box(iconOf(type), title(type), displayText(text), QMessageBox::NoButton, owner());
    // Qt guesses the format by default, so a name or text that looks like markup would be rendered
    // as rich text instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    MsgAnswer firstAnswer = MsgAnswer::Ok;
    MsgAnswer secondAnswer = MsgAnswer::Cancel;
    switch (buttons) {
    case MsgButtons::Ok:
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case MsgButtons::OkCancel:
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        second = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        break;
    case MsgButtons::YesNo:
        first = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        second = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        firstAnswer = MsgAnswer::Yes;
        secondAnswer = MsgAnswer::No;
        break;
    }
    box.setDefaultButton(first);
    // Escape answers with the second button, or with OK when it stands alone.
    box.setEscapeButton(second ? second : first);
    box.exec();
    // With OK alone second is null, and a null clickedButton() would equal it; the added test
    // keeps the answer Ok.
    return box.clickedButton() == second && second ? secondAnswer : firstAnswer;
}

QString QtPrompter::inputBox(const QString &title, const QString &prompt, const QString &defaultText)
{
    beforeShow();
    InputDialog dialog(title, displayText(prompt), defaultText, owner());
    // Cancel gives the default text, so a caller cannot tell it from an accepted default;
    // inputQuery() reports the difference.
    return dialog.exec() == QDialog::Accepted ? dialog.text() : defaultText;
}

bool QtPrompter::inputQuery(const QString &title, const QString &prompt, QString &text)
{
    return inputQueryWithRule(title, prompt, QString(), text);
}

bool QtPrompter::inputQueryWithRule(const QString &title, const QString &prompt, const QString &rule,
                                    QString &text)
{
    beforeShow();
    InputDialog dialog(title, displayText(prompt), text, owner());
    // The rule is not drawn in the dialog; it is given to assistive tools such as screen readers
    // as the box's description.
    dialog.edit()->setAccessibleDescription(rule);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.text();
    return true;
}

bool QtPrompter::chooseMagicKind(const QString &kinds, QString &chosen)
{
    beforeShow();
    TMagicForm form(kinds, owner());
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.text();
    return true;
}

RefineResult QtPrompter::refine(const QString &priceText, bool needsConcrete)
{
    beforeShow();
    // The form gets this prompter too, so what it asks through it finds the form as the active
    // modal widget and opens above it.
    TFeaturesForm form(priceText, needsConcrete, *this, owner());
    form.exec();
    return {form.ChosenPrice(), form.Refinement()};
}

void QtPrompter::setBusy(bool busy)
{
    // Qt keeps override cursors on a stack, so every true needs its own false, on failure paths as
    // well.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString QtPrompter::saveFileName(const QString &title, const QString &proposed, const QString &filter)
{
    beforeShow();
    QFileDialog dialog(owner(), title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "PDF (*.pdf)": a name typed without its suffix gets it.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    // Only the first pattern counts: "PDF (*.pdf)" gives "pdf". A filter of "*.*" does not match,
    // and no suffix is added.
    const QRegularExpressionMatch m = pattern.match(filter);
    if (m.hasMatch())
        dialog.setDefaultSuffix(m.captured(1));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
