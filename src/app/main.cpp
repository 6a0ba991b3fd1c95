// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/commandline.h"
#include "app/consoleprompter.h"
#include "app/datafolderlock.h"
#include "app/desktopsession.h"
#include "app/pdfcommand.h"
#include "app/qtprompter.h"
#include "app/qttranslations.h"
#include "app/tmainform.h"
#include "common/datalocation.h"
#include "common/platform.h"
#include "common/ui/formlook.h"
#include "common/ui/shippedfonts.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <optional>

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

void setApplicationNames()
{
    // The per-user folder is ~/.local/share/morventa whatever the executable is called; the
    // desktop file name ties the windows to the installed menu entry.
    QCoreApplication::setApplicationName(QStringLiteral("morventa"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.morventa.CharacterGenerator"));
}

QString dataDirFor(IPrompter &prompter)
{
    return datalocation::prepareDataDir(QCoreApplication::applicationDirPath(), homeFolder(),
                                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                        prompter);
}

int exportPdf(int argc, char *argv[], const commandline::StartCommand &command)
{
    // No window is shown, so no display is needed; the platform still gives the fonts the sheet
    // is painted in.
    platform::runWithoutDisplay();
    desktopsession::keepQtQuiet();
    QGuiApplication app(argc, argv);
    setApplicationNames();
    shippedfonts::useShipped();
    ConsolePrompter prompter(stderr);
    const QString dataDir = dataDirFor(prompter);
    if (dataDir.isEmpty())
        return 1;
    return runPdfCommand(dataDir, command.pdfFile, command.player, command.character, prompter);
}

int runWindow(int argc, char *argv[])
{
    std::optional<desktopsession::WindowStartGuard> startGuard(std::in_place, commandline::noDisplayText(),
                                                               commandline::kNoDisplayExitCode);
    QApplication app(argc, argv);
    startGuard.reset();
    setApplicationNames();
    shippedfonts::useShipped();
    QApplication::setWindowIcon(formlook::picture(QStringLiteral(":/morventa.png")));
    installQtTranslations(app, QLocale());

    QString dataDir;
    {
        QtPrompter prompter(nullptr);
        dataDir = dataDirFor(prompter);
    }
    if (dataDir.isEmpty())
        return 1;
    // Taken before the window looks at the recovery file; --pdf only reads and needs none.
    DataFolderLock folder(dataDir);
    switch (folder.take()) {
    case DataFolderLock::Outcome::Raised:
        return 0;
    case DataFolderLock::Outcome::Busy:
        QtPrompter(nullptr).error(DataFolderLock::busyText(dataDir));
        return 1;
    case DataFolderLock::Outcome::Owner:
    case DataFolderLock::Outcome::Unlockable:
        break;
    }

    TMainForm form(dataDir);
    QObject::connect(&folder, &DataFolderLock::raiseRequested, &form,
                     [&form] { DataFolderLock::bringToFront(&form); });
    form.show();
    // For the install tests: with MORVENTA_QUIT_AT_START set the program shows its window, runs
    // its event loop once and ends, so that a script can start an installed copy and look at
    // the folders it made.
    if (qEnvironmentVariableIsSet("MORVENTA_QUIT_AT_START"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit then fails the write, which is told, and the sheet stays in the window.
    platform::ignoreFileSizeLimitSignal();
    // Read before any application object exists, so that --help needs no display.
    const commandline::StartCommand command = commandline::parse(platform::arguments(argc, argv));
    switch (command.action) {
    case commandline::StartAction::Help:
        platform::print(stdout, commandline::usageText(commandline::helpLanguageFromEnvironment()));
        return 0;
    case commandline::StartAction::Version:
        platform::print(stdout, commandline::versionText() + QLatin1Char('\n'));
        return 0;
    case commandline::StartAction::Error:
        platform::print(stderr, QStringLiteral("morventa: ") + command.error + QStringLiteral("\n\n") +
                                    commandline::usageText());
        return commandline::kUsageExitCode;
    case commandline::StartAction::Pdf:
        return exportPdf(argc, argv, command);
    case commandline::StartAction::Window:
        break;
    }
    if (!desktopsession::hasGraphicalSession()) {
        platform::print(stderr, commandline::noDisplayText());
        return commandline::kNoDisplayExitCode;
    }
    return runWindow(argc, argv);
}
