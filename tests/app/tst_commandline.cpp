// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/commandline.h"
#include "storage/samplecharacter.h"
#include "support/fixtures.h"
#include "support/pdftools.h"
#include "support/processstart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using commandline::StartAction;

// Checks a program's command line in two ways: in-process, by handing argument lists to the parser
// and comparing the decision it returns, and from outside, by starting the built binary and
// comparing its exit code, standard output and standard error. The outside tests share one
// temporary folder, filled once with a copy of the binary, a players index and one character, and
// start the program through one helper that takes the display away. Some of them go on to read the
// PDF that was written: its text, title, fonts and word positions. A test that moves a shared file
// has to put it back before it compares results, since later tests read the same folder.
Q_DECLARE_METATYPE(StartAction)

namespace {

// What one start of the program left behind. A default-made Run stands for a start that failed,
// timed out or crashed: both texts are empty and the exit code is -1. Many tests expect empty
// texts, so the exit code has to be compared too, or such a failure would pass as a quiet success.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Qt Test calls the private slots in their declared order, initTestCase() first, and runs a test
// once for each row of the slot with the same name plus _data. run() is a plain method, not a
// slot, so it is not taken for a test.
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
    void windowWithoutADisplay_data();
    void windowWithoutADisplay();
    void pdfWithoutALoginSessionPrintsOnlyItsOwnWords();
    void labelsStayOffTheirValues_data();
    void labelsStayOffTheirValues();
    void repeatedPdfWritesNothing();
    void pdfPastTheFileSizeLimit();

private:
    // The program copied beside a data folder of its own, so that it runs as a portable copy.
    // env: "NAME=value" sets a variable, "-NAME" removes one; childSetup runs in the child before
    // the program starts (where the platform allows it).
    Run run(const QStringList &args, const QStringList &env = {},
            const std::function<void()> &childSetup = {}) const;

    // Lives as long as the test object, so PDFs written by one test are still there for the next.
    // A test that checks whether a file exists needs a name of its own or has to remove the old
    // file first.
    TempAppDir m_app;
    QTemporaryDir m_runtime;
};

// Builds the folder that the other tests read. If a check fails here, Qt Test runs none of the
// tests after it.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_app.isValid());
    const QString exe = m_app.path() + QStringLiteral("morventa");
    QVERIFY(QFile::copy(QStringLiteral(MORVENTA_BINARY), exe));
    // Adds the owner's execute bit to whatever permissions the copy has, since the copy is about
    // to be started as a program.
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
    // The index line joins the player's name and the name of the file with that player's
    // characters by '#'. The tests ask for «Пётр», and the next line writes the petr.txt this
    // entry points to.
    writeLines1251(m_app.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Пётр#petr.txt")});
    writeLines1251(m_app.characters(QStringLiteral("petr.txt")), ivanLines());
}

// Starts the copied binary with the given arguments, waits for its end and returns its exit code
// and both output streams decoded as UTF-8. The environment is built in layers: the test's own,
// then the fixed changes, then extraEnv, so a caller can undo a fixed change.
Run TestCommandLine::run(const QStringList &args, const QStringList &extraEnv,
                         const std::function<void()> &childSetup) const
{
    // No display of any kind: whatever needs one fails.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" set for the test run would give the
    // program a working platform without a display, and the tests of a missing display would prove
    // nothing.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // As a desktop session has it, so that Qt has nothing to say about its absence.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // Comes after the defaults on purpose: "-XDG_RUNTIME_DIR" must remove the variable inserted
    // just above, and "DISPLAY=:4242" must bring back one that was removed. The value is all that
    // follows the first '=', so a value may hold more of them; "DISPLAY=" sets an empty value,
    // which is not the same as removing it.
    for (const QString &change : extraEnv) {
        if (change.startsWith(QLatin1Char('-')))
            env.remove(change.mid(1));
        else
            env.insert(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_app.path());
#ifdef Q_OS_UNIX
    // The modifier runs in the child between fork and exec, so what it changes, such as a resource
    // limit, holds for the program and not for the test process.
    if (childSetup)
        p.setChildProcessModifier(childSetup);
#else
    Q_UNUSED(childSetup)
#endif
    if (!startProcess(p, m_app.path() + QStringLiteral("morventa"), args).isEmpty() ||
        !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    // Reached after a normal exit only, whatever the code. A program ended by a signal takes the
    // branch above and comes back as -1.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Each row gives the arguments without the program's name, the expected action and a detail whose
// meaning depends on that action; see parse() for how it is read.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<StartAction>("action");
    QTest::addColumn<QString>("detail"); // the error, or the pdf file|player|character

    // Three empty fields joined by '|' leave two bars, so "||" demands that file, player and
    // character are all empty.
    QTest::newRow("none") << QStringList{} << StartAction::Window << "||";
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << StartAction::Help << "";
    // Without --help this line would be an error, as --pdf has neither player nor character. Help
    // is decided before that check.
    QTest::newRow("--help beside others")
        << QStringList{QStringLiteral("--pdf"), QStringLiteral("a.pdf"), QStringLiteral("--help")}
        << StartAction::Help << "";
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << StartAction::Version << "";
    QTest::newRow("pdf") << QStringList{QStringLiteral("--pdf"),       QStringLiteral("a b.pdf"),
                                        QStringLiteral("--player"),    QStringLiteral("Пётр"),
                                        QStringLiteral("--character"), QStringLiteral("Иван")}
                         << StartAction::Pdf << "a b.pdf|Пётр|Иван";
    // The same result as the row above from the other spelling and another order: neither may
    // matter.
    QTest::newRow("pdf with =") << QStringList{QStringLiteral("--character=Иван"),
                                               QStringLiteral("--pdf=x.pdf"), QStringLiteral("--player=Пётр")}
                                << StartAction::Pdf << "x.pdf|Пётр|Иван";
    QTest::newRow("unknown long") << QStringList{QStringLiteral("--print")} << StartAction::Error
                                  << "Неизвестный параметр «--print».";
    QTest::newRow("unknown short") << QStringList{QStringLiteral("-x")} << StartAction::Error
                                   << "Неизвестный параметр «-x».";
    // Short options may share a dash: "-vh" is read as -v and -h, and help wins over version.
    QTest::newRow("short ones together") << QStringList{QStringLiteral("-vh")} << StartAction::Help << "";
    // One dash starts a group of short options, so "-pdf" is read letter by letter. The first
    // letter, p, is already unknown, and it is the one reported, not the whole word and not the
    // stray a.pdf.
    QTest::newRow("long with one dash") << QStringList{QStringLiteral("-pdf"), QStringLiteral("a.pdf")}
                                        << StartAction::Error << "Неизвестный параметр «-p».";
    QTest::newRow("value missing") << QStringList{QStringLiteral("--player"), QStringLiteral("Пётр"),
                                                  QStringLiteral("--pdf")}
                                   << StartAction::Error << "После параметра «--pdf» нет значения.";
    QTest::newRow("positional") << QStringList{QStringLiteral("Иван.pdf")} << StartAction::Error
                                << "Лишний аргумент «Иван.pdf».";
    QTest::newRow("names without pdf")
        << QStringList{QStringLiteral("--player"), QStringLiteral("Пётр")} << StartAction::Error
        << "Параметры --player и --character нужны только вместе с --pdf.";
    QTest::newRow("pdf without character")
        << QStringList{QStringLiteral("--pdf"), QStringLiteral("a.pdf"), QStringLiteral("--player"),
                       QStringLiteral("Пётр")}
        << StartAction::Error << "Для --pdf нужны оба параметра: --player и --character.";
    // A second value would silently take the first one's place.
    QTest::newRow("pdf twice") << QStringList{QStringLiteral("--pdf"),       QStringLiteral("a.pdf"),
                                              QStringLiteral("--pdf"),       QStringLiteral("b.pdf"),
                                              QStringLiteral("--player"),    QStringLiteral("Пётр"),
                                              QStringLiteral("--character"), QStringLiteral("Иван")}
                               << StartAction::Error << "Параметр «--pdf» задан больше одного раза.";
    // The spellings with '=' and with a space count as one option, so mixing them does not hide
    // the repetition.
    QTest::newRow("player twice, one with =")
        << QStringList{QStringLiteral("--pdf"),    QStringLiteral("a.pdf"), QStringLiteral("--player=Пётр"),
                       QStringLiteral("--player"), QStringLiteral("Павел"), QStringLiteral("--character"),
                       QStringLiteral("Иван")}
        << StartAction::Error << "Параметр «--player» задан больше одного раза.";
    // There is no --pdf here either, which would be an error of its own; the repetition is
    // reported first.
    QTest::newRow("character twice") << QStringList{QStringLiteral("--character"), QStringLiteral("Иван"),
                                                    QStringLiteral("--character"), QStringLiteral("Олег")}
                                     << StartAction::Error
                                     << "Параметр «--character» задан больше одного раза.";
    // Repetition is counted across both names of an option and reported under the later spelling,
    // here -h. It outranks the help request itself.
    QTest::newRow("help under both names") << QStringList{QStringLiteral("--help"), QStringLiteral("-h")}
                                           << StartAction::Error << "Параметр «-h» задан больше одного раза.";
    QTest::newRow("version twice together") << QStringList{QStringLiteral("-vv")} << StartAction::Error
                                            << "Параметр «-v» задан больше одного раза.";
    // A value that is present but empty is not a missing value: the parser accepts the option and
    // then refuses the name with a message of its own.
    QTest::newRow("empty file name") << QStringList{QStringLiteral("--pdf"),       QStringLiteral(""),
                                                    QStringLiteral("--player"),    QStringLiteral("Пётр"),
                                                    QStringLiteral("--character"), QStringLiteral("Иван")}
                                     << StartAction::Error << "Не указано имя файла PDF.";
}

// Compares the action first, then the detail: the error text for Error, the three joined fields
// for Pdf and Window. For Help and Version the detail is not looked at, so those rows leave it
// empty.
void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(StartAction, action);
    QFETCH(QString, detail);
    const commandline::StartCommand command =
        commandline::parse(QStringList{QStringLiteral("morventa")} + args);
    QCOMPARE(command.action, action);
    if (action == StartAction::Error)
        QCOMPARE(command.error, detail);
    else if (action == StartAction::Pdf || action == StartAction::Window)
        QCOMPARE(QStringList({command.pdfFile, command.player, command.character}).join(QLatin1Char('|')),
                 detail);
}

// Requested answers go to standard output with code 0. A wrong command line goes to standard error
// with code 2: the message, a blank line, then the usage text, while standard output stays empty.
void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString usage = commandline::usageText();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << usage << "";
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << "morventa 2.0 beta\n"
                               << "";
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << "morventa 2.0 beta\n"
                        << "";
    QTest::newRow("unknown") << QStringList{QStringLiteral("--bogus")} << 2 << ""
                             << QStringLiteral("morventa: Неизвестный параметр «--bogus».\n\n") + usage;
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run(args);
    // A failed QCOMPARE leaves the test at once, so with standard error compared first a failure
    // shows what the program complained about rather than a bare exit code.
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, out);
    QCOMPARE(r.exitCode, exitCode);
}

// An empty err means that the PDF must be written; any other text means exit code 1 and no file.
// In err, "%1" stands for the data folder's path, which is known only when the test runs.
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
                                    << "Играющий «Павел» не найден.\n";
    // The stored name is «Пётр»; names are matched exactly, so a small first letter makes another
    // player.
    QTest::newRow("player differs in case") << "x.pdf"
                                            << "пётр"
                                            << "Иван"
                                            << "Играющий «пётр» не найден.\n";
    QTest::newRow("unknown character") << "x.pdf"
                                       << "Пётр"
                                       << "Олег"
                                       << "У играющего «Пётр» нет персонажа «Олег».\n";
    // Nothing old is there to replace: the name itself is refused.
    QTest::newRow("name too long") << QString(300, QLatin1Char('x')) + QStringLiteral(".pdf") << "Пётр"
                                   << "Иван"
                                   << QStringLiteral("Не удалось сохранить лист персонажа в файл «%1") +
                                          QString(300, QLatin1Char('x')) +
                                          QStringLiteral(
                                              ".pdf»: имя файла слишком длинное для этого диска.\n");
    // Both "%1" marks are filled by the one arg() call in the test, since it replaces every
    // occurrence of the lowest-numbered mark. The message must name the missing folder as well as
    // the file.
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
    // A file left from an earlier row would satisfy the existence check below. The result is
    // ignored, as usually there is nothing to remove.
    QFile::remove(pdf);
    const Run r = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--player"), player,
                       QStringLiteral("--character"), character});
    // The only slashes of a message are those of its paths, shown as the platform writes them.
    QCOMPARE(r.err,
             err.contains(QLatin1String("%1")) ? QDir::toNativeSeparators(err.arg(m_app.path())) : err);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.exitCode, err.isEmpty() ? 0 : 1);
    QCOMPARE(QFile::exists(pdf), err.isEmpty());
    if (err.isEmpty()) {
        // Stands after the checks of messages, exit code and file, so a machine without the PDF
        // tools still gets those and skips just the look inside.
        SKIP_WITHOUT_PDF_TOOLS();
        const QString text = pdfText(pdf);
        for (const char *shown : {"Пётр", "Иван", "лейтенант", "5 марта 1990г.", "мужской", "73"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        // The document's title puts the character before the player, the reverse of the order on
        // the command line in this test.
        QCOMPARE(pdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("Иван — Пётр"));
    }
}

void TestCommandLine::pdfWithoutPlayersIndex()
{
    const QString index = m_app.attributes(QStringLiteral("AllPlayers.txt"));
    const QString kept = index + QStringLiteral(".kept");
    QVERIFY(QFile::rename(index, kept));
    const Run r =
        run({QStringLiteral("--pdf"), m_app.path() + QStringLiteral("x.pdf"), QStringLiteral("--player"),
             QStringLiteral("Пётр"), QStringLiteral("--character"), QStringLiteral("Иван")});
    // Put back before the comparisons: a failed one returns from the test, and with the index
    // still renamed the later tests would fail as well.
    QVERIFY(QFile::rename(kept, index));
    QCOMPARE(r.err, QStringLiteral("Файл AllPlayers.txt не найден\n"));
    QCOMPARE(r.exitCode, 1);
}

// Three ways to have no display at all, in which the program speaks alone, and one display that is
// named but not there, where Qt writes its own lines first.
void TestCommandLine::windowWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<bool>("qtSpeaksFirst"); // Qt names the display it could not reach
    QTest::newRow("no arguments") << QStringList{} << QStringList{} << false;
    // A lone "--" ends the options and leaves no arguments behind it, so it has to open the window
    // just like an empty command line.
    QTest::newRow("--") << QStringList{QStringLiteral("--")} << QStringList{} << false;
    QTest::newRow("empty DISPLAY") << QStringList{} << QStringList{QStringLiteral("DISPLAY=")} << false;
    // A display that names no server: Qt's platform plugin fails to start.
    int free = 4242;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    QTest::newRow("DISPLAY of no server")
        << QStringList{} << QStringList{QStringLiteral("DISPLAY=:%1").arg(free)} << true;
}

// Not Qt's abort and its advice to reinstall: the program's own words, the way to the sheet
// without a window, and the exit code the manual page lists.
void TestCommandLine::windowWithoutADisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, env);
    QFETCH(bool, qtSpeaksFirst);
#ifdef Q_OS_WIN
    QSKIP("Windows has no X display that could be missing: a window always has its desktop");
#endif
    const Run r = run(args, env);
    QCOMPARE(r.exitCode, commandline::kNoDisplayExitCode);
    QCOMPARE(r.out, QString());
    // Qt's lines come before the program's and their wording is Qt's own, so in that case just the
    // end of the text is compared.
    if (qtSpeaksFirst)
        QVERIFY2(r.err.endsWith(commandline::noDisplayText()), qPrintable(r.err));
    else
        QCOMPARE(r.err, commandline::noDisplayText());
    QVERIFY(!r.err.contains(QLatin1String("Reinstalling")));
    QVERIFY(r.err.contains(QLatin1String("--pdf")) && r.err.contains(QLatin1String("--help")));
    // The run above is compared with the constant, but here the digit 3 is written out. A new
    // value for the constant therefore needs a change of the usage text and of this line too.
    QVERIFY(commandline::usageText().contains(QStringLiteral("3 без графического сеанса")));
}

// Outside a login session there is no XDG_RUNTIME_DIR, which Qt would warn about first.
void TestCommandLine::pdfWithoutALoginSessionPrintsOnlyItsOwnWords()
{
    const QString pdf = m_app.path() + QStringLiteral("session.pdf");
    // One run that fails and one that succeeds: exact comparison of standard error catches an
    // extra Qt line on either path.
    Run r = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--player"), QStringLiteral("Павел"),
                 QStringLiteral("--character"), QStringLiteral("Иван")},
                {QStringLiteral("-XDG_RUNTIME_DIR")});
    QCOMPARE(r.err, QStringLiteral("Играющий «Павел» не найден.\n"));
    QCOMPARE(r.exitCode, 1);
    r = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--player"), QStringLiteral("Пётр"),
             QStringLiteral("--character"), QStringLiteral("Иван")},
            {QStringLiteral("-XDG_RUNTIME_DIR")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFile::exists(pdf));
}

void TestCommandLine::labelsStayOffTheirValues_data()
{
    QTest::addColumn<bool>("substitute");
    QTest::newRow("the sheet's face") << false;
    QTest::newRow("DejaVu Sans for Liberation Sans") << true;
}

// The sheet's fixed labels stand left of their values, one a line. Where the face the sheet is
// laid out for is missing, fontconfig gives a wider and taller one (as on a desktop with DejaVu
// only): each label still keeps to its own box and line, beside its own value.
void TestCommandLine::labelsStayOffTheirValues()
{
    QFETCH(bool, substitute);
    QStringList env;
    // Declared outside the branch so that the folder, handed to the font configuration writer,
    // lasts until the program has run; QTemporaryDir deletes its folder when it goes out of scope.
    QTemporaryDir fonts;
    if (substitute) {
        const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
        if (!QFile::exists(dejavu + QStringLiteral("/DejaVuSans-Bold.ttf")))
            QSKIP("needs fonts-dejavu-core");
        env << QStringLiteral("FONTCONFIG_FILE=") + writeOnlyFontsConfig(fonts, dejavu);
    }
    const QString pdf = m_app.path() + QStringLiteral("labels.pdf");
    const Run r = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--player"), QStringLiteral("Пётр"),
                       QStringLiteral("--character"), QStringLiteral("Иван")},
                      env);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    SKIP_WITHOUT_PDF_TOOLS();
    const QString faces = runTool(QStringLiteral("pdffonts"), {pdf});
    // Proves that the row tests what it claims: DejaVu must be in the PDF when it was forced and
    // absent when it was not. Otherwise a substitution that had no effect would pass unnoticed.
    QCOMPARE(faces.contains(QLatin1String("DejaVuSans-Bold")), substitute);

    // Each label whole on one line of the text, and in the title beside its value: nothing
    // wrapped into the next line. (pdftotext puts a smaller label on a line of its own when its
    // baseline is a little off; the boxes below measure the footer's.)
    const QString text = pdfText(pdf, 1);
    // These are regular expressions: " +" takes one or more spaces, and the dot after «1990г» is
    // escaped. The title's patterns start and end with a line break, so label and value must fill
    // a line by themselves; the last two ask just for an unbroken label.
    for (const char *line :
         {"\nИмя играющего: +Пётр\n", "\nИмя персонажа: +Иван\n", "\n +Звание: +лейтенант\n",
          "\nДата рождения: +5 марта 1990г\\.\n", "\n +Пол: +мужской\n", "Плюшки:", "Тип генерации:"})
        QVERIFY2(QRegularExpression(QString::fromUtf8(line)).match(text).hasMatch(), qPrintable(text));

    // In boxes: a label ends left of its values' column (the title's 30 mm of labels and the
    // footer's 28 mm, each with a 2 mm gap, from the 20 mm margin), stands on its value's line,
    // and no two labels share a line.
    const QVector<PdfWord> words = pdfWords(pdf);
    // Gives the box of the first word with exactly this text, or a null rectangle if there is
    // none. Boxes belong to single words, so a label of two words is looked up by its last one,
    // whose right edge is where the label ends.
    const auto find = [&](const QString &word) {
        for (const PdfWord &w : words)
            if (w.text == word)
                return w.box;
        return QRectF();
    };
    // PDF lengths are in points, 72 to the inch of 25.4 mm, so one millimetre is about 2.835
    // points.
    const qreal mm = 72 / 25.4;
    struct Pair
    {
        QString label, value;
        qreal labelsEnd; // mm from the page's left edge
    };
    // Listed from the top of the page down, which the check against the previous label relies on.
    // The ends are the 20 mm margin plus the label width: 20 + 30 = 50 for the title, 20 + 28 = 48
    // for the footer.
    const QList<Pair> pairs = {{QStringLiteral("играющего:"), QStringLiteral("Пётр"), 50},
                               {QStringLiteral("персонажа:"), QStringLiteral("Иван"), 50},
                               {QStringLiteral("Звание:"), QStringLiteral("лейтенант"), 50},
                               {QStringLiteral("рождения:"), QStringLiteral("марта"), 50},
                               {QStringLiteral("Пол:"), QStringLiteral("мужской"), 50},
                               {QStringLiteral("Плюшки:"), QStringLiteral("73"), 48},
                               {QStringLiteral("генерации:"), QStringLiteral("плюшек"), 48}};
    QRectF above;
    for (const Pair &p : pairs) {
        const QRectF l = find(p.label);
        const QRectF v = find(p.value);
        QVERIFY2(!l.isNull() && !v.isNull(), qPrintable(p.label + QStringLiteral(" / ") + p.value));
        // For a title label, the right edge may reach 50 mm, about 141.7 points, and the value may
        // not start before 52 mm, about 147.4, less half a point for rounding.
        QVERIFY2(l.right() <= p.labelsEnd * mm && v.left() >= (p.labelsEnd + 2) * mm - 0.5,
                 qPrintable(p.label));
        QVERIFY2(!l.intersects(v), qPrintable(p.label));
        // Label and value may differ in size, so their middles are compared, not their edges: with
        // a value 12 points high they must lie less than 3 points apart.
        QVERIFY2(qAbs(l.center().y() - v.center().y()) < v.height() / 4, qPrintable(p.label));
        // y grows downwards here: a label must start at or below the bottom of the one before it,
        // give or take half a point. The first label has nothing above it, and the null rectangle
        // lets it pass.
        QVERIFY2(above.isNull() || l.top() >= above.bottom() - 0.5, qPrintable(p.label));
        above = l;
    }
}

// The parser's own test covers the message; this one makes sure that the program stops there, with
// code 2, and writes neither of the two files.
void TestCommandLine::repeatedPdfWritesNothing()
{
    const QString a = m_app.path() + QStringLiteral("a.pdf");
    const QString b = m_app.path() + QStringLiteral("b.pdf");
    const Run r = run({QStringLiteral("--pdf"), a, QStringLiteral("--pdf"), b, QStringLiteral("--player"),
                       QStringLiteral("Пётр"), QStringLiteral("--character"), QStringLiteral("Иван")});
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
    const Run r = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--player"), QStringLiteral("Пётр"),
                       QStringLiteral("--character"), QStringLiteral("Иван")},
                      {}, [] {
                          rlimit small{};
                          // Read first to keep the hard limit: in the zeroed structure it would be
                          // 0, and setrlimit() refuses a soft limit above the hard one. Only the
                          // soft limit is lowered, to 4096 bytes.
                          getrlimit(RLIMIT_FSIZE, &small);
                          small.rlim_cur = 4096;
                          setrlimit(RLIMIT_FSIZE, &small);
                      });
    // Writing past the limit raises SIGXFSZ, which ends a process by default. In that case run()
    // would return empty texts and -1, so this message also proves that the program lived through
    // the failed write.
    QCOMPARE(r.err,
             QStringLiteral("Не удалось сохранить лист персонажа в файл «%1»: не хватает места на диске.\n")
                 .arg(QDir::toNativeSeparators(pdf)));
    QCOMPARE(r.exitCode, 1);
    // Neither a cut-off limited.pdf nor a temporary file that starts with the same name may stay
    // in the folder.
    QCOMPARE(QDir(m_app.path()).entryList({QStringLiteral("limited*")}, QDir::Files | QDir::Hidden),
             QStringList());
#endif
}

// Runs the tests under a QCoreApplication, so the test program needs no display of its own.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
