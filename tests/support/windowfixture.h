// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "app/inputdialog.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "catalogue/ui/tfileform.h"
#include "sheet/ui/tfeaturesform.h"
#include "sheet/ui/tmagicform.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

// What the main window's tests share: the window on a temporary data directory, every prompt
// answered by the scripted prompter.
class MainWindowFixture
{
protected:
    // A new directory with the files that write puts in it, and a window on it.
    void openWindow(void (*write)(const TempAppDir &))
    {
        m_dir = std::make_unique<TempAppDir>();
        write(*m_dir);
        m_prompter.reset();
        m_form = std::make_unique<TMainForm>(m_dir->path(), &m_prompter);
    }

    void closeWindow()
    {
        m_form.reset();
        m_dir.reset();
    }

    template <class T> T *get(const char *name) const
    {
        T *w = m_form->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Shows the window; false when it never became active.
    bool showWindow()
    {
        m_form->show();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    // One of the windows the main window opens, over it: "editor", "magic", "refine", "input" or
    // "about".
    std::unique_ptr<QDialog> makeDialog(const QString &which)
    {
        const std::map<QString, std::function<QDialog *()>> make = {
            {QStringLiteral("editor"),
             [this] { return new TFileForm(m_dir->path(), m_prompter, 1, m_form.get()); }},
            {QStringLiteral("magic"),
             [this] { return new TMagicForm(QStringLiteral("Огонь,Вода"), m_form.get()); }},
            {QStringLiteral("refine"),
             [this] { return new TFeaturesForm(QStringLiteral("2/4/6"), true, m_prompter, m_form.get()); }},
            {QStringLiteral("input"),
             [this] {
                 return new InputDialog(QStringLiteral("Переименовать"),
                                        QStringLiteral("Новое имя персонажа"), QStringLiteral("Hero"),
                                        m_form.get());
             }},
            {QStringLiteral("about"), [this] { return new TAboutBox(m_form.get()); }},
        };
        return std::unique_ptr<QDialog>(make.at(which)());
    }

    // Whether every expected prompt came and no other; the script starts afresh either way.
    bool promptsDone()
    {
        const bool good = m_prompter.ok();
        if (!good)
            qWarning("%s", qPrintable(m_prompter.report()));
        m_prompter.reset();
        return good;
    }

    std::unique_ptr<TempAppDir> m_dir;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_form;
};
