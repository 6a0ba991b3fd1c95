// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheet/ui/sheettablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Both types travel through QTest::addColumn and QFETCH, which store values in the meta-type
// system. The macro has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(TCategory)
Q_DECLARE_METATYPE(TSheetTable)

namespace {

// A table of rows "name:units" (units left out for a category without them), priced 1 each.
TSheetTable tableOf(const QStringList &rows)
{
    // A fresh table already is the empty one, with its single blank row, so an empty list returns
    // it untouched.
    TSheetTable t;
    if (rows.isEmpty())
        return t;
    // Drops the blank row; otherwise every table built here would have one row too many.
    t.Rows.clear();
    for (const QString &r : rows) {
        // "Бег:1" gives the name "Бег" and units "1". Without a colon there is only one part, and
        // value(1) then yields an empty string where at(1) would be out of range.
        const QStringList parts = r.split(QLatin1Char(':'));
        t.Rows.append({QStringLiteral("1"), parts.at(0), parts.value(1)});
    }
    return t;
}

} // namespace

// The model under Qt's own checker: every change of table it is given keeps the contract a view
// and the accessibility bridge rely on (the rows announced as inserted or removed are the rows
// that appear or go, the changed cells are inside the model).
class TestSheetTableModel : public QObject
{
    Q_OBJECT
private slots:
    void changesKeepTheModelContract_data();
    void changesKeepTheModelContract();
    void headersNameTheColumns_data();
    void headersNameTheColumns();
};

// The last two columns count rows announced by the model's signals, not the difference in size:
// replacing one row by another may count as one inserted and one removed.
void TestSheetTableModel::changesKeepTheModelContract_data()
{
    QTest::addColumn<TCategory>("category");
    QTest::addColumn<TSheetTable>("before");
    QTest::addColumn<TSheetTable>("after");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");

    const TSheetTable empty = tableOf({});
    const TSheetTable two = tableOf({QStringLiteral("Бег:1"), QStringLiteral("Прыжки:2")});
    const TCategory force = TCategory::Force;
    const TCategory features = TCategory::Features;
    // Equal content must be recognised: setTable returns false and announces nothing.
    QTest::newRow("empty to empty") << force << empty << empty << false << 0 << 0;
    // The blank row goes and the bought one comes, so one removal and one insertion are expected
    // although the row count stays 1.
    QTest::newRow("first row bought")
        << force << empty << tableOf({QStringLiteral("Бег:1")}) << true << 1 << 1;
    QTest::newRow("last row deleted")
        << force << tableOf({QStringLiteral("Бег:1")}) << empty << true << 1 << 1;
    QTest::newRow("the same rows") << force << two << two << false << 0 << 0;
    QTest::newRow("row added at the end")
        << force << two
        << tableOf({QStringLiteral("Бег:1"), QStringLiteral("Прыжки:2"), QStringLiteral("Лазание:1")}) << true
        << 1 << 0;
    // Only the new row may be announced. Treating everything after "Бег" as replaced would give
    // two insertions and one removal.
    QTest::newRow("row added in the middle")
        << force << two
        << tableOf({QStringLiteral("Бег:1"), QStringLiteral("Лазание:1"), QStringLiteral("Прыжки:2")}) << true
        << 1 << 0;
    QTest::newRow("first of two deleted")
        << force << two << tableOf({QStringLiteral("Прыжки:2")}) << true << 0 << 1;
    // Same rows, one new cell: the change is reported, but no row may come or go.
    QTest::newRow("units changed") << force << two
                                   << tableOf({QStringLiteral("Бег:3"), QStringLiteral("Прыжки:2")}) << true
                                   << 0 << 0;
    // Two rows become one unrelated row: a single removal is expected, so the remaining row has to
    // be changed in place.
    QTest::newRow("all rows replaced by fewer")
        << force << two << tableOf({QStringLiteral("Плавание:4")}) << true << 0 << 1;
    QTest::newRow("features, one column")
        << features << tableOf({QStringLiteral("Экстрасенс")})
        << tableOf({QStringLiteral("Экстрасенс"), QStringLiteral("Везунчик")}) << true << 1 << 0;
    QTest::newRow("features emptied")
        << features << tableOf({QStringLiteral("Экстрасенс")}) << empty << true << 1 << 1;
}

void TestSheetTableModel::changesKeepTheModelContract()
{
    QFETCH(TCategory, category);
    QFETCH(TSheetTable, before);
    QFETCH(TSheetTable, after);
    QFETCH(bool, changed);
    QFETCH(int, inserted);
    QFETCH(int, removed);

    SheetTableModel model(category);
    // Attached before the first table is set, so that change is checked too. In QtTest mode a
    // broken contract becomes a failure of this test. Declared after the model, the tester is
    // destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setTable(before);
    // The spies start after the first table is in place, so its signals are not counted.
    QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);

    QCOMPARE(model.setTable(after), changed);

    int insertedRows = 0;
    // The signal carries parent, first and last, with last included: first 1 and last 1 is one
    // row. Summing makes one range of two rows equal to two ranges of one.
    for (const QList<QVariant> &args : insertedSpy)
        insertedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
    int removedRows = 0;
    for (const QList<QVariant> &args : removedSpy)
        removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
    QCOMPARE(insertedRows, inserted);
    QCOMPARE(removedRows, removed);

    // Attribute categories show name and units; features and rituals have the name column only.
    const int columns = hasUnits(category) ? 2 : 1;
    QCOMPARE(model.columnCount(), columns);
    QCOMPARE(model.rowCount(), after.rowCount());
    for (int row = 0; row < after.rowCount(); ++row) {
        // Signals alone could be consistent while the cells are stale, so every visible cell is
        // compared with the new table.
        QCOMPARE(model.index(row, SheetTableModel::kNameColumn).data().toString(), after.Rows.at(row).Name);
        if (columns == 2)
            QCOMPARE(model.index(row, SheetTableModel::kUnitsColumn).data().toString(),
                     after.Rows.at(row).Units);
    }
    QCOMPARE(model.table().Rows.size(), after.Rows.size());
}

void TestSheetTableModel::headersNameTheColumns_data()
{
    QTest::addColumn<TCategory>("category");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("attribute") << TCategory::Force
                               << QStringList{QStringLiteral("Навык"), QStringLiteral("Количество единиц")};
    QTest::newRow("features") << TCategory::Features << QStringList{QStringLiteral("Особенность")};
    QTest::newRow("rituals") << TCategory::Rituals << QStringList{QStringLiteral("Ритуал")};
}

void TestSheetTableModel::headersNameTheColumns()
{
    QFETCH(TCategory, category);
    QFETCH(QStringList, headers);
    SheetTableModel model(category);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList shown;
    // Goes by the model's own column count, so a missing or surplus column shows up as a list of
    // different length.
    for (int c = 0; c < model.columnCount(); ++c)
        shown << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(shown, headers);
}

QTEST_GUILESS_MAIN(TestSheetTableModel)
#include "tst_sheettablemodel.moc"
