// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/guard.h"
#include "sheetfixture.h"

#include <QTest>

#include <functional>

// A move away from the entry whose units are still unpaid.
using MoveAway = std::function<void(SheetFixture &f)>;
// Lets QTest store these types in data columns and hand them back through QFETCH.
Q_DECLARE_METATYPE(MoveAway)
Q_DECLARE_METATYPE(TCategory)
Q_DECLARE_METATYPE(TEntryKind)

class TestBrowsing : public QObject
{
    Q_OBJECT
private slots:
    void featuresListAndUnits();
    void attributeEntryPreparesUnits();
    // QTest calls a slot ending in _data first and then runs the slot of the same name once per
    // row. Both names must be kept in step.
    void descriptionText_data();
    void descriptionText();
    void duplicateNamesShowTheFirst();
    void ritualsWithoutMagic();
    void ritualsOfUnknownKind_data();
    void ritualsOfUnknownKind();
    void ritualsChooserCancelled();
    void ritualsOfKnownKind_data();
    void ritualsOfKnownKind();
    void missingCatalogue();
    void tableOfCatalogue_data();
    void tableOfCatalogue();
    void pendingUnitsReturnOnMove_data();
    void pendingUnitsReturnOnMove();
    void pendingUnitsReturnWithModeSign();
    void refusedRitualsClickKeepsPendingUnits();
    void catalogueEditorCountsKinds();
};

// A feature is bought whole: its units are fixed at 1 and the spin button stays off. OK becomes
// available only once an entry is selected.
void TestBrowsing::featuresListAndUnits()
{
    SheetFixture f;
    f.s().AttrClick(TCategory::Features);
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(QStringLiteral("Features.txt")));
    // The list follows the file order, which is what makes the click indices below and in the
    // other tests valid.
    QCOMPARE(
        f.s().Panel.Items,
        QStringList({QStringLiteral("Эфирный Иммунитет"), QStringLiteral("Экстрасенс"),
                     QStringLiteral("Сила духа"), QStringLiteral("Талант"), QStringLiteral("Дар"),
                     QStringLiteral("Богатство"), QStringLiteral("Сломанная"), QStringLiteral("Огромная")}));
    // Opening a category selects nothing, so there is nothing to buy yet.
    QVERIFY(!f.s().Panel.UnitsEnabled);
    QVERIFY(!f.s().Panel.SpinEnabled);
    QVERIFY(!f.s().Panel.OkEnabled);
    f.s().ListBox1Click(1);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("1"));
    QVERIFY(!f.s().Panel.SpinEnabled);
    QVERIFY(f.s().Panel.OkEnabled);
    QCOMPARE(f.s().Panel.Selected, 1);
    // The price is kept as text, since it may hold several levels such as "2/4/6".
    QCOMPARE(f.s().SelectedPrice, QStringLiteral("4"));
    QCOMPARE(f.s().SelectedKind, ekPlain);
}

// A skill, unlike a feature, is bought by units. The units field is enabled as soon as the
// category opens, but the spin button and OK wait for a selected entry, and the count starts at 0.
void TestBrowsing::attributeEntryPreparesUnits()
{
    SheetFixture f;
    f.s().AttrClick(TCategory::Force);
    QVERIFY(f.s().Panel.UnitsEnabled);
    QVERIFY(!f.s().Panel.SpinEnabled);
    QVERIFY(!f.s().Panel.OkEnabled);
    // Equal names are not merged: "Бег" is listed twice, as rows 0 and 4.
    QCOMPARE(f.s().Panel.Items,
             QStringList({QStringLiteral("Бег"), QStringLiteral("Борьба"), QStringLiteral("Оружие"),
                          QStringLiteral("Кривой"), QStringLiteral("Бег")}));
    // Row 2 is "Оружие", whose branched type makes the kind ekConcrete.
    f.s().ListBox1Click(2);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("0"));
    QVERIFY(f.s().Panel.SpinEnabled);
    QVERIFY(f.s().Panel.OkEnabled);
    QCOMPARE(f.s().PendingFocus, TFocus::OkButton);
    QCOMPARE(f.s().SelectedKind, ekConcrete);
}

// The description is put together from the type, the price text in brackets, an empty line and the
// description line of the entry, joined with CR LF. The price is shown as written, even when it
// isn't a number. QTest turns the plain literals into QString for the QString columns.
void TestBrowsing::descriptionText_data()
{
    QTest::addColumn<TCategory>("category");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("description");
    QTest::addColumn<TEntryKind>("kind");
    QTest::newRow("skill") << TCategory::Force << "Бег"
                           << "простой\r\n(цена: 1)\r\n\r\nБыстрый бег." << ekPlain;
    QTest::newRow("power levels") << TCategory::Features << "Сила духа"
                                  << "особенность\r\n(цена: 2/4/6)\r\n\r\nТри уровня." << ekPower;
    // The line after this entry starts another one, so it must not be taken for a description. The
    // text ends after the empty line.
    QTest::newRow("next line is an entry") << TCategory::Features << "Сломанная"
                                           << "особенность\r\n(цена: x)\r\n\r\n"
                                           << ekPlain;
    // A price with levels together with "^" gives the combined kind; "Сила духа" above has only
    // the levels and stays ekPower.
    QTest::newRow("concrete power") << TCategory::Features << "Дар"
                                    << "особенность\r\n(цена: 1/2)\r\n\r\nДар двух уровней."
                                    << ekPowerConcrete;
}

void TestBrowsing::descriptionText()
{
    QFETCH(TCategory, category);
    QFETCH(QString, entry);
    QFETCH(QString, description);
    QFETCH(TEntryKind, kind);
    SheetFixture f;
    f.select(category, entry);
    QCOMPARE(f.s().Panel.Description, description);
    QCOMPARE(f.s().SelectedKind, kind);
}

// The price and the text are found by name, not by row. Clicking row 4, the "Бег" priced 9,
// therefore shows the first "Бег" with price 1.
void TestBrowsing::duplicateNamesShowTheFirst()
{
    SheetFixture f;
    f.s().AttrClick(TCategory::Force);
    f.s().ListBox1Click(4);
    QCOMPARE(f.s().SelectedPrice, QStringLiteral("1"));
    QCOMPARE(f.s().Panel.Description, QStringLiteral("простой\r\n(цена: 1)\r\n\r\nБыстрый бег."));
}

// With no known kinds the click on the rituals is refused before the chooser opens. The message is
// the only prompt, and the catalogue, list and selection stay as they were.
void TestBrowsing::ritualsWithoutMagic()
{
    SheetFixture f;
    // "Грамота" is selected first, so the checks below can show that row 1 survived the refusal.
    f.select(TCategory::Education, QStringLiteral("Грамота"));
    f.prompter.expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с магией"),
                             MsgButtons::Ok);
    f.s().AttrClick(TCategory::Rituals);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(QStringLiteral("Education.txt")));
    QCOMPARE(f.s().Panel.Items, QStringList({QStringLiteral("Магия"), QStringLiteral("Грамота")}));
    QCOMPARE(f.s().Panel.Selected, 1);
    QVERIFY(f.s().Panel.OkEnabled);
}

void TestBrowsing::ritualsOfUnknownKind_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("another kind") << "Вода";
    // An empty item (a MagicList line without '#') is contained in no name.
    QTest::newRow("empty kind") << "";
}

// The kind is checked after the choice, so here the chooser comes first and the refusal second.
// The Features list and its selected entry must survive both.
void TestBrowsing::ritualsOfUnknownKind()
{
    QFETCH(QString, chosen);
    SheetFixture f;
    // Set directly, which skips buying "Магия" and leaves the balance and the tables untouched.
    f.sheet().KnownMagicKinds = QStringLiteral("Огонь");
    f.select(TCategory::Features, QStringLiteral("Талант"));
    f.prompter.expectMagicKind(kAllKinds, chosen)
        .expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с этим видом магии."),
                       MsgButtons::Ok);
    f.s().AttrClick(TCategory::Rituals);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(QStringLiteral("Features.txt")));
    // Row 3 is "Талант", selected before the click.
    QCOMPARE(f.s().Panel.Selected, 3);
    QVERIFY(f.s().Panel.OkEnabled);
}

// Cancelling the chooser is no error: no message follows, and the Force list with its five entries
// stays open.
void TestBrowsing::ritualsChooserCancelled()
{
    SheetFixture f;
    f.sheet().KnownMagicKinds = QStringLiteral("Огонь");
    f.s().AttrClick(TCategory::Force);
    // nullopt stands for the cancelled chooser, unlike an empty string, which is a choice of an
    // empty kind.
    f.prompter.expectMagicKind(kAllKinds, std::nullopt);
    f.s().AttrClick(TCategory::Rituals);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(QStringLiteral("Force.txt")));
    QCOMPARE(f.s().Panel.Items.size(), 5);
}

void TestBrowsing::ritualsOfKnownKind_data()
{
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("items");
    // The chosen kind is second in the known list, so the check can't be looking at the first name
    // alone.
    QTest::newRow("known kind") << "Вода,Огонь"
                                << "Огонь"
                                << "FireRituals.txt"
                                << QStringList({QStringLiteral("Искра"), QStringLiteral("Пламя")});
    // The kinds are told apart by a substring test: a part of a known name counts as known.
    QTest::newRow("part of a known kind")
        << "Огонь недр"
        << "Огонь"
        << "FireRituals.txt" << QStringList({QStringLiteral("Искра"), QStringLiteral("Пламя")});
    // A catalogue without entries still becomes the current one, with an empty list and no
    // message.
    QTest::newRow("empty catalogue") << "Пустота"
                                     << "Пустота"
                                     << "VoidRituals.txt" << QStringList();
}

// Once the kind is accepted, the file that MagicList.txt names for it becomes the current
// catalogue, and the panel behaves as for features: units fixed at 1 and no OK before a selection.
void TestBrowsing::ritualsOfKnownKind()
{
    QFETCH(QString, known);
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QFETCH(QStringList, items);
    SheetFixture f;
    f.sheet().KnownMagicKinds = known;
    f.prompter.expectMagicKind(kAllKinds, chosen);
    f.s().AttrClick(TCategory::Rituals);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(file));
    QCOMPARE(f.s().Panel.Items, items);
    QVERIFY(!f.s().Panel.UnitsEnabled);
    QVERIFY(!f.s().Panel.OkEnabled);
    // The empty catalogue has no row to click. Row 1 of the other lists is "Пламя", priced 3.
    if (!items.isEmpty()) {
        f.s().ListBox1Click(1);
        QCOMPARE(f.s().Panel.Units, QStringLiteral("1"));
        QCOMPARE(f.s().SelectedPrice, QStringLiteral("3"));
    }
}

// Opening a missing catalogue fails partway. The current catalogue already names the missing file
// and the list is cleared, but the state of the units field isn't touched.
void TestBrowsing::missingCatalogue()
{
    SheetFixture f;
    // Fills the panel first, so the checks below prove that the old list, text and buttons were
    // cleared.
    f.select(TCategory::Force, QStringLiteral("Бег"));
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("File not found"), MsgButtons::Ok);
    // The failure leaves AttrClick as an exception. runGuarded catches it, shows its text through
    // the prompter and returns false.
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().AttrClick(TCategory::Thinking); }));
    VERIFY_PROMPTS(f);
    QCOMPARE(f.s().CurrentCatalogue, f.dir.attributes(QStringLiteral("Thinking.txt")));
    QVERIFY(f.s().Panel.Items.isEmpty());
    QVERIFY(f.s().Panel.Description.isEmpty());
    QVERIFY(!f.s().Panel.OkEnabled);
    QVERIFY(!f.s().Panel.SpinEnabled);

    // The units field keeps the state of the catalogue shown before.
    f.s().AttrClick(TCategory::Features);
    QVERIFY(!f.s().Panel.UnitsEnabled);
    // The expectation is queued again because VERIFY_PROMPTS has reset the script.
    f.prompter.expectMessage(MsgType::Error, QStringLiteral("File not found"), MsgButtons::Ok);
    QVERIFY(!runGuarded(f.prompter, [&] { f.s().AttrClick(TCategory::Thinking); }));
    VERIFY_PROMPTS(f);
    QVERIFY(!f.s().Panel.UnitsEnabled);
}

// The table is decided by the file name alone, with or without a directory. The comparison is
// exact, so "force.txt" isn't Force; a name that matches no category counts as a rituals
// catalogue.
void TestBrowsing::tableOfCatalogue_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TCategory>("table");
    QTest::newRow("Force") << "/a/Attributes/Force.txt" << TCategory::Force;
    QTest::newRow("Endurance") << "Endurance.txt" << TCategory::Endurance;
    QTest::newRow("Dexterity") << "/a/Dexterity.txt" << TCategory::Dexterity;
    QTest::newRow("Thinking") << "/a/Thinking.txt" << TCategory::Thinking;
    QTest::newRow("Education") << "/a/Education.txt" << TCategory::Education;
    QTest::newRow("Reliance") << "/a/Reliance.txt" << TCategory::Reliance;
    QTest::newRow("GoodLuck") << "/a/GoodLuck.txt" << TCategory::GoodLuck;
    QTest::newRow("Features") << "/a/Features.txt" << TCategory::Features;
    QTest::newRow("rituals") << "/a/FireRituals.txt" << TCategory::Rituals;
    QTest::newRow("other case") << "/a/force.txt" << TCategory::Rituals;
    QTest::newRow("any other name") << "/a/Other.txt" << TCategory::Rituals;
}

void TestBrowsing::tableOfCatalogue()
{
    QFETCH(QString, path);
    QFETCH(TCategory, table);
    // The function is static and opens no file, so neither a fixture nor existing paths are
    // needed.
    QCOMPARE(TSheetSession::TableOfCatalogue(path), table);
}

// Each row is one way to leave an entry that has units charged but not bought. Clicking the same
// entry again counts as leaving too.
void TestBrowsing::pendingUnitsReturnOnMove_data()
{
    QTest::addColumn<MoveAway>("move");
    QTest::newRow("another entry") << MoveAway([](SheetFixture &f) { f.s().ListBox1Click(0); });
    QTest::newRow("the same entry again") << MoveAway([](SheetFixture &f) { f.s().ListBox1Click(1); });
    QTest::newRow("another category")
        << MoveAway([](SheetFixture &f) { f.s().AttrClick(TCategory::Education); });
    // Only this move opens a prompt, so it queues the expectation itself; queued in the shared
    // test, it would stay unmet in the other rows.
    QTest::newRow("rituals opened") << MoveAway([](SheetFixture &f) {
        f.prompter.expectMagicKind(kAllKinds, QStringLiteral("Огонь"));
        f.s().AttrClick(TCategory::Rituals);
    });
    // The value compared is the number of magic kinds, five in the test list, not a number of
    // points.
    QTest::newRow("catalogue editor")
        << MoveAway([](SheetFixture &f) { QCOMPARE(f.s().beforeCatalogueEditor(), 5); });
}

// Units are charged to Points at once, while PointsShown changes only when a purchase is settled.
// Leaving the entry must give back exactly what was charged and set the units to 0.
void TestBrowsing::pendingUnitsReturnOnMove()
{
    QFETCH(MoveAway, move);
    SheetFixture f;
    // Needed by the row that opens the rituals, which would be refused without a known kind.
    f.sheet().KnownMagicKinds = QStringLiteral("Огонь");
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.unitsUp(3);
    // Three units of price 2 cost 6, so 100 becomes 94 while the shown balance stays at 100.
    QCOMPARE(f.sheet().Points, 94);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
    move(f);
    // A failed QCOMPARE inside the lambda returns from the lambda only, so the test has to stop
    // here by itself.
    if (QTest::currentTestFailed())
        return;
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 100);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("100"));
    QCOMPARE(f.s().Panel.Units, QStringLiteral("0"));
    // A second move returns nothing more.
    f.s().beforeCatalogueEditor();
    QCOMPARE(f.sheet().Points, 100);
}

// In gmCountBonus buying adds points instead of taking them: two units of price 2 turn 10 into 14.
// The return must use the opposite sign and give 10; a return that always added would give 18.
void TestBrowsing::pendingUnitsReturnWithModeSign()
{
    SheetFixture f;
    f.s().SetModeWithPoints(gmCountBonus, 10);
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.unitsUp(2);
    QCOMPARE(f.sheet().Points, 14);
    f.s().ListBox1Click(0);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 10);
    QCOMPARE(f.sheet().PointsShown, QStringLiteral("10"));
}

// A refused click isn't a move. The units stay charged, 100 - 2 * 2 = 96, and the entry can still
// be bought or changed.
void TestBrowsing::refusedRitualsClickKeepsPendingUnits()
{
    SheetFixture f;
    f.select(TCategory::Force, QStringLiteral("Борьба"));
    f.unitsUp(2);
    f.prompter.expectMessage(MsgType::Confirm, QStringLiteral("Ваш персонаж не знаком с магией"),
                             MsgButtons::Ok);
    f.s().AttrClick(TCategory::Rituals);
    VERIFY_PROMPTS(f);
    QCOMPARE(f.sheet().Points, 96);
    QCOMPARE(f.s().Panel.Units, QStringLiteral("2"));
    QVERIFY(f.s().Panel.SpinEnabled);
}

// beforeCatalogueEditor empties the panel and returns the number of magic kinds.
// afterCatalogueEditor takes the count before and the count after, and reads MagicList.txt again
// only if they differ.
void TestBrowsing::catalogueEditorCountsKinds()
{
    SheetFixture f;
    f.select(TCategory::Features, QStringLiteral("Талант"));
    QCOMPARE(f.s().beforeCatalogueEditor(), 5);
    QVERIFY(f.s().Panel.Items.isEmpty());
    QVERIFY(f.s().Panel.Description.isEmpty());
    QCOMPARE(f.s().Panel.Units, QStringLiteral("0"));
    QVERIFY(!f.s().Panel.UnitsEnabled && !f.s().Panel.SpinEnabled && !f.s().Panel.OkEnabled);

    // The file changes before either call, so the kinds in memory show whether it was read again.
    writeLines1251(f.dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt"), QStringLiteral("Лед#IceRituals.txt")});
    // Equal counts keep the old kinds, although the file now holds other ones.
    f.s().afterCatalogueEditor(5, 5);
    QCOMPARE(f.s().MagicKinds, kAllKinds);
    // The counts only trigger the reading. The new value comes from the file, which has two kinds
    // and not six.
    f.s().afterCatalogueEditor(5, 6);
    QCOMPARE(f.s().MagicKinds, QStringLiteral("Огонь,Лед"));

    f.s().MagicKinds.clear();
    // An empty list of kinds counts as 1, not 0, so this count can't tell no kinds from a single
    // one.
    QCOMPARE(f.s().beforeCatalogueEditor(), 1);
    VERIFY_PROMPTS(f);
}

// Provides a main() with a core application only, so the tests need no display. The .moc include
// below is required because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestBrowsing)
#include "tst_browsing.moc"
