// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// 2. Browsing: a click on a category label, then on the last entry of a 10,000-entry catalogue;
// then clicks on entries of enormous descriptions.
#include "app/characterdocument.h"
#include "app/tmainform.h"
#include "benchmarks.h"
#include "catalogue/ui/entrylist.h"
#include "catalogue/ui/targetbox.h"
#include "catalogue/ui/tfileform.h"
#include "common/textfile.h"
#include "fixtures.h"
#include "harness.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"

#include "sheet/ui/categorylabel.h"
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Times opening a catalogue category and then picking its last entry, once on a session without a
// window and once through the main window, against plainly reading the same file's lines.
// benchBrowsing then runs timeHugeDescriptions, which bench_accessibility.cpp also calls, so that
// function makes its own window and editor. Catalogue files are written before the window that is
// to show them is made, and the checks on what was listed and shown stand before the figures are
// printed.
constexpr int kEntries = 10000;
constexpr int kRuns = 15;
constexpr int kHugeLength = 100000;

void idle()
{
    // A zero timer quits the loop once the events already waiting have been handled. Those may
    // queue more, such as a repaint, so three passes are made; work chained deeper than that falls
    // outside the measured time.
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

// Clicks on entries of enormous descriptions, a damaged file's lines: one word of 100,000
// letters, and a line of 100,000 characters with blanks. Each run first shows a short entry.
THugeClicks timeHugeDescriptions(const QString &appDir, BenchPrompter &prompter)
{
    // The word is exactly 100,000 letters. The line grows by six characters at a time, so it stops
    // after 16,667 repeats at 100,002 characters, with a blank at its end.
    const QString word(kHugeLength, QChar(0x0436));
    QString words;
    while (words.size() < kHugeLength)
        words += QStringLiteral("слово ");
    // A header starting with # and the line after it make one entry, so these six lines give rows
    // 0, 1 and 2, the numbers clicked below. The path is joined without a separator: appDir must
    // end in a slash.
    fixtures::writeFile(
        appDir + QStringLiteral("Attributes/Dexterity.txt"),
        textfile::encodeLines({QStringLiteral("#Короткое*простой$1"), QStringLiteral("Обычное описание."),
                               QStringLiteral("#Слово*простой$1"), word, QStringLiteral("#Строка*простой$1"),
                               words}));
    TMainForm window(appDir, &prompter);
    window.show();
    idle();
    // Stays null when no label has the category; the check comes before the first use.
    CategoryLabel *dexterity = nullptr;
    for (CategoryLabel *l : window.findChildren<CategoryLabel *>())
        if (l->category() == TCategory::Dexterity)
            dexterity = l;
    EntryList *list = window.findChild<EntryList *>(QStringLiteral("ListBox1"));
    bench::check(dexterity && list,
                 QStringLiteral("the main window has no Dexterity label or no entry list"));
    dexterity->click();
    idle();
    bench::check(list->count() == 3, QStringLiteral("the huge entries were not listed"));
    // Row 0 is shown again before each timed click, so the box has to change from the short text
    // to the huge one instead of keeping what the last run left. idle() is inside the timed part,
    // so queued repaints count.
    const auto click = [&](int row) {
        return bench::bestMs(
            5,
            [&] {
                emit list->entryClicked(0);
                idle();
            },
            [&] {
                emit list->entryClicked(row);
                idle();
            });
    };
    THugeClicks clicks;
    clicks.wordMs = click(1);
    bench::check(window.session().Panel.Description.contains(word), QStringLiteral("the word was not shown"));
    clicks.lineMs = click(2);
    bench::check(window.session().Panel.Description.contains(words),
                 QStringLiteral("the line was not shown"));

    // The same entries chosen in the catalogue editor, whose description box is editable.
    TFileForm editor(appDir, prompter, 0);
    editor.show();
    idle();
    auto *target = editor.findChild<TargetBox *>(QStringLiteral("ComEdit"));
    auto *entries = editor.findChild<EntryList *>(QStringLiteral("lbList"));
    auto *description = editor.findChild<QPlainTextEdit *>(QStringLiteral("MDef"));
    bench::check(target && entries && description,
                 QStringLiteral("the editor has no target, list or description"));
    // The category's number serves as the row in the target box. It is set before the signal is
    // sent by hand, so that whatever answers chosenFromList finds the box already on Dexterity.
    target->setCurrentIndex(int(TCategory::Dexterity));
    emit target->chosenFromList(int(TCategory::Dexterity));
    idle();
    bench::check(entries->count() == 3, QStringLiteral("the editor did not list the huge entries"));
    clicks.editorWordMs = bench::bestMs(
        5,
        [&] {
            emit entries->entryClicked(0);
            idle();
        },
        [&] {
            emit entries->entryClicked(1);
            idle();
        });
    // Equality, where the panel was only searched for the word: the box must hold the description
    // and nothing more, not even a final line break.
    bench::check(description->toPlainText() == word, QStringLiteral("the editor did not show the word"));
    return clicks;
}

namespace {

// The baseline handed in is the reading of the 10,000-entry catalogue, not of the huge entries'
// file; the goal is a fixed 100 ms.
void benchHugeDescriptions(const QString &appDir, BenchPrompter &prompter, double baseline)
{
    const THugeClicks clicks = timeHugeDescriptions(appDir, prompter);
    bench::print({QStringLiteral("entry of a 100,000-letter word"), clicks.wordMs, baseline,
                  QStringLiteral("ms"), bench::TGoal::Absolute, 100});
    bench::print({QStringLiteral("entry of a 100,000-character line"), clicks.lineMs, baseline,
                  QStringLiteral("ms"), bench::TGoal::Absolute, 100});
    bench::print({QStringLiteral("the word in the catalogue editor"), clicks.editorWordMs, baseline,
                  QStringLiteral("ms"), bench::TGoal::Absolute, 100});
}

} // namespace

// What any program must do at least: read the file's lines into a list.
QStringList readLinesBaseline(const QString &path)
{
    // Kept out of the unnamed namespace because bench_magic.cpp declares and calls this function
    // too; a new signature must be repeated there. Text ending in a line break gives one more,
    // empty, item.
    QFile f(path);
    bench::check(f.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + path);
    QStringDecoder decoder("windows-1251");
    const QString text = decoder(f.readAll());
    return text.split(QStringLiteral("\r\n"));
}

void benchBrowsing()
{
    // Declared first and so destroyed last: the directory is deleted with this object, after the
    // document and the window that use it.
    QTemporaryDir tmp;
    const QString appDir = fixtures::copyShippedData(tmp.path());
    const QString path = appDir + QStringLiteral("Attributes/Force.txt");
    fixtures::writeFile(
        path, textfile::encodeLines(fixtures::catalogueLines(
                  kEntries, QStringLiteral("Навык"), QStringLiteral("простой"), QStringLiteral("1"))));
    BenchPrompter prompter;
    CharacterDocument document(appDir, prompter);
    TSheetSession &s = document.session();
    document.storage().FormCreate();

    const double click = bench::bestMs(kRuns, [&] { s.AttrClick(TCategory::Force); });
    // Relies on the AttrClick runs above having filled Items, which makes the index 9,999; with an
    // empty list it would be -1.
    const double entry = bench::bestMs(kRuns, [&] { s.ListBox1Click(int(s.Panel.Items.size()) - 1); });
    const double both = bench::bestMs(kRuns, [&] {
        s.AttrClick(TCategory::Force);
        s.ListBox1Click(int(s.Panel.Items.size()) - 1);
    });
    bench::check(s.Panel.Items.size() == kEntries, QStringLiteral("the list does not hold every entry"));
    bench::check(s.Panel.Description.contains(QStringLiteral("Описание номер 9999")) && s.Panel.OkEnabled,
                 QStringLiteral("the last entry was not shown"));
    bench::check(prompter.shown.isEmpty(),
                 QStringLiteral("a message came up: ") + prompter.shown.join(QLatin1Char(' ')));

    qsizetype lines = 0;
    const double baseline = bench::bestMs(kRuns, [&] { lines = readLinesBaseline(path).size(); });
    bench::check(lines > 2 * kEntries, QStringLiteral("the baseline read too little"));

    // The same clicks through the main window, which also fills its list and repaints.
    TMainForm window(appDir, &prompter);
    window.show();
    idle();
    CategoryLabel *force = nullptr;
    for (CategoryLabel *l : window.findChildren<CategoryLabel *>())
        if (l->category() == TCategory::Force)
            force = l;
    EntryList *list = window.findChild<EntryList *>(QStringLiteral("ListBox1"));
    bench::check(force && list, QStringLiteral("the main window has no Force label or no entry list"));
    // The row is taken from the list right after the click, without an idle() between them, so the
    // click itself must have filled the list.
    const double shown = bench::bestMs(kRuns, [&] {
        force->click();
        emit list->entryClicked(list->count() - 1);
        idle();
    });
    bench::check(list->count() == kEntries && window.session().Panel.Selected == kEntries - 1,
                 QStringLiteral("the window did not list and select the last entry"));

    bench::printHeading(
        QStringLiteral("2. Browsing a catalogue of 10,000 entries (%1 KB)").arg(QFile(path).size() / 1024));
    bench::print({QStringLiteral("AttrClick"), click, baseline});
    bench::print({QStringLiteral("ListBox1Click on the last entry"), entry, baseline});
    bench::print({QStringLiteral("AttrClick + ListBox1Click"), both, baseline, QStringLiteral("ms"),
                  bench::TGoal::Ratio, 3, 16});
    bench::print({QStringLiteral("the same through the main window"), shown, baseline, QStringLiteral("ms"),
                  bench::TGoal::Absolute, 16});
    benchHugeDescriptions(appDir, prompter, baseline);
}
