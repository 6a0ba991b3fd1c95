// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 3. Characters: the last character of a player file of 10,000 records, through the model's
// operations and through the commands that the user runs; and the unsaved sheet of 200 rows kept
// after a change.
#include "benchmarks.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "sheet/sheetsession.h"
#include "storage/characterfile.h"
#include "storage/recoveryfile.h"
#include "storage/storagesession.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// Measures finding, loading, saving, replacing, renaming and deleting the last character of a
// large player file, first through the functions that take the file's path, then through
// StorageSession's commands. The original bytes are put back before each run, so runs do not build
// on one another, and the checks look at what the last run left. For the commands a read observer
// also counts how often the player file is read. benchKeepUnsaved comes last and times the
// recovery file in the same directory.
constexpr int kRecords = 10000;
constexpr int kRuns = 7;
const QString kPlayer = QStringLiteral("Игрок");

QString nameOf(int i)
{
    return QStringLiteral("Персонаж%1").arg(i);
}

QStringList recordOf(const QString &name, int variant)
{
    return ComposeRecord(fixtures::characterSheet(name, variant), gmStandart, 100);
}

// Handed to ReadCharacter, which gives it the points. The timed load fills one sheet seven times
// over; starting from an empty sheet keeps rows of the run before out of the row count checked
// afterwards.
void resetSheet(TCharacterSheet &sheet, qint32 points)
{
    sheet = TCharacterSheet();
    sheet.Points = points;
}

// After every change the window keeps the sheet: it is composed, and written whole through
// QSaveFile, which also waits for the disk. Beside it, what that write alone costs.
void benchKeepUnsaved(const QString &appDir)
{
    constexpr int kRows = 200;
    KeptSheet kept;
    kept.Sheet = fixtures::characterSheet(QStringLiteral("Несохранённый"), 3);
    int rows = 0;
    for (const TSheetTable &t : kept.Sheet.Tables)
        rows += t.rowCount();
    // Tops the fixture's own rows up to 200, dealing them out to the categories in turn. Prices
    // run from 1 to 9: r = 8 gives 9 and r = 9 gives 1 again. Units are filled just where the
    // category has them.
    for (int r = 0; rows < kRows; ++r, ++rows) {
        TSheetTable &t = kept.Sheet.Tables[size_t(r % kCategoryCount)];
        t.Rows.append({QString::number(1 + r % 9), QStringLiteral("Навык номер %1 (уточнение)").arg(r),
                       hasUnits(categoryAt(r % kCategoryCount)) ? QStringLiteral("2") : QString()});
    }
    RecoveryFile file(appDir);
    const TModeLimits limits;
    const QByteArray bytes = RecoveryFile::compose(kept);
    // Writes the same path with bytes composed beforehand, so what keep() costs beyond this is not
    // the plain write.
    const double baseline = bench::bestMs(kRuns * 3, [&] { textfile::rewrite(file.ownPath(), bytes); });
    int change = 0;
    // Each run keeps a sheet that differs from the one kept before, as a change makes it.
    const double ms = bench::bestMs(
        kRuns * 3, [&] { kept.Sheet.Identity.Rank = QStringLiteral("звание %1").arg(++change); },
        [&] { file.keep(kept, limits); });
    // Composed anew, since the rank has changed since the baseline's bytes were made. This needs
    // compose() to give equal bytes for equal sheets; a time stamp in them would break the
    // comparison.
    bench::check(fixtures::readFile(file.ownPath()) == RecoveryFile::compose(kept),
                 QStringLiteral("the sheet was not kept"));
    bench::printHeading(QStringLiteral("3. Characters: the unsaved sheet kept after a change"));
    bench::print({QStringLiteral("keep the unsaved sheet, %1 rows").arg(rows), ms, baseline,
                  QStringLiteral("ms"), bench::TGoal::Absolute, 2});
}

} // namespace

void benchCharacters()
{
    QTemporaryDir tmp;
    const QString appDir = fixtures::emptyAppDir(tmp.path());
    const QString path = appDir + QStringLiteral("Characters/p.txt");
    fixtures::writeFile(appDir + QStringLiteral("Attributes/AllPlayers.txt"),
                        textfile::encodeLines({kPlayer + QStringLiteral("#p.txt")}));
    QStringList lines;
    for (int i = 0; i < kRecords; ++i)
        lines += recordOf(nameOf(i), i);
    const QByteArray original = textfile::encodeLines(lines);
    const QString last = nameOf(kRecords - 1);
    const auto restore = [&] { fixtures::writeFile(path, original); };
    const auto names = [&] { return ReadRecordNames(path); };

    // What any program must do at least to change one record: read the file and write it once.
    restore();
    const double baseline = bench::bestMs(kRuns, restore, [&] {
        QFile in(path);
        bench::check(in.open(QIODevice::ReadOnly), QStringLiteral("cannot read the player file"));
        const QByteArray bytes = in.readAll();
        // commit() puts the new file in place of the old; without it QSaveFile drops what was
        // written.
        QSaveFile out(path);
        bench::check(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit(),
                     QStringLiteral("cannot write the player file"));
    });

    bench::printHeading(
        QStringLiteral("3. Characters: the last of 10,000 records (%1 KB)").arg(original.size() / 1024));
    const auto row = [&](const QString &what, double ms) {
        bench::print({what, ms, baseline, QStringLiteral("ms"), bench::TGoal::Ratio, 2});
    };

    bool found = false;
    row(QStringLiteral("find (FindCharacterRecord)"),
        bench::bestMs(kRuns, restore, [&] { found = FindCharacterRecord(path, last); }));
    bench::check(found, QStringLiteral("the last character was not found"));

    TCharacterSheet sheet;
    row(QStringLiteral("load (ReadCharacter)"), bench::bestMs(kRuns, restore, [&] {
            found =
                ReadCharacter(path, last, sheet, [&](quint8, qint32 points) { resetSheet(sheet, points); });
        }));
    bench::check(found && sheet.table(TCategory::Rituals).rowCount() == 2,
                 QStringLiteral("the load read nothing"));

    const QStringList added = recordOf(QStringLiteral("Новичок"), 1);
    row(QStringLiteral("save as new (WriteCharacter)"),
        bench::bestMs(kRuns, restore, [&] { WriteCharacter(false, path, added); }));
    // Exactly one more than 10,000, though the save ran seven times: without restore() before each
    // run the count could reach 10,007.
    bench::check(names().size() == kRecords + 1 && names().last() == QStringLiteral("Новичок"),
                 QStringLiteral("the new character was not appended"));

    const QStringList replaced = recordOf(last, 7);
    row(QStringLiteral("replace (ReplaceCharacter)"),
        bench::bestMs(kRuns, restore, [&] { ReplaceCharacter(path, last, replaced); }));
    bench::check(names().size() == kRecords, QStringLiteral("the replace changed the record count"));

    // Composed with the variant number the last record was made with, so only the name differs.
    const QStringList renamed = recordOf(QStringLiteral("Новое имя"), kRecords - 1);
    row(QStringLiteral("rename (ReplaceCharacter)"),
        bench::bestMs(kRuns, restore, [&] { ReplaceCharacter(path, last, renamed); }));
    bench::check(names().last() == QStringLiteral("Новое имя") && !names().contains(last),
                 QStringLiteral("the rename did not rename"));

    row(QStringLiteral("delete (RemoveCharacter)"),
        bench::bestMs(kRuns, restore, [&] { RemoveCharacter(path, last); }));
    bench::check(names().size() == kRecords - 1, QStringLiteral("the delete removed no record"));

    // The same through the commands, which also look the name up first and list the player's
    // characters afterwards, all from one read of the file and the one write.
    BenchPrompter prompter;
    TSheetSession s(appDir, prompter);
    StorageSession st(s);
    int reads = 0;
    // Paths are compared as text, so a command that spells the path differently counts as no read
    // and fails the check for exactly one.
    textfile::setReadObserver([&](const QString &read) { reads += read == path; });
    const auto command = [&](const QString &name, int variant) {
        // The name and variant are copied because this setup runs after command() has returned and
        // its parameters are gone. The rest are locals of benchCharacters, which outlive the runs,
        // so references do.
        return [&, name, variant] {
            restore();
            reads = 0;
            st.CurrentPlayerFile = path;
            s.Sheet = fixtures::characterSheet(name, variant);
            s.Sheet.Identity.PlayerName = kPlayer;
            st.SilentDelete = false;
            prompter.shown.clear();
        };
    };
    // The timing is an argument and so has finished before this body runs. As the setup clears
    // both, the messages and the read count are those of the last run alone.
    const auto commandRow = [&](const QString &what, double ms, const QStringList &messages) {
        bench::check(prompter.shown == messages, what + QStringLiteral(": unexpected messages ") +
                                                     prompter.shown.join(QStringLiteral(" | ")));
        bench::check(reads == 1, what + QStringLiteral(": the player file read %1 times").arg(reads));
        row(what, ms);
    };
    // Messages are compared whole and in order, so the expected texts, down to the double blank in
    // the replace question, must match the program's.
    const QString saved = QStringLiteral("Данные о персонаже успешно сохранены.");
    commandRow(QStringLiteral("command: load"),
               bench::bestMs(kRuns, command(last, 0), [&] { st.acLoadCharExecute(); }), {});
    commandRow(QStringLiteral("command: save as new"),
               bench::bestMs(kRuns, command(QStringLiteral("Новичок"), 1), [&] { st.acSaveCharExecute(); }),
               {saved});
    commandRow(
        QStringLiteral("command: save, replacing"),
        bench::bestMs(kRuns, command(last, 7), [&] { st.acSaveCharExecute(); }),
        {QStringLiteral("У игрока Игрок уже существует персонаж  с именем %1. Заменить?").arg(last), saved});
    commandRow(QStringLiteral("command: rename"),
               bench::bestMs(kRuns, command(last, 7),
                             [&] {
                                 prompter.answers = {QStringLiteral("Новое имя")};
                                 st.mReNameClick();
                             }),
               {saved});
    commandRow(QStringLiteral("command: delete"),
               bench::bestMs(kRuns, command(last, 0), [&] { st.acDeleteCharExecute(); }),
               {QStringLiteral("Вы действительно хотите удалить персонажа %1\n\rигрока Игрок?").arg(last)});

    // The observer holds references to locals of this function, so it has to be taken off before
    // they go.
    textfile::setReadObserver({});

    benchKeepUnsaved(appDir);
}
