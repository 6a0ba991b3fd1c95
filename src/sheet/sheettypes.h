// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QString>
#include <QVector>

#include <array>

enum TGenerationMode : quint8 { gmStandart = 1, gmWithBonus = 2, gmCountBonus = 3, gmFree = 4 };

struct TModeLimits
{
    qint32 StartPoints = 100;
    quint8 AttrMin = 1;
    quint8 AttrMax = 5;
    quint8 SkillMax = 5;
};

// The nine categories in sheet order: the seven attributes (tables 2 to 8), then the features
// (table 9) and the rituals (table 10).
enum class TCategory {
    Force,
    Endurance,
    Dexterity,
    Thinking,
    Education,
    Reliance,
    GoodLuck,
    Features,
    Rituals
};

constexpr int kCategoryCount = 9;
constexpr int kAttributeCount = 7;

inline int categoryIndex(TCategory c)
{
    return static_cast<int>(c);
}
inline TCategory categoryAt(int index)
{
    return static_cast<TCategory>(index);
}
// 2 .. 10, as the tables are numbered on the sheet.
inline int tableNumber(TCategory c)
{
    return categoryIndex(c) + 2;
}
// What can be done to a bought row: «удалить строку», «изменить значение». Which key, menu item
// or button asks for it is the window's business; None stands for a key that asks for nothing.
enum class RowCommand { None, DeleteRow, ChangeValue };

// Tables 2 to 8 carry a units column; features and rituals count one unit per row.
inline bool hasUnits(TCategory c)
{
    return categoryIndex(c) < kAttributeCount;
}

QString categoryName(TCategory c);    // "Force" … "Rituals": the label's name, the catalogue stem
QString categoryCaption(TCategory c); // "Сила" … "Ритуалы"
bool categoryFromName(const QString &name, TCategory &c);

struct TSheetRow
{
    QString Price;
    QString Name;
    QString Units;
};

// A table always has at least one row; an empty table is exactly one row of empty cells.
struct TSheetTable
{
    QVector<TSheetRow> Rows{TSheetRow{}};

    int rowCount() const { return int(Rows.size()); }
    // Judged on the first row's name, as the row changes do; the purchase looks at the price.
    bool isEmpty() const { return Rows.first().Name.isEmpty(); }
    void clear() { Rows = {TSheetRow{}}; }
    // The only row is emptied, any other closes its gap.
    void removeRow(int row);
    bool containsName(const QString &name) const;
};

enum class TSex { None, Male, Female };

// The identity fields as their boxes hold them (the year is the text of its box).
struct TIdentity
{
    QString PlayerName;
    QString CharacterName;
    QString Rank;
    QString Day;
    QString Month;
    QString Year = QStringLiteral("1500");
    TSex Sex = TSex::None;
};

struct TCharacterSheet
{
    TIdentity Identity;
    // The texts of the attribute fields Edit2 … Edit8.
    std::array<QString, kAttributeCount> Attributes;
    std::array<TSheetTable, kCategoryCount> Tables;
    qint32 Points = 0;
    // What LPriz shows; it lags behind Points while units are being paid for.
    QString PointsShown = QStringLiteral("0");
    QString KnownMagicKinds;
    bool HasPsychicFeature = false;

    TSheetTable &table(TCategory c) { return Tables[size_t(categoryIndex(c))]; }
    const TSheetTable &table(TCategory c) const { return Tables[size_t(categoryIndex(c))]; }
    QString &attribute(TCategory c) { return Attributes[size_t(categoryIndex(c))]; }
    const QString &attribute(TCategory c) const { return Attributes[size_t(categoryIndex(c))]; }
};
