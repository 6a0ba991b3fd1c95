// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Kills a worker with SIGKILL while it saves, replaces, renames and deletes characters, or
// replaces and deletes catalogue entries and adds magic kinds, and checks after every kill that
// each file is whole and holds every character and entry in its old or its new form. A third
// worker edits an unsaved sheet and keeps it after each change; after every kill the next start
// must restore the sheet of the last change kept, or of the one in progress.
//
// The worker is this very executable, started as
//     tst_crashsafety --worker characters|catalogue|recovery <appDir> <seed> <state>
// It runs the real commands on the files and logs each step before it starts ("B <op> <arg>")
// and after it ends ("E"), so the test knows which two states the files may be in.

#include "app/tmainform.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogueeditor.h"
#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/guard.h"
#include "common/prompter.h"
#include "crashworld.h"
#include "recoveryscript.h"
#include "sheet/sheetsession.h"
#include "storage/characterfile.h"
#include "storage/recoveryfile.h"
#include "storage/storagesession.h"
#include "support/fixtures.h"
#include "support/processstart.h"
#include "support/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace crashworld;

namespace {

// --- the worker ---

void say(const QByteArray &line)
{
    // Written straight to the descriptor without a buffer, so a line is in the log as soon as the
    // call returns and a later kill cannot take it back. Exit code 4 here and 3 in workerFails
    // keep the two failures apart.
    const QByteArray out = line + '\n';
    // One write per line: a kill never leaves half a line that reads as a whole one.
    if (::write(STDOUT_FILENO, out.constData(), size_t(out.size())) != out.size())
        ::_exit(4);
}

// Leaves through _exit, so no destructor or exit handler runs. Being noreturn, it lets the
// prompter's methods with a result end in this call without a return statement.
[[noreturn]] void workerFails(const QString &why)
{
    const QByteArray text = why.toUtf8() + '\n';
    // The result is held only to satisfy a write that must not be ignored; the process ends either
    // way.
    [[maybe_unused]] const auto n = ::write(STDERR_FILENO, text.constData(), size_t(text.size()));
    ::_exit(3);
}

// Answers Yes and OK to everything and the queries from a list; an error box, or any prompt
// nobody expected, ends the worker, since no step it takes may fail.
void setUpWorkerPrompter(ScriptedPrompter &prompter)
{
    prompter.agreeToMessages(true).onFailure([](const QString &what) { workerFails(what); });
}

void runStep(ScriptedPrompter &prompter, const std::function<void()> &command)
{
    runGuarded(prompter, command);
    if (prompter.queryAnswersLeft() > 0)
        workerFails(QStringLiteral("a query was not asked"));
    // The worker runs for thousands of steps; what the last one showed is all it needs.
    prompter.clearLog();
}

// Rolls 0 to 99: below 20 saves a new character if a slot is free, 20 to 54 replaces, 55 to 79
// renames, and the rest deletes while more than 20 characters are left, otherwise replaces. With
// all 40 slots taken, a roll of 10 falls through to a replacement.
TCharStep pickCharStep(QRandomGenerator &rng, const TRoster &roster)
{
    QVector<int> absent;
    for (int slot = 0; slot < kSlots; ++slot)
        if (findSlot(roster, slot) < 0)
            absent << slot;
    const int r = int(rng.bounded(100));
    // An empty roster forces a save whatever the roll, since the lines below pick from the roster.
    // All 40 slots are then absent, so the pick here has something to choose from.
    if (roster.isEmpty() || (r < 20 && !absent.isEmpty()))
        return {TCharOp::SaveNew, absent.at(int(rng.bounded(int(absent.size()))))};
    const int slot = roster.at(int(rng.bounded(int(roster.size())))).slot;
    if (r < 55)
        return {TCharOp::Replace, slot};
    if (r < 80)
        return {TCharOp::Rename, slot};
    return {roster.size() > kSlots / 2 ? TCharOp::Delete : TCharOp::Replace, slot};
}

// Every step through the storage command the user would run.
void runCharStep(StorageSession &st, ScriptedPrompter &prompter, const QString &path, const TRoster &roster,
                 const TCharStep &step)
{
    const int at = findSlot(roster, step.slot);
    TForm form = at >= 0 ? roster.at(at) : TForm{step.slot, 0, 0};
    TSheetSession &s = st.sheet();
    st.CurrentPlayerFile = path;
    s.CurrentMode = gmStandart;
    s.Limits.StartPoints = 100;
    switch (step.op) {
    case TCharOp::SaveNew:
        s.Sheet = heroSheet(form);
        runStep(prompter, [&] { st.acSaveCharExecute(); });
        break;
    case TCharOp::Replace:
        ++form.gen;
        s.Sheet = heroSheet(form);
        runStep(prompter, [&] { st.acSaveCharExecute(); });
        break;
    case TCharOp::Rename:
        s.Sheet = heroSheet(form);
        prompter.answerQueries({heroName(form.slot, form.ren + 1)});
        runStep(prompter, [&] { st.mReNameClick(); });
        break;
    case TCharOp::Delete:
        s.Sheet = heroSheet(form);
        runStep(prompter, [&] { st.acDeleteCharExecute(); });
        break;
    }
}

// Rolls 0 to 99: below 10 adds a kind, 10 to 34 adds an entry if one is absent, anything else
// below 60 deletes while more than 150 entries are left, and the rest replaces. With all 300
// present a roll of 20 therefore deletes; once one is gone, the same roll adds.
TCatStep pickCatStep(QRandomGenerator &rng, const TCatalogueState &state, const QString &attributesDir)
{
    const int r = int(rng.bounded(100));
    if (r < 10) {
        // A kill between the new rituals file and the list line leaves that file behind, and the
        // editor rightly refuses its name; the next free number is taken.
        int n = nextKindNumber(state);
        while (QFile::exists(attributesDir + ritualsStem(n) + QStringLiteral(".txt")))
            ++n;
        return {TCatOp::NewKind, n};
    }
    QVector<int> absent;
    for (int k = 0; k < kEntries; ++k)
        if (findEntry(state, k) < 0)
            absent << k;
    if (r < 35 && !absent.isEmpty())
        return {TCatOp::Add, absent.at(int(rng.bounded(int(absent.size()))))};
    // The list cannot be empty here, because deletion stops at half of kEntries.
    const int k = state.entries.at(int(rng.bounded(int(state.entries.size())))).k;
    if (r < 60 && state.entries.size() > kEntries / 2)
        return {TCatOp::Delete, k};
    return {TCatOp::Replace, k};
}

void runCatStep(TCatalogueEditor &e, ScriptedPrompter &prompter, const TCatalogueState &state,
                const TCatStep &step)
{
    const int at = findEntry(state, step.arg);
    const TEntryForm form = at >= 0 ? state.entries.at(at) : TEntryForm{step.arg, 0};
    switch (step.op) {
    case TCatOp::Replace:
        e.setName(skillName(form.k));
        e.setDescription(skillDescription({form.k, form.gen + 1}));
        runStep(prompter, [&] { e.btnAddClick(); });
        break;
    case TCatOp::Add:
        e.setName(skillName(form.k));
        e.setDescription(skillDescription(form));
        runStep(prompter, [&] { e.btnAddClick(); });
        break;
    case TCatOp::Delete: {
        const int item = int(e.view().entryItems.indexOf(skillName(form.k)));
        if (item < 0)
            workerFails(QStringLiteral("the entry list lacks ") + skillName(form.k));
        e.setEntryIndex(item);
        e.setName(skillName(form.k));
        e.setDescription(QStringLiteral("удаляется"));
        runStep(prompter, [&] { e.btnDelClick(); });
        break;
    }
    case TCatOp::NewKind:
        prompter.answerQueries({kindName(step.arg), ritualsStem(step.arg)});
        runStep(prompter, [&] { e.btnNewMagicClick(); });
        break;
    }
}

int runWorker(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // The log's lines end in LF as written; a text-mode stream would make each end CR LF.
    _setmode(STDOUT_FILENO, _O_BINARY);
    _setmode(STDERR_FILENO, _O_BINARY);
#endif
    if (argc != 6)
        workerFails(QStringLiteral("usage: --worker characters|catalogue|recovery <appDir> <seed> <state>"));
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString appDir = QString::fromLocal8Bit(argv[3]);
    QRandomGenerator rng(quint32(QByteArray(argv[4]).toULong()));
    const QString stateText = QString::fromUtf8(argv[5]);
    ScriptedPrompter prompter;
    setUpWorkerPrompter(prompter);
    // Never outlive a test that died before killing us.
    QElapsedTimer alive;
    alive.start();

    if (mode == QLatin1String("characters")) {
        TRoster roster = decodeRoster(stateText);
        TSheetSession s(appDir, prompter);
        StorageSession st(s);
        const QString path = datapaths::charactersDir(appDir) + kPlayerFile;
        say("ready");
        while (alive.elapsed() < 20000) {
            const TCharStep step = pickCharStep(rng, roster);
            say(QByteArray("B ") + charOpName(step.op) + ' ' + QByteArray::number(step.slot));
            runCharStep(st, prompter, path, roster, step);
            roster = applied(roster, step);
            say("E");
        }
        return 0;
    }
    if (mode == QLatin1String("catalogue")) {
        TCatalogueState state = decodeCatalogue(stateText);
        TCatalogueEditor e(appDir, prompter, 1 + int(state.kinds.size()));
        e.FormShow();
        e.setTargetIndex(0);
        runStep(prompter, [&] { e.ComEditExit(); });
        const QString attributesDir = datapaths::attributesDir(appDir);
        say("ready");
        while (alive.elapsed() < 20000) {
            const TCatStep step = pickCatStep(rng, state, attributesDir);
            say(QByteArray("B ") + catOpName(step.op) + ' ' + QByteArray::number(step.arg));
            runCatStep(e, prompter, state, step);
            state = applied(state, step);
            say("E");
        }
        return 0;
    }
    if (mode == QLatin1String("recovery")) {
        // As the window does: what the last run left is set aside at the start, then the sheet
        // is kept after every change.
        const quint32 seed = quint32(QByteArray(argv[4]).toULong());
        KeptSheet sheet = recoveryscript::startSheet(seed);
        const TModeLimits limits;
        try {
            RecoveryFile file(appDir);
            file.adoptPreviousRun();
            say("ready");
            for (int step = 0; alive.elapsed() < 20000; ++step) {
                recoveryscript::edit(sheet, rng, step);
                say("B");
                file.keep(sheet, limits);
                say("E");
            }
        } catch (const AppError &e) {
            workerFails(QStringLiteral("keeping the sheet failed: ") + e.text());
        }
        return 0;
    }
    workerFails(QStringLiteral("unknown mode ") + mode);
}

// --- the checks ---

constexpr int kKills = 200;
// Most kills land inside a step; a slow build (sanitizers, a loaded machine) spends more of its
// time starting up, so only a tenth is required for the run to prove something.
constexpr int kMinInFlight = kKills / 10;
// Kills land this long after the worker said it is ready, so they fall among its steps however
// long a start takes on the machine.
constexpr int kMinDelayUs = 0;
// The upper bound is exclusive when the delay is drawn, so a kill comes at most 29999 microseconds
// after ready was seen.
constexpr int kMaxDelayUs = 30000;

// The log counts only when problem is empty; the early returns leave it unfilled.
struct TRun
{
    QStringList log; // whole lines only
    QString problem;
};

// Starts the worker, kills it delayUs after it is ready and returns what it logged.
TRun runAndKill(const QString &mode, const QString &appDir, const QString &state, quint32 seed, int delayUs,
                const QString &logPath)
{
    TRun run;
    QProcess p;
    p.setStandardOutputFile(logPath, QIODevice::Truncate);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    run.problem =
        startProcess(p, QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--worker"), mode, appDir, QString::number(seed), state}, 5000);
    if (!run.problem.isEmpty())
        return run;
    QElapsedTimer waiting;
    waiting.start();
    while (!readBytes(logPath).startsWith("ready\n") && p.state() == QProcess::Running &&
           waiting.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    if (p.state() != QProcess::Running) {
        p.waitForFinished(1000);
        run.problem = QStringLiteral("the worker ended by itself (code %1): %2")
                          .arg(p.exitCode())
                          .arg(QString::fromUtf8(p.readAllStandardError()));
        return run;
    }
    p.kill();
    p.waitForFinished(5000);
    const QString text = QString::fromUtf8(readBytes(logPath));
    run.log = text.split(QLatin1Char('\n'));
    run.log.removeLast(); // an unfinished line, or the empty rest after the last line end
    return run;
}

// Why bytes are not a sequence of whole ten-line records, or empty.
QString recordShapeProblem(const QByteArray &bytes)
{
    // A roster without characters is an empty file, which is whole.
    if (bytes.isEmpty())
        return {};
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("the file does not end with CR LF");
    // The bytes end with CR LF, so the split leaves one empty part at the end that is no line.
    QStringList lines = textfile::decode(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    if (lines.size() % 10)
        return QStringLiteral("%1 lines are not whole ten-line records").arg(lines.size());
    for (qsizetype i = 0; i < lines.size(); i += 10) {
        if (!lines[i].startsWith(QLatin1Char('#')) || RecordName(lines[i]).isEmpty())
            return QStringLiteral("line %1 is no header: %2").arg(i + 1).arg(lines[i]);
        // The nine lines after the header must start with "1$" to "9$" in order. Messages count
        // lines from 1: with i at 10 and code 3, the faulty line is reported as 14.
        for (int code = 1; code <= 9; ++code)
            if (!lines[i + code].startsWith(QString::number(code) + QLatin1Char('$')))
                return QStringLiteral("line %1 is not table line %2: %3")
                    .arg(i + code + 1)
                    .arg(code)
                    .arg(lines[i + code]);
    }
    return {};
}

// Why the program could not read every character of the file back, or empty.
QString parseProblem(const QString &path, int records)
{
    try {
        const QStringList names = ReadRecordNames(path);
        if (names.size() != records)
            return QStringLiteral("%1 names for %2 records").arg(names.size()).arg(records);
        for (const QString &name : names) {
            // Each sheet is read and dropped, since only finding and reading it matters here; the
            // test compares the contents byte by byte.
            TCharacterSheet sheet;
            const bool found = ReadCharacter(path, name, sheet, [&](quint8, qint32 points) {
                sheet = TCharacterSheet();
                sheet.Points = points;
            });
            if (!found)
                return QStringLiteral("no record of ") + name;
        }
    } catch (const AppError &e) {
        return QStringLiteral("reading fails: ") + e.text();
    }
    return {};
}

// For failure messages. The order and the gen are shown because two rosters with the same names
// can still differ in either.
QString rosterNames(const TRoster &roster)
{
    QStringList names;
    for (const TForm &f : roster)
        names << QStringLiteral("%1(вариант %2)").arg(heroName(f.slot, f.ren)).arg(f.gen);
    return names.join(QLatin1Char(' '));
}

// Why the catalogue is not whole, or empty: entry lines each followed by one description line.
QString catalogueShapeProblem(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return QStringLiteral("Force.txt does not end with CR LF");
    // Empty bytes split into one empty part, which the next line removes, so a catalogue without
    // entries passes with no lines.
    QStringList lines = textfile::decode(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    if (lines.size() % 2)
        return QStringLiteral("Force.txt has %1 lines: an entry without its description").arg(lines.size());
    // Checks lines in pairs. Losing a single line would put descriptions where entry lines belong,
    // so the shift shows even far from the cut.
    for (qsizetype i = 0; i < lines.size(); i += 2)
        if (!lines[i].startsWith(QStringLiteral("#Навык")) || lines[i + 1].startsWith(QLatin1Char('#')))
            return QStringLiteral("Force.txt line %1 is cut: %2").arg(i + 1).arg(lines[i]);
    try {
        // The program's own reader must find as many entries as there are pairs.
        if (ListEntryNames(path).size() != lines.size() / 2)
            return QStringLiteral("Force.txt: the entry names do not match the entry lines");
    } catch (const AppError &e) {
        return QStringLiteral("reading Force.txt fails: ") + e.text();
    }
    return {};
}

QString magicListShapeProblem(const QString &attributesDir)
{
    const QByteArray bytes = readBytes(attributesDir + kMagicListFile);
    // Unlike the catalogue, an empty list fails here, because the line of Огонь is always in it.
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("MagicList.txt does not end with CR LF");
    QStringList lines = textfile::decode(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString &line : lines) {
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        // An index below 1 covers both a missing # and an empty kind name. The fixed ending
        // catches a line that lost its tail: "Магия2#M2Rit" fails, while "Магия2#M2Rituals.txt"
        // goes on to the file check.
        if (hash < 1 || !line.endsWith(QStringLiteral("Rituals.txt")))
            return QStringLiteral("MagicList.txt has a cut line: ") + line;
        // The rituals file comes first, so a listed kind always has its catalogue.
        if (!QFile::exists(attributesDir + line.mid(hash + 1)))
            return QStringLiteral("MagicList.txt lists a kind without its file: ") + line;
    }
    return {};
}

// Files that the program did not mean to leave: the temporaries of interrupted rewrites.
QStringList strayFiles(const QString &dir, const QStringList &expected)
{
    // Hidden files are listed as well, so a temporary whose name starts with a dot is counted.
    QStringList stray;
    for (const QString &f : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        if (!expected.contains(f))
            stray << f;
    return stray;
}

// Adds up over all kills of one test. Every kill inside a step is counted once as old or new, or
// else fails the test, so at the end oldForm and newForm together equal inFlight.
struct TKillTally
{
    int inFlight = 0; // kills that found a step begun and not ended
    int oldForm = 0;  // ... whose files still held the old form
    int newForm = 0;  // ... and those that held the new one already
    int steps = 0;    // steps the workers ended
    qint64 ms = 0;

    QString text(int kills) const
    {
        return QStringLiteral("%1 kills in %2 ms, %3 steps ended; %4 kills in the middle of a step, "
                              "%5 of them found the old form and %6 the new one")
            .arg(kills)
            .arg(ms)
            .arg(steps)
            .arg(inFlight)
            .arg(oldForm)
            .arg(newForm);
    }
};

quint32 runSeed()
{
    const QByteArray fromEnv = qgetenv("MORVENTA_CRASH_SEED");
    // Text that is no number gives seed 0. The seed repeats the delays and the workers' choices,
    // but where exactly a kill lands still depends on the machine's speed.
    const quint32 seed = fromEnv.isEmpty() ? QRandomGenerator::global()->generate() : fromEnv.toUInt();
    qInfo("seed %u (set MORVENTA_CRASH_SEED to repeat)", seed);
    return seed;
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void killedWhileSavingCharacters();
    void killedWhileEditingCatalogues();
    void killedWhileKeepingTheUnsavedSheet();
};

void TestCrashSafety::killedWhileSavingCharacters()
{
    TempAppDir app;
    QTemporaryDir logDir;
    const QString logPath = logDir.filePath(QStringLiteral("worker.log"));
    const QString path = app.characters(kPlayerFile);
    // Ties the player to p.txt in the index, as the worker's commands work on this player's file.
    writeLines1251(app.attributes(QStringLiteral("AllPlayers.txt")),
                   {kPlayer + QLatin1Char('#') + kPlayerFile});
    // Thirty of the 40 slots leave ten free for new characters and are above the limit of 20 for
    // deletions, so every kind of step can come up from the first run.
    TRoster roster;
    for (int slot = 0; slot < 30; ++slot)
        roster.append({slot, 0, 0});
    writeBytes(path, rosterBytes(roster));

    QRandomGenerator rng(runSeed());
    TKillTally tally;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kKills; ++kill) {
        const int delay = int(rng.bounded(kMinDelayUs, kMaxDelayUs));
        const TRun run = runAndKill(QStringLiteral("characters"), app.path(), encodeRoster(roster),
                                    rng.generate(), delay, logPath);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));

        // Replays the log from the roster the worker was given. After "B save 31", "E", "B rename
        // 4", committed holds the new character 31 and pending also has character 4 renamed.
        TRoster committed = roster;
        std::optional<TRoster> pending;
        QString begun;
        for (const QString &line : run.log) {
            const QStringList w = line.split(QLatin1Char(' '));
            TCharOp op;
            if (w.value(0) == QLatin1String("B") && charOpFromName(w.value(1), op)) {
                // Built on committed, not on roster, since earlier steps of the same run have
                // already changed the file.
                pending = applied(committed, {op, w.value(2).toInt()});
                begun = line;
            } else if (line == QLatin1String("E") && pending) {
                committed = *pending;
                pending.reset();
                ++tally.steps;
            }
        }

        const QByteArray bytes = readBytes(path);
        const QString where = QStringLiteral("kill %1 after %2 us, last step \"%3\"%4: ")
                                  .arg(kill)
                                  .arg(delay)
                                  .arg(begun)
                                  .arg(pending ? QStringLiteral(" not ended") : QString());
        const QString shape = recordShapeProblem(bytes);
        QVERIFY2(shape.isEmpty(), qPrintable(where + shape));
        // The count is exact because the shape check above has shown that the lines come in tens.
        const QString parse = parseProblem(path, int(bytes.count("\r\n")) / 10);
        QVERIFY2(parse.isEmpty(), qPrintable(where + parse));
        if (pending)
            ++tally.inFlight;
        // Every step changes the roster, so the two forms never have the same bytes and the match
        // is clear. Without a step in progress, only the committed form is accepted.
        if (bytes == rosterBytes(committed)) {
            roster = committed;
            tally.oldForm += pending ? 1 : 0;
        } else if (pending && bytes == rosterBytes(*pending)) {
            // The next worker starts from the form found on disk. Going on from the other one
            // would make all later comparisons fail.
            roster = *pending;
            ++tally.newForm;
        } else {
            QFAIL(qPrintable(where + QStringLiteral("the file holds neither the old nor the new characters.\n"
                                                    "file: %1\nold: %2\nnew: %3")
                                         .arg(ReadRecordNames(path).join(QLatin1Char(' ')),
                                              rosterNames(committed),
                                              pending ? rosterNames(*pending) : QString())));
        }
    }
    tally.ms = clock.elapsed();
    qInfo("%s", qPrintable(tally.text(kKills)));
    // Leftover temporaries are printed but do not fail the test, as a killed rewrite cannot remove
    // its own.
    const QStringList stray = strayFiles(app.characters(), {kPlayerFile});
    qInfo("temporaries left behind in Characters: %d %s", int(stray.size()),
          qPrintable(stray.mid(0, 3).join(QLatin1Char(' '))));
    // Without kills in the middle of a step the test would prove nothing.
    QVERIFY2(tally.inFlight >= kMinInFlight, qPrintable(tally.text(kKills)));
    // Kills that all fell into a worker's first step would satisfy the check above without one
    // finished step.
    QVERIFY(tally.steps > 0);
}

void TestCrashSafety::killedWhileEditingCatalogues()
{
    TempAppDir app;
    QTemporaryDir logDir;
    const QString logPath = logDir.filePath(QStringLiteral("worker.log"));
    const QString attributes = app.attributes();
    TCatalogueState state;
    for (int k = 0; k < kEntries; ++k)
        state.entries.append({k, 0});
    writeBytes(attributes + kCatalogueFile, catalogueBytes(state));
    writeBytes(attributes + kMagicListFile, magicListBytes(state));
    // Listed in MagicList.txt from the start, so magicListShapeProblem() needs it to exist.
    writeBytes(attributes + QStringLiteral("FireRituals.txt"), {});

    QRandomGenerator rng(runSeed());
    TKillTally tally;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kKills; ++kill) {
        const int delay = int(rng.bounded(kMinDelayUs, kMaxDelayUs));
        const TRun run = runAndKill(QStringLiteral("catalogue"), app.path(), encodeCatalogue(state),
                                    rng.generate(), delay, logPath);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));

        TCatalogueState committed = state;
        std::optional<TCatalogueState> pending;
        QString begun;
        for (const QString &line : run.log) {
            const QStringList w = line.split(QLatin1Char(' '));
            TCatOp op;
            if (w.value(0) == QLatin1String("B") && catOpFromName(w.value(1), op)) {
                pending = applied(committed, {op, w.value(2).toInt()});
                begun = line;
            } else if (line == QLatin1String("E") && pending) {
                committed = *pending;
                pending.reset();
                ++tally.steps;
            }
        }

        const QString where = QStringLiteral("kill %1 after %2 us, last step \"%3\"%4: ")
                                  .arg(kill)
                                  .arg(delay)
                                  .arg(begun)
                                  .arg(pending ? QStringLiteral(" not ended") : QString());
        // The shape checks come before the comparison, so that a torn file is reported with its
        // line and not merely as a mismatch.
        const QString shape = catalogueShapeProblem(attributes + kCatalogueFile);
        QVERIFY2(shape.isEmpty(), qPrintable(where + shape));
        const QString list = magicListShapeProblem(attributes);
        QVERIFY2(list.isEmpty(), qPrintable(where + list));

        const QByteArray force = readBytes(attributes + kCatalogueFile);
        const QByteArray kinds = readBytes(attributes + kMagicListFile);
        // Both files must fit the same state, so a step that touches one may not disturb the
        // other. Rituals files are not compared: a kind killed after its file was made but before
        // its list line still counts as the old form.
        const auto holds = [&](const TCatalogueState &s) {
            return force == catalogueBytes(s) && kinds == magicListBytes(s);
        };
        if (pending)
            ++tally.inFlight;
        if (holds(committed)) {
            state = committed;
            tally.oldForm += pending ? 1 : 0;
        } else if (pending && holds(*pending)) {
            state = *pending;
            ++tally.newForm;
        } else {
            QFAIL(qPrintable(where + QStringLiteral("the catalogue holds neither the old nor the new entries "
                                                    "(Force.txt %1 bytes, MagicList.txt %2 bytes)")
                                         .arg(force.size())
                                         .arg(kinds.size())));
        }
    }
    tally.ms = clock.elapsed();
    qInfo("%s", qPrintable(tally.text(kKills)));
    // Built from the kinds listed at the end, so a rituals file whose list line was never written
    // counts as stray.
    QStringList expected{kCatalogueFile, kMagicListFile, QStringLiteral("FireRituals.txt")};
    for (int n : state.kinds)
        expected << ritualsStem(n) + QStringLiteral(".txt");
    const QStringList stray = strayFiles(attributes, expected);
    int orphans = 0;
    // Splits the strays by name: of five, two ending in Rituals.txt are reported as unlisted files
    // and the other three as temporaries.
    for (const QString &f : stray)
        orphans += f.endsWith(QStringLiteral("Rituals.txt")) ? 1 : 0;
    qInfo("magic kinds added: %d; unlisted empty rituals files: %d; temporaries left behind: %d",
          int(state.kinds.size()), orphans, int(stray.size()) - orphans);
    QVERIFY2(tally.inFlight >= kMinInFlight, qPrintable(tally.text(kKills)));
    QVERIFY(tally.steps > 0);
}

namespace {

// What the next start offers to restore, read as the model reads it; nullopt when nothing is.
std::optional<QByteArray> offeredByModel(const QString &appDir)
{
    // A new object stands in for the next program start. What the killed run left has to be
    // adopted before asking whether there is something to restore.
    RecoveryFile next(appDir);
    next.adoptPreviousRun();
    if (!next.canRestore())
        return std::nullopt;
    // Composed into bytes, so the sheet can be compared with the expected one, which goes through
    // the same function.
    return RecoveryFile::compose(next.readPrevious());
}

// The same through a new window and its menu item: the sheet it restores.
std::optional<QByteArray> restoredByWindow(const QString &appDir, QString &problem)
{
    ScriptedPrompter prompter;
    TMainForm form(appDir, &prompter);
    auto *restore = form.findChild<QAction *>(QStringLiteral("mRestore"));
    // A missing or disabled menu item means that nothing is offered, the same answer that
    // offeredByModel() gives as nullopt.
    if (!restore || !restore->isEnabled())
        return std::nullopt;
    restore->trigger();
    if (!prompter.ok())
        problem = prompter.report();
    const TSheetSession &s = form.session();
    // Gathers the sheet, mode and start points from the session into one kept sheet, because a
    // difference in any of the three must show.
    return RecoveryFile::compose({s.Sheet, quint8(s.CurrentMode), s.Limits.StartPoints});
}

QString describe(const std::optional<QByteArray> &bytes)
{
    return bytes ? QStringLiteral("%1 bytes").arg(bytes->size()) : QStringLiteral("nothing");
}

} // namespace

void TestCrashSafety::killedWhileKeepingTheUnsavedSheet()
{
    TempAppDir app;
    QTemporaryDir logDir;
    const QString logPath = logDir.filePath(QStringLiteral("worker.log"));
    // What a window needs to start without a message.
    writeBytes(app.attributes(QStringLiteral("AllPlayers.txt")), {});
    // An empty state still yields the line of Огонь, so the rituals file below has to exist too.
    writeBytes(app.attributes(kMagicListFile), magicListBytes({}));
    writeBytes(app.attributes(QStringLiteral("FireRituals.txt")), {});

    QRandomGenerator rng(runSeed());
    TKillTally tally;
    std::optional<QByteArray> offered; // what the next start must offer, left by an earlier run
    int byWindow = 0;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kKills; ++kill) {
        const int delay = int(rng.bounded(kMinDelayUs, kMaxDelayUs));
        // Held in a variable because the checks replay the worker's edits from it. Each run starts
        // a new sheet, unlike the other two tests, which carry their state on.
        const quint32 seed = rng.generate();
        // This mode does not read the state, but the worker insists on having the argument.
        const TRun run =
            runAndKill(QStringLiteral("recovery"), app.path(), QStringLiteral("-"), seed, delay, logPath);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        // With "ready", "B", "E", "B", "E", "B" in the log, ended is 2 and a step is pending: the
        // start must offer the sheet after two edits or the one after three.
        const int ended = int(run.log.count(QStringLiteral("E")));
        const bool pending = !run.log.isEmpty() && run.log.last() == QLatin1String("B");
        tally.steps += ended;
        tally.inFlight += pending ? 1 : 0;

        // Kept by this run, or, when it kept nothing, by an earlier one.
        const std::optional<QByteArray> committed =
            ended > 0 ? std::optional(RecoveryFile::compose(recoveryscript::sheetAfter(seed, ended)))
                      : offered;
        const std::optional<QByteArray> next =
            pending ? std::optional(RecoveryFile::compose(recoveryscript::sheetAfter(seed, ended + 1)))
                    : std::nullopt;

        std::optional<QByteArray> got;
        QString problem;
        try {
            // Every tenth start is a real window's.
            if (kill % 10 == 0) {
                got = restoredByWindow(app.path(), problem);
                ++byWindow;
            } else {
                got = offeredByModel(app.path());
            }
        } catch (const AppError &e) {
            problem = e.text();
        }
        const QString where = QStringLiteral("kill %1 after %2 us, %3 changes kept%4: ")
                                  .arg(kill)
                                  .arg(delay)
                                  .arg(ended)
                                  .arg(pending ? QStringLiteral(", one in progress") : QString());
        QVERIFY2(problem.isEmpty(), qPrintable(where + problem));
        // Two empty values are equal too, which covers early kills before anything was kept. An
        // edit can also draw the value that was there already; both forms then match and the kill
        // counts as old.
        if (got == committed) {
            tally.oldForm += pending ? 1 : 0;
        } else if (pending && got == next) {
            ++tally.newForm;
        } else {
            QFAIL(qPrintable(where + QStringLiteral("the next start offers %1, the last change kept is %2")
                                         .arg(describe(got), describe(committed))));
        }
        // The check was itself a start that adopted the sheet. If the next worker is killed before
        // keeping one, this same sheet must still be offered.
        offered = got;
    }
    tally.ms = clock.elapsed();
    qInfo("%s; %d of the starts were a window's", qPrintable(tally.text(kKills)), byWindow);
    // The two recovery files belong there, so only other names are counted.
    const QStringList stray = strayFiles(
        app.characters(), {QStringLiteral(".unsaved.txt"), QStringLiteral(".unsaved-previous.txt")});
    qInfo("temporaries left behind in Characters: %d", int(stray.size()));
    QVERIFY2(tally.inFlight >= kMinInFlight, qPrintable(tally.text(kKills)));
    // Were nothing ever kept or offered, all comparisons could pass on empty values; this rules
    // that out.
    QVERIFY(offered.has_value());
}

int main(int argc, char **argv)
{
    // Decided before the application object is made, so the worker runs without one and its
    // arguments never reach the test runner.
    if (argc > 1 && qstrcmp(argv[1], "--worker") == 0)
        return runWorker(argc, argv);
    // The checks start real windows too.
    QApplication app(argc, argv);
    TestCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
