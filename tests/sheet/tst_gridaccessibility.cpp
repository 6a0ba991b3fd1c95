// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The sheet grids as a screen reader reads them: tables of cells, their names and columns, the
// selected row, and the events for rows that come and go and a row that becomes current.
#include "app/tmainform.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

Q_DECLARE_METATYPE(TSheetRow)

namespace {

const QString kPsychicGone = QStringLiteral(
    "Учтите, без особенности \"Экстрасенс\" ваш персонаж\n\rНЕ СМОЖЕТ использовать навыки биоэнергетики, "
    "телепатии, ясновидения,\n\rпиро-, теле- и электрокинеза в игре");

// What reached the screen reader's side, for the grids only: "Focus SGrid2 1,0",
// "Selection SGrid2 1,0", "SelectionWithin SGrid2", "RowsRemoved SGrid2 1-1", "ModelReset SGrid9",
// and for each cell "Created SGrid2 2,0", "Destroyed SGrid2 1,1" or "Renamed SGrid2 1,1".
QStringList g_events;

QString gridOf(QAccessibleInterface *iface)
{
    if (iface && iface->tableCellInterface())
        iface = iface->tableCellInterface()->table();
    return iface && qobject_cast<SheetGrid *>(iface->object()) ? iface->object()->objectName() : QString();
}

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    QString grid = gridOf(iface);
    // The entry list's changes too, for what filling it costs a screen reader.
    if (grid.isEmpty() && event->type() == QAccessible::TableModelChanged && event->object() &&
        event->object()->objectName() == QLatin1String("ListBox1"))
        grid = event->object()->objectName();
    if (grid.isEmpty())
        return;
    switch (event->type()) {
    case QAccessible::TableModelChanged: {
        auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
        static const char *const kinds[] = {"ModelReset",      "DataChanged", "RowsInserted",
                                            "ColumnsInserted", "RowsRemoved", "ColumnsRemoved"};
        QString line = QString::fromLatin1(kinds[change->modelChangeType()]) + QLatin1Char(' ') + grid;
        if (change->modelChangeType() != QAccessibleTableModelChangeEvent::ModelReset)
            line += QStringLiteral(" %1-%2").arg(change->firstRow()).arg(change->lastRow());
        g_events << line;
        break;
    }
    case QAccessible::Focus:
    case QAccessible::Selection:
    case QAccessible::SelectionWithin:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::NameChanged: {
        static const std::pair<QAccessible::Event, const char *> kinds[] = {
            {QAccessible::Focus, "Focus"},
            {QAccessible::Selection, "Selection"},
            {QAccessible::SelectionWithin, "SelectionWithin"},
            {QAccessible::ObjectCreated, "Created"},
            {QAccessible::ObjectDestroyed, "Destroyed"},
            {QAccessible::NameChanged, "Renamed"}};
        const char *kind = "";
        for (const auto &[type, name] : kinds)
            if (type == event->type())
                kind = name;
        QString line = QString::fromLatin1(kind) + QLatin1Char(' ') + grid;
        if (QAccessibleTableCellInterface *cell = iface->tableCellInterface())
            line += QStringLiteral(" %1,%2").arg(cell->rowIndex()).arg(cell->columnIndex());
        g_events << line;
        break;
    }
    default:
        break;
    }
}

void writeCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes("AllPlayers.txt"), {"Ivan#Ivan.txt"});
    writeLines1251(dir.attributes("MagicList.txt"), {"Огонь#FireRituals.txt"});
    writeLines1251(dir.attributes("Force.txt"),
                   {"#Бег*простой$1", "Быстрый бег.", "#Борьба*сложный$2", "Борьба без оружия."});
    writeLines1251(dir.attributes("Features.txt"), {"#Экстрасенс*особенность$4", "Психические силы."});
    writeLines1251(dir.attributes("FireRituals.txt"), {"#Искра*ритуал$2", "Маленький огонь."});
}

// The cell texts of a table, row by row, cells joined by '|'.
QStringList tableTexts(QAccessibleTableInterface *table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->cellAt(r, c)->text(QAccessible::Name);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestGridAccessibility : public QObject, protected MainWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gridsAreNamedTables_data();
    void gridsAreNamedTables();
    void boughtRowsReadAsCells();
    void selectedRowFollowsTheGrid();
    void deleteShowsAtOnce();
    void rowChangesAreAnnounced_data();
    void rowChangesAreAnnounced();
    void focusGoesToTheCurrentCell();
    void shownPriceColumnJoinsTheTable();
    void entryListFillsInOneChange();

private:
    SheetGrid *grid(const char *name) const { return get<SheetGrid>(name); }
    static QAccessibleTableInterface *tableOf(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->tableInterface() : nullptr;
    }
    void setRows(TCategory c, const QVector<TSheetRow> &rows)
    {
        m_form->session().Sheet.table(c).Rows = rows;
        m_form->refresh();
    }
};

void TestGridAccessibility::initTestCase()
{
    // As a screen reader's bridge does on connecting: from here on the program sends its events.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(recordEvent);
}

void TestGridAccessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
}

void TestGridAccessibility::init()
{
    openWindow(writeCatalogues);
    QVERIFY(showWindow());
    g_events.clear();
}

void TestGridAccessibility::cleanup()
{
    closeWindow();
}

void TestGridAccessibility::gridsAreNamedTables_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("columns");
    const QStringList skill = {QStringLiteral("Навык"), QStringLiteral("Количество единиц")};
    QTest::newRow("Force") << QStringLiteral("SGrid2") << QStringLiteral("Сила") << skill;
    QTest::newRow("Endurance") << QStringLiteral("SGrid3") << QStringLiteral("Выносливость") << skill;
    QTest::newRow("Dexterity") << QStringLiteral("SGrid4") << QStringLiteral("Ловкость") << skill;
    QTest::newRow("Thinking") << QStringLiteral("SGrid5") << QStringLiteral("Мышление") << skill;
    QTest::newRow("Education") << QStringLiteral("SGrid6") << QStringLiteral("Образование") << skill;
    QTest::newRow("Reliance") << QStringLiteral("SGrid7") << QStringLiteral("Уверенность") << skill;
    QTest::newRow("GoodLuck") << QStringLiteral("SGrid8") << QStringLiteral("Везение") << skill;
    QTest::newRow("Features") << QStringLiteral("SGrid9") << QStringLiteral("Особенности")
                              << QStringList{QStringLiteral("Особенность")};
    QTest::newRow("Rituals") << QStringLiteral("SGrid10") << QStringLiteral("Ритуалы")
                             << QStringList{QStringLiteral("Ритуал")};
}

void TestGridAccessibility::gridsAreNamedTables()
{
    QFETCH(QString, grid);
    QFETCH(QString, name);
    QFETCH(QStringList, columns);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this->grid(qPrintable(grid)));
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    // The price column stays out of sight for the ear as for the eye.
    QStringList descriptions;
    for (int c = 0; c < table->columnCount(); ++c)
        descriptions << table->columnDescription(c);
    QCOMPARE(descriptions, columns);
    // An empty table is one blank row on the screen and no row at all to a screen reader.
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(iface->childCount(), 0);
    QVERIFY(table->selectedRows().isEmpty());
    QVERIFY(!table->cellAt(0, 0));
    // The interface is the one Qt keeps, not a new one per question.
    QCOMPARE(QAccessible::queryAccessibleInterface(this->grid(qPrintable(grid))), iface);
}

void TestGridAccessibility::boughtRowsReadAsCells()
{
    // Two skills bought through the window: the label, the entry, the units, OK.
    const auto buy = [this](const QString &entry, int units) {
        QTest::mouseClick(m_form->findChild<QLabel *>(QStringLiteral("Force")), Qt::LeftButton);
        auto *list = m_form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        QListWidgetItem *item = list->findItems(entry, Qt::MatchExactly).value(0);
        QVERIFY(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        for (int i = 0; i < units; ++i)
            QTest::mouseClick(m_form->findChild<SpinButton *>(QStringLiteral("sbUnits"))->upButton(),
                              Qt::LeftButton);
        QTest::mouseClick(m_form->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    };
    buy(QStringLiteral("Бег"), 3);
    buy(QStringLiteral("Борьба"), 1);
    QVERIFY(promptsDone());
    QCOMPARE(grid("SGrid2")->rowCount(), 2);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid("SGrid2"));
    QAccessibleTableInterface *table = iface->tableInterface();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    // Names and units; Борьба's price of 2 is nowhere.
    QCOMPARE(tableTexts(table), (QStringList{QStringLiteral("Бег|3"), QStringLiteral("Борьба|1")}));
    QCOMPARE(iface->childCount(), 4);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        QVERIFY(child && child->isValid());
        QCOMPARE(child->role(), QAccessible::Cell);
        QCOMPARE(child->parent(), iface);
        QCOMPARE(iface->indexOfChild(child), i);
        QAccessibleTableCellInterface *cell = child->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), i / 2);
        QCOMPARE(cell->columnIndex(), i % 2);
        QCOMPARE(cell->table(), iface);
        QCOMPARE(child, table->cellAt(i / 2, i % 2));
        // A cell is found where it is drawn.
        QCOMPARE(iface->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Description), QStringLiteral("Количество единиц"));
    QVERIFY(!table->cellAt(2, 0));
    QVERIFY(!table->cellAt(0, 2));
}

void TestGridAccessibility::selectedRowFollowsTheGrid()
{
    setRows(TCategory::Force, {{"1", "Бег", "3"}, {"2", "Борьба", "1"}, {"1", "Плавание", "2"}});
    SheetGrid *g = grid("SGrid2");
    QAccessibleTableInterface *table = tableOf(g);
    // Before the user picks one, the keys act on the first row: that is the selected one, drawn
    // highlighted or not.
    QVERIFY(!g->isRowHighlighted(0));
    QCOMPARE(table->selectedRows(), QList<int>{0});
    QCOMPARE(table->selectedCellCount(), 2);
    QVERIFY(table->cellAt(0, 1)->state().selected);
    g->setFocus();
    QCoreApplication::processEvents();
    g_events.clear();

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
    QCoreApplication::processEvents();
    QCOMPARE(table->selectedRows(), QList<int>{1});
    QCOMPARE(table->selectedRowCount(), 1);
    QVERIFY(table->isRowSelected(1) && !table->isRowSelected(0));
    QVERIFY(table->cellAt(1, 0)->tableCellInterface()->isSelected());
    QVERIFY(table->cellAt(1, 1)->state().selected);
    QVERIFY(!table->cellAt(0, 0)->state().selected);
    QStringList selected;
    for (QAccessibleInterface *cell : table->selectedCells())
        selected << cell->text(QAccessible::Name);
    QCOMPARE(selected, (QStringList{QStringLiteral("Борьба"), QStringLiteral("1")}));
    QCOMPARE(g_events, (QStringList{"Selection SGrid2 1,0", "Focus SGrid2 1,0"}));

    // A screen reader choosing a row moves the row the keys act on, as a click does.
    QVERIFY(table->selectRow(2));
    QCOMPARE(g->selectedRow(), 2);
    QCOMPARE(table->selectedRows(), QList<int>{2});
    QVERIFY(!table->selectRow(3));
    QVERIFY(!table->unselectRow(2));
    QCOMPARE(table->selectedRows(), QList<int>{2});
}

void TestGridAccessibility::deleteShowsAtOnce()
{
    setRows(TCategory::Features, {{"4", "Экстрасенс", ""}, {"2", "Сила духа", ""}});
    SheetGrid *g = grid("SGrid9");
    QAccessibleTableInterface *table = tableOf(g);
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Сила духа"));
    const QAccessible::Id second = QAccessible::uniqueId(table->cellAt(1, 0));
    g->setFocus();
    g->setCurrentCell(0, 1);
    QCoreApplication::processEvents();
    g_events.clear();

    m_prompter.expectMessage(MsgType::Information, kPsychicGone, MsgButtons::Ok);
    QTest::keyClick(g, Qt::Key_Delete);
    QVERIFY(promptsDone());
    // Read at once, without waiting for anything: the row is gone and the next one moved up.
    QCOMPARE(tableTexts(table), QStringList{QStringLiteral("Сила духа")});
    QCOMPARE(QAccessible::queryAccessibleInterface(g)->childCount(), 1);
    QVERIFY(table->cellAt(0, 0)->isValid());
    QVERIFY(!table->cellAt(1, 0));
    // The cell that stood for the old second row is gone with it, not left to read another row.
    QVERIFY(!QAccessible::accessibleInterface(second));
    // The row the keys act on is another one now, and still highlighted.
    QCOMPARE(g_events, (QStringList{"Destroyed SGrid9 0,0", "RowsRemoved SGrid9 0-0", "Selection SGrid9 0,0",
                                    "Focus SGrid9 0,0"}));

    // The last row: the table is empty, and the highlight went with the row.
    g_events.clear();
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(table->selectedRows().isEmpty());
    QCOMPARE(g_events,
             (QStringList{"Destroyed SGrid9 0,0", "RowsRemoved SGrid9 0-0", "SelectionWithin SGrid9"}));
}

void TestGridAccessibility::rowChangesAreAnnounced_data()
{
    QTest::addColumn<QVector<TSheetRow>>("before");
    QTest::addColumn<QVector<TSheetRow>>("after");
    QTest::addColumn<QStringList>("events");
    const TSheetRow run{"1", "Бег", "3"}, fight{"2", "Борьба", "1"}, swim{"1", "Плавание", "2"};
    const QVector<TSheetRow> empty{TSheetRow{}};
    // Each cell that comes, goes or changes is told of too: the desktop bridge passes those on
    // where it drops a table's change of rows.
    QTest::newRow("first purchase") << empty << QVector<TSheetRow>{run}
                                    << QStringList{"RowsInserted SGrid2 0-0", "Created SGrid2 0,0",
                                                   "Created SGrid2 0,1", "Selection SGrid2 0,0"};
    QTest::newRow("purchase appended")
        << QVector<TSheetRow>{run, fight} << QVector<TSheetRow>{run, fight, swim}
        << QStringList{"RowsInserted SGrid2 2-2", "Created SGrid2 2,0", "Created SGrid2 2,1"};
    QTest::newRow("middle row removed")
        << QVector<TSheetRow>{run, fight, swim} << QVector<TSheetRow>{run, swim}
        << QStringList{"Destroyed SGrid2 1,0", "Destroyed SGrid2 1,1", "RowsRemoved SGrid2 1-1"};
    QTest::newRow("only row removed") << QVector<TSheetRow>{run} << empty
                                      << QStringList{"Destroyed SGrid2 0,0", "Destroyed SGrid2 0,1",
                                                     "RowsRemoved SGrid2 0-0", "SelectionWithin SGrid2"};
    QTest::newRow("units changed") << QVector<TSheetRow>{run, fight}
                                   << QVector<TSheetRow>{run, {"2", "Борьба", "4"}}
                                   << QStringList{"DataChanged SGrid2 1-1", "Renamed SGrid2 1,0",
                                                  "Renamed SGrid2 1,1"};
    QTest::newRow("another character")
        << QVector<TSheetRow>{run, fight} << QVector<TSheetRow>{swim}
        << QStringList{"Destroyed SGrid2 0,0", "Destroyed SGrid2 0,1", "Destroyed SGrid2 1,0",
                       "Destroyed SGrid2 1,1", "ModelReset SGrid2",    "Created SGrid2 0,0",
                       "Created SGrid2 0,1",   "Selection SGrid2 0,0"};
    QTest::newRow("sheet cleared") << QVector<TSheetRow>{run, fight} << empty
                                   << QStringList{"Destroyed SGrid2 0,0", "Destroyed SGrid2 0,1",
                                                  "Destroyed SGrid2 1,0", "Destroyed SGrid2 1,1",
                                                  "ModelReset SGrid2",    "SelectionWithin SGrid2"};
    QTest::newRow("nothing changed") << QVector<TSheetRow>{run} << QVector<TSheetRow>{run} << QStringList{};
}

void TestGridAccessibility::rowChangesAreAnnounced()
{
    QFETCH(QVector<TSheetRow>, before);
    QFETCH(QVector<TSheetRow>, after);
    QFETCH(QStringList, events);
    setRows(TCategory::Force, before);
    QAccessibleTableInterface *table = tableOf(grid("SGrid2"));
    // A screen reader that has read every cell holds them all.
    tableTexts(table);
    g_events.clear();
    setRows(TCategory::Force, after);
    QCOMPARE(g_events, events);
    TSheetTable shown;
    shown.Rows = after;
    QCOMPARE(table->rowCount(), shown.isEmpty() ? 0 : int(after.size()));
    QStringList expected;
    for (int r = 0; r < table->rowCount(); ++r)
        expected << after.at(r).Name + QLatin1Char('|') + after.at(r).Units;
    QCOMPARE(tableTexts(table), expected);
}

void TestGridAccessibility::focusGoesToTheCurrentCell()
{
    setRows(TCategory::Force, {{"1", "Бег", "3"}, {"2", "Борьба", "1"}});
    SheetGrid *g = grid("SGrid2");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(g);
    QVERIFY(!iface->focusChild());
    g->setFocus();
    QTRY_COMPARE(g_events.value(g_events.size() - 1), QStringLiteral("Focus SGrid2 0,0"));
    QAccessibleInterface *focused = iface->focusChild();
    QCOMPARE(focused, iface->tableInterface()->cellAt(0, 0));
    QVERIFY(focused->state().focused);
    QVERIFY(!iface->tableInterface()->cellAt(0, 1)->state().focused);

    g_events.clear();
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g_events, (QStringList{"Selection SGrid2 1,0", "Focus SGrid2 1,0"}));
    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(1, 0));
}

void TestGridAccessibility::shownPriceColumnJoinsTheTable()
{
    setRows(TCategory::Force, {{"1", "Бег", "3"}, {"2", "Борьба", "1"}});
    SheetGrid *g = grid("SGrid2");
    QAccessibleTableInterface *table = tableOf(g);
    QCOMPARE(tableTexts(table), (QStringList{QStringLiteral("Бег|3"), QStringLiteral("Борьба|1")}));
    g_events.clear();

    g->setColumnHidden(0, false);
    QCOMPARE(g_events, QStringList{"ModelReset SGrid2"});
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Цена за единицу"));
    QCOMPARE(tableTexts(table), (QStringList{QStringLiteral("1|Бег|3"), QStringLiteral("2|Борьба|1")}));

    g->setColumnHidden(0, true);
    QCOMPARE(tableTexts(table), (QStringList{QStringLiteral("Бег|3"), QStringLiteral("Борьба|1")}));
}

void TestGridAccessibility::entryListFillsInOneChange()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("#Навык%1*простой$1").arg(i) << QStringLiteral("Описание.");
    writeLines1251(m_dir->attributes("Force.txt"), lines);
    auto *list = m_form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    QAccessible::queryAccessibleInterface(list);
    QTest::mouseClick(m_form->findChild<QLabel *>(QStringLiteral("Features")), Qt::LeftButton);
    g_events.clear();

    QTest::mouseClick(m_form->findChild<QLabel *>(QStringLiteral("Force")), Qt::LeftButton);
    QCOMPARE(list->count(), 200);
    // Not one insertion and one change of height per entry.
    QCOMPARE(g_events, (QStringList{"ModelReset ListBox1", "RowsInserted ListBox1 0-199"}));
    // Every entry keeps its one line of the list's height.
    for (int i : {0, 1, 7}) {
        const QRect r = list->visualItemRect(list->item(i));
        QCOMPARE(r.top(), 13 * i);
        QCOMPARE(r.height(), 13);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->tableInterface()->rowCount(), 200);
}

QTEST_MAIN(TestGridAccessibility)
#include "tst_gridaccessibility.moc"
