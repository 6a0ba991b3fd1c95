// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>

// Everything modal that a rule needs goes through the prompter: the windows get the Qt
// implementation, tests a scripted one.

enum class MsgType { Warning, Error, Information, Confirm };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct RefineResult
{
    QString ChosenPrice;
    QString Refinement;
};

class IPrompter
{
public:
    virtual ~IPrompter() = default;

    // A message box of a type (icon and title) with its buttons; returns the button pressed.
    virtual MsgAnswer message(MsgType type, const QString &text, MsgButtons buttons) = 0;
    // Input box: returns the text, or defaultText when cancelled.
    virtual QString inputBox(const QString &title, const QString &prompt, const QString &defaultText) = 0;
    // Input query: true on OK, with text edited in place.
    virtual bool inputQuery(const QString &title, const QString &prompt, QString &text) = 0;
    // The same for a text with a rule (which characters it may hold), which a window gives its
    // edit as the accessible description, so that a screen reader tells it before a text is
    // refused; prompters that show nothing ask the plain query.
    virtual bool inputQueryWithRule(const QString &title, const QString &prompt, const QString &rule,
                                    QString &text)
    {
        (void)rule;
        return inputQuery(title, prompt, text);
    }
    // The magic kind chooser: offers the comma-separated kinds; true on OK with the chosen kind.
    virtual bool chooseMagicKind(const QString &kinds, QString &chosen) = 0;
    // The refinement dialog for a feature with power levels and/or a concrete field.
    virtual RefineResult refine(const QString &priceText, bool needsConcrete) = 0;
    // The busy pointer while files are read and written.
    virtual void setBusy(bool busy) = 0;
    // A file dialog for a file to write, starting at proposed (a full path); filter as a file
    // dialog takes it ("PDF (*.pdf)"), its first pattern's suffix added to a bare name. Returns
    // the chosen path, or empty when cancelled. Prompters that never write files keep the
    // default and cancel.
    virtual QString saveFileName(const QString &title, const QString &proposed, const QString &filter)
    {
        (void)title;
        (void)proposed;
        (void)filter;
        return {};
    }

    void warning(const QString &text) { message(MsgType::Warning, text, MsgButtons::Ok); }
    void error(const QString &text) { message(MsgType::Error, text, MsgButtons::Ok); }
    void information(const QString &text) { message(MsgType::Information, text, MsgButtons::Ok); }
    void confirmOk(const QString &text) { message(MsgType::Confirm, text, MsgButtons::Ok); }
};

// Shows the busy pointer for a scope.
class BusyScope
{
public:
    explicit BusyScope(IPrompter &p) : m_p(p) { m_p.setBusy(true); }
    ~BusyScope() { m_p.setBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    IPrompter &m_p;
};
