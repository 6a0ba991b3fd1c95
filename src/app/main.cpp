// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/qtprompter.h"
#include "app/tmainform.h"
#include "common/datalocation.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The home folder, or empty when there is none: Qt falls back to the root folder when HOME is
// unset, and a per-user folder must never be made there.
QString homeFolder()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsEmpty("HOME"))
        return {};
#endif
    return QDir::homePath();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The per-user folder is ~/.local/share/morventa whatever the executable is called; the
    // desktop file name ties the windows to the installed menu entry.
    QCoreApplication::setApplicationName(QStringLiteral("morventa"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.morventa.CharacterGenerator"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/morventa.svg")));

    QString dataDir;
    {
        QtPrompter prompter(nullptr);
        dataDir = datalocation::prepareDataDir(
            QCoreApplication::applicationDirPath(), homeFolder(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), prompter);
    }
    if (dataDir.isEmpty())
        return 1;

    TMainForm form(dataDir);
    form.show();
    // For the install tests: with MORVENTA_QUIT_AT_START set the program shows its window, runs
    // its event loop once and ends, so that a script can start an installed copy and look at
    // the folders it made.
    if (qEnvironmentVariableIsSet("MORVENTA_QUIT_AT_START"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
