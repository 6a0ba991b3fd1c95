// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/commandline.h"
#include "storage/samplecharacter.h"
#include "support/fixtures.h"
#include "support/pdftools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using commandline::StartAction;

Q_DECLARE_METATYPE(StartAction)

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void pdfOfAStoredCharacter_data();
    void pdfOfAStoredCharacter();
    void pdfWithoutPlayersIndex();
    void repeatedPdfWritesNothing();
    void pdfPastTheFileSizeLimit();

private:
    // The program copied beside a data folder of its own, so that it runs as a portable copy.
    // childSetup runs in the child before the program starts (where the platform allows it).
    Run run(const QStringList &args, const std::function<void()> &childSetup = {}) const;

    TempAppDir m_app;
    QTemporaryDir m_runtime;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_app.isValid());
    const QString exe = m_app.path() + QStringLiteral("morventa");
    QVERIFY(QFile::copy(QStringLiteral(MORVENTA_BINARY), exe));
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
    writeLines1251(m_app.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Пётр#petr.txt")});
    writeLines1251(m_app.characters(QStringLiteral("petr.txt")), ivanLines());
}

Run TestCommandLine::run(const QStringList &args, const std::function<void()> &childSetup) const
{
    // No display of any kind: whatever needs one fails.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // As a desktop session has it, so that Qt has nothing to say about its absence.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_app.path());
#ifdef Q_OS_UNIX
    if (childSetup)
        p.setChildProcessModifier(childSetup);
#else
    Q_UNUSED(childSetup)
#endif
    p.start(m_app.path() + QStringLiteral("morventa"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<StartAction>("action");
    QTest::addColumn<QString>("detail"); // the error, or the pdf file|player|character

    QTest::newRow("none") << QStringList{} << StartAction::Window << "||";
    QTest::newRow("-h") << QStringList{"-h"} << StartAction::Help << "";
    QTest::newRow("--help beside others")
        << QStringList{"--pdf", "a.pdf", "--help"} << StartAction::Help << "";
    QTest::newRow("-v") << QStringList{"-v"} << StartAction::Version << "";
    QTest::newRow("pdf") << QStringList{"--pdf", "a b.pdf", "--player", "Пётр", "--character", "Иван"}
                         << StartAction::Pdf << "a b.pdf|Пётр|Иван";
    QTest::newRow("pdf with =") << QStringList{"--character=Иван", "--pdf=x.pdf", "--player=Пётр"}
                                << StartAction::Pdf << "x.pdf|Пётр|Иван";
    QTest::newRow("unknown long") << QStringList{"--print"} << StartAction::Error
                                  << "Неизвестный параметр «--print».";
    QTest::newRow("unknown short") << QStringList{"-x"} << StartAction::Error << "Неизвестный параметр «-x».";
    QTest::newRow("short ones together") << QStringList{"-vh"} << StartAction::Help << "";
    QTest::newRow("long with one dash")
        << QStringList{"-pdf", "a.pdf"} << StartAction::Error << "Неизвестный параметр «-p».";
    QTest::newRow("value missing") << QStringList{"--player", "Пётр", "--pdf"} << StartAction::Error
                                   << "После параметра «--pdf» нет значения.";
    QTest::newRow("positional") << QStringList{"Иван.pdf"} << StartAction::Error
                                << "Лишний аргумент «Иван.pdf».";
    QTest::newRow("names without pdf") << QStringList{"--player", "Пётр"} << StartAction::Error
                                       << "Параметры --player и --character нужны только вместе с --pdf.";
    QTest::newRow("pdf without character")
        << QStringList{"--pdf", "a.pdf", "--player", "Пётр"} << StartAction::Error
        << "Для --pdf нужны оба параметра: --player и --character.";
    // A second value would silently take the first one's place.
    QTest::newRow("pdf twice") << QStringList{"--pdf",    "a.pdf", "--pdf",       "b.pdf",
                                              "--player", "Пётр",  "--character", "Иван"}
                               << StartAction::Error << "Параметр «--pdf» задан больше одного раза.";
    QTest::newRow("player twice, one with =")
        << QStringList{"--pdf", "a.pdf", "--player=Пётр", "--player", "Павел", "--character", "Иван"}
        << StartAction::Error << "Параметр «--player» задан больше одного раза.";
    QTest::newRow("character twice") << QStringList{"--character", "Иван", "--character", "Олег"}
                                     << StartAction::Error
                                     << "Параметр «--character» задан больше одного раза.";
    QTest::newRow("help under both names")
        << QStringList{"--help", "-h"} << StartAction::Error << "Параметр «-h» задан больше одного раза.";
    QTest::newRow("version twice together")
        << QStringList{"-vv"} << StartAction::Error << "Параметр «-v» задан больше одного раза.";
    QTest::newRow("empty file name") << QStringList{"--pdf", "", "--player", "Пётр", "--character", "Иван"}
                                     << StartAction::Error << "Не указано имя файла PDF.";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(StartAction, action);
    QFETCH(QString, detail);
    const commandline::StartCommand command = commandline::parse(QStringList{"morventa"} + args);
    QCOMPARE(command.action, action);
    if (action == StartAction::Error)
        QCOMPARE(command.error, detail);
    else if (action == StartAction::Pdf || action == StartAction::Window)
        QCOMPARE(QStringList({command.pdfFile, command.player, command.character}).join(QLatin1Char('|')),
                 detail);
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString usage = commandline::usageText();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "morventa 2.0\n"
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << "morventa 2.0\n"
                        << "";
    QTest::newRow("unknown") << QStringList{"--bogus"} << 2 << ""
                             << "morventa: Неизвестный параметр «--bogus».\n\n" + usage;
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run(args);
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, out);
    QCOMPARE(r.exitCode, exitCode);
}

void TestCommandLine::pdfOfAStoredCharacter_data()
{
    QTest::addColumn<QString>("file"); // relative to the data folder
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("err");
    QTest::newRow("written") << "Иван.pdf"
                             << "Пётр"
                             << "Иван"
                             << "";
    QTest::newRow("unknown player") << "x.pdf"
                                    << "Павел"
                                    << "Иван"
                                    << "Игрок «Павел» не найден.\n";
    QTest::newRow("player differs in case") << "x.pdf"
                                            << "пётр"
                                            << "Иван"
                                            << "Игрок «пётр» не найден.\n";
    QTest::newRow("unknown character") << "x.pdf"
                                       << "Пётр"
                                       << "Олег"
                                       << "У игрока «Пётр» нет персонажа «Олег».\n";
    // Nothing old is there to replace: the name itself is refused.
    QTest::newRow("name too long") << QString(300, QLatin1Char('x')) + QStringLiteral(".pdf") << "Пётр"
                                   << "Иван"
                                   << "Не удалось сохранить лист персонажа в файл «%1" +
                                          QString(300, QLatin1Char('x')) +
                                          ".pdf»: имя файла слишком длинное для этого диска.\n";
    QTest::newRow("folder missing") << "нет/Иван.pdf"
                                    << "Пётр"
                                    << "Иван"
                                    << "Не удалось сохранить лист персонажа в файл «%1нет/Иван.pdf»: "
                                       "папка «%1нет» не существует.\n";
}

void TestCommandLine::pdfOfAStoredCharacter()
{
    QFETCH(QString, file);
    QFETCH(QString, player);
    QFETCH(QString, character);
    QFETCH(QString, err);
    const QString pdf = m_app.path() + file;
    QFile::remove(pdf);
    const Run r = run({"--pdf", pdf, "--player", player, "--character", character});
    // The only slashes of a message are those of its paths, shown as the platform writes them.
    QCOMPARE(r.err,
             err.contains(QLatin1String("%1")) ? QDir::toNativeSeparators(err.arg(m_app.path())) : err);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.exitCode, err.isEmpty() ? 0 : 1);
    QCOMPARE(QFile::exists(pdf), err.isEmpty());
    if (err.isEmpty()) {
        SKIP_WITHOUT_PDF_TOOLS();
        const QString text = pdfText(pdf);
        for (const char *shown : {"Пётр", "Иван", "лейтенант", "5 марта 1990г.", "мужской", "73"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        QCOMPARE(pdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("Иван — Пётр"));
    }
}

void TestCommandLine::pdfWithoutPlayersIndex()
{
    const QString index = m_app.attributes(QStringLiteral("AllPlayers.txt"));
    const QString kept = index + QStringLiteral(".kept");
    QVERIFY(QFile::rename(index, kept));
    const Run r = run({"--pdf", m_app.path() + "x.pdf", "--player", "Пётр", "--character", "Иван"});
    QVERIFY(QFile::rename(kept, index));
    QCOMPARE(r.err, QStringLiteral("Файл AllPlayers.txt не найден\n"));
    QCOMPARE(r.exitCode, 1);
}

void TestCommandLine::repeatedPdfWritesNothing()
{
    const QString a = m_app.path() + QStringLiteral("a.pdf");
    const QString b = m_app.path() + QStringLiteral("b.pdf");
    const Run r = run({"--pdf", a, "--pdf", b, "--player", "Пётр", "--character", "Иван"});
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, QStringLiteral("morventa: Параметр «--pdf» задан больше одного раза.\n\n") +
                        commandline::usageText());
    QVERIFY(!QFile::exists(a));
    QVERIFY(!QFile::exists(b));
}

// A file-size limit below the sheet's size (ulimit -f): the write fails and is told as a full
// disk is, instead of the system ending the program.
void TestCommandLine::pdfPastTheFileSizeLimit()
{
#ifndef Q_OS_UNIX
    QSKIP("no file-size limit on Windows");
#else
    const QString pdf = m_app.path() + QStringLiteral("limited.pdf");
    const Run r = run({"--pdf", pdf, "--player", "Пётр", "--character", "Иван"}, [] {
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    QCOMPARE(r.err,
             QStringLiteral("Не удалось сохранить лист персонажа в файл «%1»: не хватает места на диске.\n")
                 .arg(QDir::toNativeSeparators(pdf)));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QDir(m_app.path()).entryList({QStringLiteral("limited*")}, QDir::Files | QDir::Hidden),
             QStringList());
#endif
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
