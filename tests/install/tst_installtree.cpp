// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/commandline.h"
#include "app/editablecombobox.h"
#include "app/tmainform.h"
#include "common/datapaths.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"
#include "storage/samplecharacter.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Installs this build with its own install rules into a temporary DESTDIR under /usr, then
// starts the installed program there, offscreen, with a home folder of the test's own.
class TestInstallTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installsEveryFileAndNothingElse();
    void desktopEntryAndMetadataAreValid_data();
    void desktopEntryAndMetadataAreValid();
    void manualPageForEveryLocale_data();
    void manualPageForEveryLocale();
    // Qt Test runs the slots in the order they are declared. This one and the next share m_home,
    // so the second start finds the folders that the first one made; swapping them would make the
    // later start skip.
    void firstStartSeedsTheHomeFolder();
    void laterStartKeepsTheUsersFilesAndFindsTheCharacter();

private:
    // DESTDIR and the prefix /usr put together: staged("games/morventa") is
    // <m_stage>/usr/games/morventa. rel carries no leading slash.
    QString staged(const QString &rel) const { return m_stage.path() + QStringLiteral("/usr/") + rel; }
    // The data folder under the test's HOME, where startInstalled() sends the program.
    // user(QString()) ends in a slash, so it also serves as the data folder's prefix to which
    // "Characters/…" is appended directly.
    QString user(const QString &rel) const
    {
        return m_home.path() + QStringLiteral("/.local/share/morventa/") + rel;
    }
    // Runs the installed program until it has shown its window; returns its exit code.
    int startInstalled();

    // Both folders live as long as the test object, so the tree installed in initTestCase and the
    // home folder of the first start stay in place for the later slots.
    QTemporaryDir m_stage;
    QTemporaryDir m_home;
};

namespace {

// The same id names the desktop entry, the icon and the metadata file, and it is looked for inside
// the desktop entry and the metadata too, so the three must change together.
const QString kAppId = QStringLiteral("org.morventa.CharacterGenerator");

// Ends in a slash because callers append a bare file name to it.
QString shippedCatalogues()
{
    return QStringLiteral(MORVENTA_SOURCE_DIR "/data/Attributes/");
}

// Read from the source tree at run time, so a catalogue added there is expected in the installed
// tree and in the home folder without a change here. It is sorted by name, as the listing it is
// compared with in firstStartSeedsTheHomeFolder is.
QStringList shippedNames()
{
    return QDir(shippedCatalogues()).entryList(QDir::Files, QDir::Name);
}

// Runs a program to its end; fails the test when it cannot start, hangs or writes to stderr
// when asked not to.
struct Run
{
    // Stays -1 unless a program ended normally, so a check for 0 also catches a crash, a timeout
    // and a program that did not start.
    int code = -1;
    QString output;
};

// Reports trouble through the returned Run and does not touch the test result itself: the caller
// checks code and shows output as the reason.
Run run(const QString &program, const QStringList &args, const QProcessEnvironment &env = {})
{
    QProcess p;
    // An environment that was not given leaves the child with the one of this process. One that is
    // given replaces it whole, which is why callers start from systemEnvironment() and change
    // single variables.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    // Puts stderr into output as well, so failure messages show it and a validator's remarks are
    // seen wherever it writes them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // False after 120 seconds, and also when the program could not be started. The killed process
    // is waited for once more, so that it has ended before p is destroyed.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("%1 did not finish: %2").arg(program, p.errorString())};
    }
    // An exit code means something only after a normal exit; a crash is turned into -1 here.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

} // namespace

// Runs before the other slots. When it fails or skips, Qt Test does not run them, so they can rely
// on a complete tree in m_stage.
void TestInstallTree::initTestCase()
{
#ifdef Q_OS_WIN
    QSKIP("the tree installed under /usr is the Debian package's; the Windows copies have their own");
#endif
    QVERIFY(m_stage.isValid() && m_home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CMake's install step puts DESTDIR in front of the prefix, so the files for /usr land in the
    // temporary folder and the system's own /usr is not touched.
    env.insert(QStringLiteral("DESTDIR"), m_stage.path());
    const Run r = run(QStringLiteral(MORVENTA_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(MORVENTA_BUILD_DIR),
                       QStringLiteral("--prefix"), QStringLiteral("/usr")},
                      env);
    QVERIFY2(r.code == 0, qPrintable(r.output));
}

// Compares two complete sorted lists, so a file too many fails just as a missing one does, and
// then checks the contents of the files that are copied unchanged.
void TestInstallTree::installsEveryFileAndNothingElse()
{
    // Paths are relative to /usr, the form to which the found files are cut below.
    QStringList expected{QStringLiteral("games/morventa"),
                         QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"),
                         QStringLiteral("share/doc/morventa/README.md.gz"),
                         QStringLiteral("share/doc/morventa/changelog.gz"),
                         QStringLiteral("share/doc/morventa/copyright"),
                         QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId +
                             QStringLiteral(".svg"),
                         QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"),
                         QStringLiteral("share/man/man6/morventa.6.gz"),
                         QStringLiteral("share/man/ru/man6/morventa.6.gz"),
                         QStringLiteral("share/lintian/overrides/morventa")};
    for (const QString &name : shippedNames())
        expected << QStringLiteral("share/morventa/Attributes/") + name;
    // Both lists are sorted because QDirIterator promises no order.
    expected.sort();

    QStringList found;
    // Hidden and system entries are asked for as well, so a stray dot file in the tree is
    // reported. Folders are not listed, so an empty one goes unnoticed.
    QDirIterator it(m_stage.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // Cuts the stage path and the 5 characters of "/usr/": with the stage /tmp/x,
    // /tmp/x/usr/games/morventa loses 6 + 5 characters and becomes games/morventa. A file
    // installed outside /usr is cut to something that is not expected and fails the comparison.
    while (it.hasNext())
        found << it.next().mid(m_stage.path().size() + 5); // after "/usr/"
    found.sort();
    QCOMPARE(found, expected);

    QVERIFY(QFileInfo(staged(QStringLiteral("games/morventa"))).isExecutable());
    for (const QString &name : shippedNames())
        QCOMPARE(readBytes(staged(QStringLiteral("share/morventa/Attributes/") + name)),
                 readBytes(shippedCatalogues() + name));
    QCOMPARE(readBytes(staged(QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId +
                              QStringLiteral(".svg"))),
             readBytes(QStringLiteral(MORVENTA_SOURCE_DIR "/assets/morventa.svg")));
}

void TestInstallTree::desktopEntryAndMetadataAreValid_data()
{
    // Each row names a validator, its options, the installed file and the texts that the file must
    // contain. The validator checks the form, the texts check that the values are this program's.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("mustHold");
    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{}
                                   << QStringLiteral("share/applications/") + kAppId +
                                          QStringLiteral(".desktop")
                                   << QStringList{QStringLiteral("Name=Морвента"),
                                                  QStringLiteral("Icon=") + kAppId,
                                                  QStringLiteral("Exec=morventa"),
                                                  QStringLiteral("Categories=Game;RolePlaying;")};
    // The release text stops right after the version's closing quote, so further attributes of
    // that element do not matter.
    QTest::newRow("metadata") << "appstreamcli"
                              << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net")}
                              << QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml")
                              << QStringList{
                                     QStringLiteral("<id>") + kAppId + QStringLiteral("</id>"),
                                     QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                                         QStringLiteral(".desktop</launchable>"),
                                     QStringLiteral("<screenshot type=\"default\">"),
                                     QStringLiteral("<project_license>GPL-3.0-or-later</project_license>"),
                                     QStringLiteral("<release version=\"" MORVENTA_PACKAGE_VERSION "\"")};
}

void TestInstallTree::desktopEntryAndMetadataAreValid()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QStringList, mustHold);
    // A missing validator is a failure here, not a skip, unlike a missing man in
    // manualPageForEveryLocale().
    const QString program = QStandardPaths::findExecutable(tool);
    QVERIFY2(!program.isEmpty(),
             qPrintable(tool + QStringLiteral(" is missing: tools/setup.sh installs it")));
    const Run r = run(program, args << staged(file));
    QVERIFY2(r.code == 0, qPrintable(r.output));
    // desktop-file-validate passes hints with code 0; none is wanted.
    if (tool == QLatin1String("desktop-file-validate"))
        QVERIFY2(r.output.trimmed().isEmpty(), qPrintable(r.output));
    const QString text = QString::fromUtf8(readBytes(staged(file)));
    // Plain substring checks, made on the text decoded as UTF-8 because the name is Cyrillic.
    for (const QString &line : mustHold)
        QVERIFY2(text.contains(line), qPrintable(line));
}

void TestInstallTree::manualPageForEveryLocale_data()
{
    QTest::addColumn<QStringList>("env");  // besides MANWIDTH and the staged MANPATH
    QTest::addColumn<QStringList>("args"); // before "6 morventa"
    QTest::addColumn<commandline::HelpLanguage>("language");
    QTest::addColumn<QStringList>("headings");
    // A C locale reads the English page in man6 whole; the Russian one is found under ru/.
    QTest::newRow("C") << QStringList{QStringLiteral("LC_ALL=C")} << QStringList{}
                       << commandline::HelpLanguage::English
                       << QStringList{QStringLiteral("NAME"),        QStringLiteral("SYNOPSIS"),
                                      QStringLiteral("DESCRIPTION"), QStringLiteral("OPTIONS"),
                                      QStringLiteral("FILES"),       QStringLiteral("EXIT STATUS")};
    QTest::newRow("C.UTF-8, English")
        << QStringList{QStringLiteral("LC_ALL=C.UTF-8")} << QStringList{}
        << commandline::HelpLanguage::English
        << QStringList{QStringLiteral("NAME"), QStringLiteral("SYNOPSIS"), QStringLiteral("OPTIONS"),
                       QStringLiteral("EXIT STATUS")};
    // The Russian page is asked for with -L while LC_ALL stays C.UTF-8, so the row names no
    // Russian locale.
    QTest::newRow("Russian") << QStringList{QStringLiteral("LC_ALL=C.UTF-8")}
                             << QStringList{QStringLiteral("-L"), QStringLiteral("ru")}
                             << commandline::HelpLanguage::Russian
                             << QStringList{QStringLiteral("ИМЯ"),      QStringLiteral("ОБЗОР"),
                                            QStringLiteral("ОПИСАНИЕ"), QStringLiteral("ПАРАМЕТРЫ"),
                                            QStringLiteral("ФАЙЛЫ"),    QStringLiteral("КОД ВОЗВРАТА")};
}

// The page man finds for a locale, rendered: its headings, every option of --help in the same
// language with its description, and the exit codes the program uses.
void TestInstallTree::manualPageForEveryLocale()
{
    // The page is compared with usageText() of the same language, so an option or a description
    // changed in the program but not in the manual fails here.
    QFETCH(QStringList, env);
    QFETCH(QStringList, args);
    QFETCH(commandline::HelpLanguage, language);
    QFETCH(QStringList, headings);
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty())
        QSKIP("man (man-db) is not installed");
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The tester's own language settings could make man pick another page than the row asks for.
    e.remove(QStringLiteral("LANG"));
    e.remove(QStringLiteral("LANGUAGE"));
    // Splits at the first '=' only: "LC_ALL=C.UTF-8" gives the name LC_ALL and the value C.UTF-8,
    // and a value could itself contain '='.
    for (const QString &pair : env)
        e.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    // A fixed width makes the rendering independent of the terminal, and cat as the pager keeps
    // man from waiting for a key.
    e.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    e.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    // MANPATH rather than --manpath, which leaves the language folders out of the search.
    e.insert(QStringLiteral("MANPATH"), staged(QStringLiteral("share/man")));
    const Run r = run(man, QStringList(args) << QStringLiteral("6") << QStringLiteral("morventa"), e);
    QVERIFY2(r.code == 0, qPrintable(r.output));
    // The output comes as the locale writes it; read it as UTF-8, a superset of ASCII.
    const QString page = r.output.simplified();
    // stderr is part of the output, so complaints of the formatter are caught as well as text on
    // the page.
    QVERIFY2(!page.contains(QStringLiteral("warning")), qPrintable(r.output));
    for (const QString &heading : headings)
        QVERIFY2(page.contains(heading), qPrintable(heading + QStringLiteral("\n") + r.output));
    // Every option line of --help: "  --pdf ФАЙЛ   сохранить лист …".
    const QStringList help = commandline::usageText(language).split(QLatin1Char('\n'));
    int options = 0;
    for (const QString &line : help) {
        if (!line.startsWith(QStringLiteral("  -")))
            continue;
        // Two blanks separate an option from its description, while a single blank, as in "--pdf
        // ФАЙЛ", stays inside the part. Wider padding gives empty parts, which are dropped; an odd
        // number of blanks leaves one before the description, which simplified() removes below.
        const QStringList parts = line.trimmed().split(QStringLiteral("  "), Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), 2);
        QVERIFY2(page.contains(parts[0]), qPrintable(parts[0] + QStringLiteral("\n") + r.output));
        // The page has had its runs of blanks and line breaks reduced to single blanks, so a
        // description that man wrapped over two lines is still found.
        QVERIFY2(page.contains(parts[1].simplified()),
                 qPrintable(parts[1] + QStringLiteral("\n") + r.output));
        ++options;
    }
    // Keeps the loop from passing without having checked anything, for instance after a change of
    // the help's indentation. A new option needs this number raised.
    QCOMPARE(options, 5);
    QVERIFY(page.contains(QStringLiteral("morventa " MORVENTA_VERSION_TEXT)));
    // Looks in the raw output, since the simplified page has no line starts left: the code must
    // open a line after seven blanks and be followed by a blank, which a number within a sentence
    // does not match.
    for (const int code : {0, 1, commandline::kUsageExitCode, commandline::kNoDisplayExitCode})
        QVERIFY2(r.output.contains(QStringLiteral("\n       %1 ").arg(code)), qPrintable(r.output));
}

int TestInstallTree::startInstalled()
{
    // With XDG_DATA_HOME gone, the data folder follows HOME to .local/share, where user() looks; a
    // value left over from the tester would lead the program to real files.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program has to end by itself, because run() waits for its exit and gives up after 120
    // seconds.
    env.insert(QStringLiteral("MORVENTA_QUIT_AT_START"), QStringLiteral("1"));
    const Run r = run(staged(QStringLiteral("games/morventa")), {}, env);
    // Callers compare the exit code alone, so the program's output is logged here or it would be
    // lost.
    if (r.code != 0)
        qWarning("%s", qPrintable(r.output));
    return r.code;
}

void TestInstallTree::firstStartSeedsTheHomeFolder()
{
    QCOMPARE(startInstalled(), 0);
    // Equal lists: each shipped catalogue was copied and nothing else stands in the folder after
    // the first start.
    QCOMPARE(QDir(user(QStringLiteral("Attributes"))).entryList(QDir::Files, QDir::Name), shippedNames());
    for (const QString &name : shippedNames())
        QCOMPARE(readBytes(user(QStringLiteral("Attributes/") + name)),
                 readBytes(shippedCatalogues() + name));
    QVERIFY(QFileInfo(user(QStringLiteral("Characters"))).isDir());
    // Nothing is written beside the installed executable or among the shipped files.
    QCOMPARE(QDir(staged(QStringLiteral("games"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("morventa")});
    QCOMPARE(
        QDir(staged(QStringLiteral("share/morventa"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("Attributes")});
}

void TestInstallTree::laterStartKeepsTheUsersFilesAndFindsTheCharacter()
{
    // Happens when this slot is run alone or the first start failed.
    if (!QFileInfo::exists(user(QStringLiteral("Characters"))))
        QSKIP("needs the folder of the first start");
    const QString dataDir = user(QString());

    // The user edits a catalogue, loses another and saves a character of the player Маша.
    const QByteArray edited =
        bytes1251({QStringLiteral("#Прыжок*сложный$3"), QStringLiteral("Высоко прыгать.")});
    // Prepares three cases for the next start: a catalogue that differs from the shipped one, one
    // that is missing, and a player with a character file that the first start did not create.
    writeBytes(user(QStringLiteral("Attributes/Force.txt")), edited);
    QVERIFY(QFile::remove(user(QStringLiteral("Attributes/MagicList.txt"))));
    AppendPlayer(dataDir, QStringLiteral("Маша"), QStringLiteral("masha.txt"));
    const QString characterFile = datapaths::charactersDir(dataDir) + QStringLiteral("masha.txt");
    WriteCharacter(true, characterFile, ComposeRecord(ivanSheet(), 1, 100));
    // Taken before the program runs, so that the comparison shows whether the start rewrote the
    // files.
    const QByteArray players = readBytes(user(QStringLiteral("Attributes/AllPlayers.txt")));
    const QByteArray character = readBytes(characterFile);

    // The edited catalogue keeps its bytes, the deleted one comes back as shipped, and the player
    // list and the character file stay as they were.
    QCOMPARE(startInstalled(), 0);
    QCOMPARE(readBytes(user(QStringLiteral("Attributes/Force.txt"))), edited);
    QCOMPARE(readBytes(user(QStringLiteral("Attributes/MagicList.txt"))),
             readBytes(shippedCatalogues() + QStringLiteral("MagicList.txt")));
    QCOMPARE(readBytes(user(QStringLiteral("Attributes/AllPlayers.txt"))), players);
    QCOMPARE(readBytes(characterFile), character);

    // A window on the same folder offers the player, and the character loads from the file.
    ScriptedPrompter prompter;
    TMainForm window(dataDir, &prompter);
    QCOMPARE(window.findChild<EditableComboBox *>(QStringLiteral("ENameMen"))->itemTexts(),
             QStringList{QStringLiteral("Маша")});
    const QString found = FindPlayerFile(dataDir, QStringLiteral("Маша"), prompter);
    QCOMPARE(found, QStringLiteral("Characters/masha.txt"));
    QCOMPARE(ReadRecordNames(dataDir + found), QStringList{QStringLiteral("Иван")});
    TCharacterSheet loaded;
    // The callback resets loaded for the mode and start value that ReadCharacter passes to it.
    QVERIFY(ReadCharacter(dataDir + found, QStringLiteral("Иван"), loaded,
                          [&](quint8 mode, qint32 start) { resetSheetFor(loaded, mode, start); }));
    // The name is the one asked for; the record gives the rest.
    loaded.Identity.CharacterName = QStringLiteral("Иван");
    // A round trip: composing the loaded sheet with the mode 1 and the 100 it was saved with must
    // give the lines of the sample character again.
    QCOMPARE(ComposeRecord(loaded, 1, 100), ivanLines());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

// The last slot creates a TMainForm in this process, which needs the QApplication that QTEST_MAIN
// sets up.
QTEST_MAIN(TestInstallTree)
#include "tst_installtree.moc"
