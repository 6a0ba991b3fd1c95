// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "desktopsession.h"

#include "common/platform.h"

#include <QtGlobal>

#include <cstdlib>

namespace desktopsession {

namespace {

// A Qt message handler is a plain function with no object behind it, so what windowStartHandler()
// needs is kept in these globals. They hold one set of values: only one WindowStartGuard may live
// at a time.
QtMessageHandler g_previous = nullptr;
QString g_noDisplayText;
int g_noDisplayCode = 1;

void windowStartHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt's words for it: "This application failed to start because no Qt platform plugin could
    // be initialized."
    if (type == QtFatalMsg && message.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        platform::print(stderr, g_noDisplayText);
        // Ends the process here, with no destructors run: once a handler returns from a fatal
        // message, Qt aborts.
        std::_Exit(g_noDisplayCode);
    }
    if (g_previous)
        g_previous(type, context, message);
}

QtMessageHandler installWindowStartHandler(const QString &text, int exitCode)
{
    // Filled in before the handler is installed, so that it cannot run with the defaults.
    g_noDisplayText = text;
    g_noDisplayCode = exitCode;
    g_previous = qInstallMessageHandler(windowStartHandler);
    return g_previous;
}

QtMessageHandler g_quietPrevious = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Both types are named because QtMsgType is not in order of severity: QtInfoMsg is 4, above
    // QtFatalMsg at 3.
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (g_quietPrevious)
        g_quietPrevious(type, context, message);
}

} // namespace

bool hasGraphicalSession()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A variable set to nothing counts as unset. Whether the display named really answers is not
    // tried here; that shows when the application object is built.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
#else
    return true;
#endif
}

WindowStartGuard::WindowStartGuard(const QString &text, int exitCode)
    : m_previous(installWindowStartHandler(text, exitCode))
{
}

WindowStartGuard::~WindowStartGuard()
{
    // The former handler goes back first, so that windowStartHandler() is out of use when its
    // g_previous is cleared.
    qInstallMessageHandler(m_previous);
    g_previous = nullptr;
}

void keepQtQuiet()
{
    // Call once: a second call would store quietHandler() as its own predecessor. Nothing puts the
    // former handler back.
    g_quietPrevious = qInstallMessageHandler(quietHandler);
}

} // namespace desktopsession
