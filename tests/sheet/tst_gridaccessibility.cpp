// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The sheet grids as a screen reader reads them: tables of cells under their column headers, the
// current cell and the row it moves to, the rows that come and go, and the row menu.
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
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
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
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Ivan#Ivan.txt")});
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег."),
                    QStringLiteral("#Борьба*сложный$2"), QStringLiteral("Борьба без оружия.")});
    writeLines1251(dir.attributes(QStringLiteral("Features.txt")),
                   {QStringLiteral("#Экстрасенс*особенность$4"), QStringLiteral("Психические силы.")});
    writeLines1251(dir.attributes(QStringLiteral("FireRituals.txt")),
                   {QStringLiteral("#Искра*ритуал$2"), QStringLiteral("Маленький огонь.")});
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

// The column headers Qt gives for a cell, as texts. Qt makes them anew for each question and
// leaves them to the caller, so they are registered here to be freed.
QStringList headerTexts(QAccessibleInterface *cell)
{
    QStringList out;
    for (QAccessibleInterface *header : cell->tableCellInterface()->columnHeaderCells()) {
        out << header->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return out;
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
    void deleteKeepsTheFocusOnTheRow();
    void emptyTablesReadAsEmpty();
    void rowChangesAreAnnounced_data();
    void rowChangesAreAnnounced();
    void focusGoesToTheCurrentCell();
    void onlyTheFocusedGridHasAFocusedCell();
    void rowMenuChangesAndDeletes_data();
    void rowMenuChangesAndDeletes();
    void rowActionsServeKeysAndMenu_data();
    void rowActionsServeKeysAndMenu();
    void keysInTheOpenMenuLeaveTheRows();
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
    // The price column stays out of sight for the ear as for the eye; the others have headers.
    QStringList descriptions;
    for (int c = 0; c < table->columnCount(); ++c)
        descriptions << table->columnDescription(c);
    QCOMPARE(descriptions, columns);
    // An empty table is its one blank row, with nothing selected; the ear hears it as empty.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(tableTexts(table),
             QStringList{QStringLiteral("пусто") + QString(columns.size() - 1, QLatin1Char('|'))});
    QVERIFY(table->selectedRows().isEmpty());
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << headerTexts(table->cellAt(0, c));
    QCOMPARE(headers, columns);
    // The interface is the one Qt keeps, not a new one per question.
    QCOMPARE(QAccessible::queryAccessibleInterface(this->grid(qPrintable(grid))), iface);
}

void TestGridAccessibility::boughtRowsReadAsCells()
{
    // Two skills bought through the window: the label, the entry, the units, OK.
    const auto buy = [this](const QString &entry, int units) {
        QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Force")), Qt::LeftButton);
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
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *child = table->cellAt(i / 2, i % 2);
        QVERIFY(child && child->isValid());
        QCOMPARE(child->role(), QAccessible::Cell);
        QCOMPARE(child->parent(), iface);
        QCOMPARE(iface->child(iface->indexOfChild(child)), child);
        QAccessibleTableCellInterface *cell = child->tableCellInterface();
        QCOMPARE(cell->rowIndex(), i / 2);
        QCOMPARE(cell->columnIndex(), i % 2);
        QCOMPARE(cell->table(), iface);
        // A cell is found where it is drawn.
        QCOMPARE(iface->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    QCOMPARE(headerTexts(table->cellAt(1, 1)), QStringList{QStringLiteral("Количество единиц")});
    QVERIFY(!table->cellAt(2, 0));
    QVERIFY(!table->cellAt(0, 2));
}

void TestGridAccessibility::selectedRowFollowsTheGrid()
{
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                               {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")},
                               {QStringLiteral("1"), QStringLiteral("Плавание"), QStringLiteral("2")}});
    SheetGrid *g = grid("SGrid2");
    QAccessibleTableInterface *table = tableOf(g);
    // Before the user picks one, the keys act on the first row, shown without a highlight.
    QVERIFY(!g->isRowHighlighted(0));
    QCOMPARE(g->selectedRow(), 0);
    QVERIFY(table->selectedRows().isEmpty());
    g->setFocus();
    QCoreApplication::processEvents();
    g_events.clear();

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
    QCoreApplication::processEvents();
    QCOMPARE(table->selectedRows(), QList<int>{1});
    QVERIFY(table->isRowSelected(1) && !table->isRowSelected(0));
    QVERIFY(table->cellAt(1, 1)->state().selected);
    QVERIFY(!table->cellAt(0, 0)->state().selected);
    QStringList selected;
    for (QAccessibleInterface *cell : table->selectedCells())
        selected << cell->text(QAccessible::Name);
    QCOMPARE(selected, (QStringList{QStringLiteral("Борьба"), QStringLiteral("1")}));
    QVERIFY(g_events.contains(QStringLiteral("Focus SGrid2 1,0")));

    // A screen reader choosing a row moves the row the keys act on, as a click does.
    QVERIFY(table->selectRow(2));
    QCOMPARE(g->selectedRow(), 2);
    QCOMPARE(table->selectedRows(), QList<int>{2});
    QVERIFY(!table->selectRow(3));
}

void TestGridAccessibility::emptyTablesReadAsEmpty()
{
    // A table emptied reads as a table never filled: its blank row is no entry at all.
    QAccessibleTableInterface *table = tableOf(grid("SGrid2"));
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("2")}});
    QCOMPARE(tableTexts(table), QStringList{QStringLiteral("Бег|2")});
    setRows(TCategory::Force, {{QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}});
    QCOMPARE(tableTexts(table), QStringList{QStringLiteral("пусто|")});
    // What the window shows is unchanged: a blank row.
    QCOMPARE(grid("SGrid2")->cellText(0, 1), QString());
}

void TestGridAccessibility::deleteKeepsTheFocusOnTheRow()
{
    setRows(TCategory::Features, {{QStringLiteral("4"), QStringLiteral("Экстрасенс"), QStringLiteral("")},
                                  {QStringLiteral("2"), QStringLiteral("Сила духа"), QStringLiteral("")}});
    SheetGrid *g = grid("SGrid9");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(g);
    QAccessibleTableInterface *table = iface->tableInterface();
    g->setFocus();
    g->setCurrentCell(0, 1);
    QCoreApplication::processEvents();
    g_events.clear();

    m_prompter.expectMessage(MsgType::Information, kPsychicGone, MsgButtons::Ok);
    QTest::keyClick(g, Qt::Key_Delete);
    QVERIFY(promptsDone());
    // Read at once: the row is gone, the next one moved up and has the focus, and it is read
    // with the balance the refund left.
    QCOMPARE(tableTexts(table), QStringList{QStringLiteral("Сила духа, Плюшки: 104")});
    QCOMPARE(iface->focusChild(), table->cellAt(0, 0));
    QVERIFY(!table->cellAt(1, 0));
    QVERIFY(g->isRowHighlighted(0));
    QCOMPARE(g_events.filter(QStringLiteral("Focus")).constLast(), QStringLiteral("Focus SGrid9 0,0"));

    // The last row: the table is its blank row, which keeps the focus, without a highlight,
    // and is read as empty with the balance.
    g_events.clear();
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(table->rowCount(), 1);
    QAccessibleInterface *focused = iface->focusChild();
    QVERIFY(focused && focused->isValid());
    QCOMPARE(focused, table->cellAt(0, 0));
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("пусто, Плюшки: 106"));
    QVERIFY(table->selectedRows().isEmpty());
    QVERIFY(g_events.contains(QStringLiteral("Focus SGrid9 0,0")));
    // The next move reads the cell alone again: the table is empty.
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("пусто"));
}

void TestGridAccessibility::rowChangesAreAnnounced_data()
{
    QTest::addColumn<QVector<TSheetRow>>("before");
    QTest::addColumn<QVector<TSheetRow>>("after");
    QTest::addColumn<QStringList>("events");
    const TSheetRow run{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
        fight{QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")},
        swim{QStringLiteral("1"), QStringLiteral("Плавание"), QStringLiteral("2")};
    const QVector<TSheetRow> empty{TSheetRow{}};
    // Only the rows that changed: a screen reader keeps the cells it has read of the others.
    // The blank row of an empty table goes and comes as a row of its own.
    QTest::newRow("first purchase") << empty << QVector<TSheetRow>{run}
                                    << QStringList{QStringLiteral("RowsRemoved SGrid2 0-0"),
                                                   QStringLiteral("RowsInserted SGrid2 0-0")};
    QTest::newRow("purchase appended")
        << QVector<TSheetRow>{run, fight} << QVector<TSheetRow>{run, fight, swim}
        << QStringList{QStringLiteral("RowsInserted SGrid2 2-2")};
    QTest::newRow("middle row removed")
        << QVector<TSheetRow>{run, fight, swim} << QVector<TSheetRow>{run, swim}
        << QStringList{QStringLiteral("RowsRemoved SGrid2 1-1")};
    QTest::newRow("only row removed")
        << QVector<TSheetRow>{run} << empty
        << QStringList{QStringLiteral("RowsRemoved SGrid2 0-0"), QStringLiteral("RowsInserted SGrid2 0-0")};
    QTest::newRow("units changed") << QVector<TSheetRow>{run, fight}
                                   << QVector<TSheetRow>{run,
                                                         {QStringLiteral("2"), QStringLiteral("Борьба"),
                                                          QStringLiteral("4")}}
                                   << QStringList{QStringLiteral("DataChanged SGrid2 1-1")};
    QTest::newRow("another character")
        << QVector<TSheetRow>{run, fight} << QVector<TSheetRow>{swim}
        << QStringList{QStringLiteral("RowsRemoved SGrid2 1-1"), QStringLiteral("DataChanged SGrid2 0-0")};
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
    QStringList changes;
    for (const QString &e : qAsConst(g_events))
        if (e.startsWith(QLatin1String("Rows")) || e.startsWith(QLatin1String("Data")) ||
            e.startsWith(QLatin1String("ModelReset")))
            changes << e;
    QCOMPARE(changes, events);
    QStringList expected;
    for (const TSheetRow &row : after)
        expected << row.Name + QLatin1Char('|') + row.Units;
    // The blank row of an emptied table reads as empty.
    if (after.first().Name.isEmpty())
        expected = QStringList{QStringLiteral("пусто|")};
    QCOMPARE(tableTexts(table), expected);
}

void TestGridAccessibility::focusGoesToTheCurrentCell()
{
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                               {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}});
    SheetGrid *g = grid("SGrid2");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(g);
    g->setFocus();
    QTRY_COMPARE(g_events.value(g_events.size() - 1), QStringLiteral("Focus SGrid2 0,0"));
    QAccessibleInterface *focused = iface->focusChild();
    QCOMPARE(focused, iface->tableInterface()->cellAt(0, 0));
    QVERIFY(focused->state().focused);
    QVERIFY(!iface->tableInterface()->cellAt(0, 1)->state().focused);

    g_events.clear();
    QTest::keyClick(g, Qt::Key_Down);
    QVERIFY(g_events.contains(QStringLiteral("Focus SGrid2 1,0")));
    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(1, 0));
    // Right reaches the units under their header, Left comes back; the row stays highlighted.
    g_events.clear();
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g_events, QStringList{QStringLiteral("Focus SGrid2 1,1")});
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), QStringLiteral("1"));
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(1, 1));
    QVERIFY(g->isRowHighlighted(1));
    // The row keys keep the column.
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(0, 1));
    QTest::keyClick(g, Qt::Key_Left);
    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(0, 0));
    QCOMPARE(g->selectedRow(), 0);
}

void TestGridAccessibility::onlyTheFocusedGridHasAFocusedCell()
{
    auto focusedCells = [this] {
        QStringList cells;
        for (SheetGrid *g : m_form->findChildren<SheetGrid *>()) {
            QAccessibleTableInterface *table = tableOf(g);
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (table->cellAt(r, c)->state().focused)
                        cells << QStringLiteral("%1 %2,%3").arg(g->objectName()).arg(r).arg(c);
        }
        return cells;
    };
    auto *year = get<QWidget>("SEYear");
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    QCOMPARE(focusedCells(), QStringList());
    // A loaded character or a cleared form puts new rows into grids the focus is not in: none
    // of them may take the focus from the box the keys are in, nor read as focused.
    g_events.clear();
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                               {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}});
    setRows(TCategory::Features, {{QStringLiteral("4"), QStringLiteral("Экстрасенс"), QStringLiteral("")}});
    QCoreApplication::processEvents();
    QCOMPARE(g_events.filter(QStringLiteral("Focus")), QStringList());
    QCOMPARE(focusedCells(), QStringList());
    QVERIFY(!QAccessible::queryAccessibleInterface(grid("SGrid2"))->focusChild());
    setRows(TCategory::Force, {TSheetRow{}});
    QCOMPARE(g_events.filter(QStringLiteral("Focus")), QStringList());
    QCOMPARE(focusedCells(), QStringList());

    // The focused grid's current cell is the one focused cell; it keeps the row the keys act on.
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                               {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}});
    SheetGrid *g = grid("SGrid2");
    g->setCurrentCell(1, 1);
    QCOMPARE(focusedCells(), QStringList());
    g->setFocus();
    QTRY_VERIFY(g_events.contains(QStringLiteral("Focus SGrid2 1,0")));
    QCOMPARE(focusedCells(), QStringList{QStringLiteral("SGrid2 1,0")});
    QVERIFY(g->isRowHighlighted(1));
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    QCOMPARE(focusedCells(), QStringList());
    QCOMPARE(g->selectedRow(), 1);
    QVERIFY(g->isRowHighlighted(1));
}

void TestGridAccessibility::rowMenuChangesAndDeletes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestGridAccessibility::rowMenuChangesAndDeletes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                               {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}});
    SheetGrid *g = grid("SGrid2");
    g->setFocus();
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *menu = g->findChild<QMenu *>(QStringLiteral("rowMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(iface->role(), QAccessible::PopupMenu);
    QStringList items;
    for (int i = 0; i < iface->childCount(); ++i) {
        QCOMPARE(iface->child(i)->role(), QAccessible::MenuItem);
        items << iface->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(items, (QStringList{QStringLiteral("Изменить значение"), QStringLiteral("Удалить")}));
    // Opened by a key, the menu starts on its first item.
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());

    // «Изменить значение» asks as Insert does.
    m_prompter.expectQuery(QStringLiteral("Новое значение"), QStringLiteral("Введите новое значение навыка"),
                           QStringLiteral("1"), QStringLiteral("3"));
    menu->actions().at(0)->trigger();
    QVERIFY(promptsDone());
    QCOMPARE(g->cellText(1, 2), QStringLiteral("3"));
    QCOMPARE(m_form->session().Sheet.Points, 96);
    // F2 as well, the menu closed as its item closes it.
    menu->hide();
    m_prompter.expectQuery(QStringLiteral("Новое значение"), QStringLiteral("Введите новое значение навыка"),
                           QStringLiteral("3"), QStringLiteral("2"));
    QTest::keyClick(g, Qt::Key_F2);
    QVERIFY(promptsDone());
    QCOMPARE(g->cellText(1, 2), QStringLiteral("2"));

    // «Удалить» deletes the row as Delete does.
    menu->hide();
    menu->actions().at(1)->trigger();
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->cellText(0, 1), QStringLiteral("Бег"));

    // A right click on a row makes it current and opens the menu there; a table without
    // units offers only the deletion, an empty one no menu at all.
    SheetGrid *features = grid("SGrid9");
    setRows(TCategory::Features, {{QStringLiteral("2"), QStringLiteral("Сила духа"), QStringLiteral("")}});
    QTest::mouseClick(features->viewport(), Qt::RightButton, {},
                      features->visualRect(features->model()->index(0, 0)).center());
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, features->visualRect(features->model()->index(0, 0)).center(),
        features->viewport()->mapToGlobal(features->visualRect(features->model()->index(0, 0)).center()));
    QCoreApplication::sendEvent(features->viewport(), &event);
    QMenu *featureMenu = features->findChild<QMenu *>(QStringLiteral("rowMenu"));
    QVERIFY(featureMenu && featureMenu->isVisible());
    QCOMPARE(featureMenu->actions().size(), 1);
    QCOMPARE(featureMenu->actions().constFirst()->text(), QStringLiteral("Удалить"));
    QVERIFY(features->isRowHighlighted(0));
    featureMenu->hide();
    setRows(TCategory::Force, {TSheetRow{}});
    menu->hide();
    QTest::keyClick(g, Qt::Key_Menu);
    QVERIFY(!menu->isVisible());
}

void TestGridAccessibility::rowActionsServeKeysAndMenu_data()
{
    QTest::addColumn<int>("category");
    for (int i = 0; i < kCategoryCount; ++i)
        QTest::newRow(qPrintable(categoryCaption(categoryAt(i)))) << i;
}

void TestGridAccessibility::rowActionsServeKeysAndMenu()
{
    // Each grid's row commands are its actions: their keys act while it has the focus, and
    // the row menu lists the same actions, read by their names.
    QFETCH(int, category);
    const TCategory c = categoryAt(category);
    setRows(c, {{QStringLiteral("1"), QStringLiteral("Первое"),
                 hasUnits(c) ? QStringLiteral("2") : QStringLiteral("")},
                {QStringLiteral("1"), QStringLiteral("Второе"),
                 hasUnits(c) ? QStringLiteral("1") : QStringLiteral("")}});
    SheetGrid *g = grid(qPrintable(QStringLiteral("SGrid%1").arg(tableNumber(c))));
    struct Expected
    {
        QAction *action;
        QString name;
        QList<QKeySequence> keys;
        RowCommand command;
    };
    QVector<Expected> expected;
    if (hasUnits(c))
        expected.append({g->changeAction(),
                         QStringLiteral("Изменить значение"),
                         {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2)},
                         RowCommand::ChangeValue});
    else
        QVERIFY(!g->changeAction());
    expected.append({g->deleteAction(),
                     QStringLiteral("Удалить"),
                     {QKeySequence(Qt::Key_Delete)},
                     RowCommand::DeleteRow});

    QMenu *menu = g->rowMenu();
    QCOMPARE(menu->actions().size(), expected.size());
    QAccessibleInterface *menuIface = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(menuIface->childCount(), expected.size());
    g->setFocus();
    for (int i = 0; i < expected.size(); ++i) {
        const Expected &e = expected.at(i);
        QVERIFY(e.action);
        QCOMPARE(menu->actions().at(i), e.action);
        QVERIFY(g->actions().contains(e.action));
        QCOMPARE(e.action->text(), e.name);
        QCOMPARE(e.action->shortcuts(), e.keys);
        QCOMPARE(e.action->shortcutContext(), Qt::WidgetShortcut);
        QVERIFY(!e.action->autoRepeat());
        QAccessibleInterface *item = menuIface->child(i);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), e.name);
        QVERIFY(item->actionInterface());
        QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Each of its keys asks for its command on the current row, of this grid alone.
        for (const QKeySequence &key : e.keys) {
            g->setCurrentCell(1, 1);
            QSignalSpy asked(g, &SheetGrid::rowCommandRequested);
            // The change asks for the new value; Cancel leaves the row as it was.
            if (e.command == RowCommand::ChangeValue)
                m_prompter.expectQuery(QStringLiteral("Новое значение"),
                                       QStringLiteral("Введите новое значение навыка"), QStringLiteral("1"),
                                       std::nullopt);
            QTest::keyClick(g, key[0].key());
            QVERIFY(promptsDone());
            QCOMPARE(asked.count(), 1);
            QCOMPARE(qvariant_cast<TCategory>(asked.first().at(0)), c);
            QCOMPARE(asked.first().at(1).toInt(), 1);
            QCOMPARE(qvariant_cast<RowCommand>(asked.first().at(2)), e.command);
        }
    }
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->cellText(0, 1), QStringLiteral("Первое"));
    // Another grid's keys are its own: the focus elsewhere, this grid's rows stay.
    QSignalSpy asked(g, &SheetGrid::rowCommandRequested);
    SheetGrid *other = grid(c == TCategory::Force ? "SGrid3" : "SGrid2");
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Delete);
    QCOMPARE(asked.count(), 0);
    QCOMPARE(g->rowCount(), 1);
}

void TestGridAccessibility::keysInTheOpenMenuLeaveTheRows()
{
    // With the row menu open, the row keys belong to the menu: they delete or change nothing.
    setRows(TCategory::Force, {{QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
                               {QStringLiteral("2"), QStringLiteral("Борьба"), QStringLiteral("1")}});
    SheetGrid *g = grid("SGrid2");
    g->setFocus();
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_Menu);
    QMenu *menu = g->findChild<QMenu *>(QStringLiteral("rowMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QSignalSpy asked(g, &SheetGrid::rowCommandRequested);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2})
        QTest::keyClick(menu, key);
    QVERIFY(promptsDone());
    QCOMPARE(asked.count(), 0);
    QCOMPARE(g->rowCount(), 2);
    menu->hide();
}

void TestGridAccessibility::entryListFillsInOneChange()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("#Навык%1*простой$1").arg(i) << QStringLiteral("Описание.");
    writeLines1251(m_dir->attributes(QStringLiteral("Force.txt")), lines);
    auto *list = m_form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    QAccessible::queryAccessibleInterface(list);
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Features")), Qt::LeftButton);
    g_events.clear();

    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Force")), Qt::LeftButton);
    QCOMPARE(list->count(), 200);
    // Not one insertion and one change of height per entry.
    QCOMPARE(g_events, (QStringList{QStringLiteral("ModelReset ListBox1"),
                                    QStringLiteral("RowsInserted ListBox1 0-199")}));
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
