// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetreportdata.h"

#include "sheet/sheetsession.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Answers the template's bracketed variables from its own copy of the sheet, the generation mode
// and the start points. expand passes each bracketed name to frxReportGetValue, which tries the
// identity fields, the numbered attributes and then the table columns listed in kTableVariables.
// The record number matters to the table columns alone, and recordCount tells how many records a
// group has. Nothing here changes the sheet, so the calls may come in any order.
struct TableVariable
{
    const char *name;
    TCategory table;
    bool units; // the Units column, otherwise Name
};

const TableVariable kTableVariables[] = {
    {"f", TCategory::Force, false},      {"f1", TCategory::Force, true},
    {"en", TCategory::Endurance, false}, {"en1", TCategory::Endurance, true},
    {"d", TCategory::Dexterity, false},  {"d1", TCategory::Dexterity, true},
    {"t", TCategory::Thinking, false},   {"t1", TCategory::Thinking, true},
    {"ed", TCategory::Education, false}, {"ed1", TCategory::Education, true},
    {"r", TCategory::Reliance, false},   {"r1", TCategory::Reliance, true},
    {"g", TCategory::GoodLuck, false},   {"g1", TCategory::GoodLuck, true},
    {"ft", TCategory::Features, false},  {"rt", TCategory::Rituals, false},
};

const TableVariable *findTableVariable(const QString &name)
{
    for (const TableVariable &v : kTableVariables)
        if (name == QLatin1String(v.name))
            return &v;
    return nullptr;
}

QString tableValue(const TSheetTable &table, bool units, int recNo)
{
    // Record numbers past the end are normal, as the tables of a group differ in length and
    // recordCount adds one more. With 5, 2 and 3 rows the group has records 0 to 5: the second
    // table gives a blank from record 2 on, and record 5 is blank in all three.
    if (recNo < 0 || recNo > table.rowCount() - 1)
        return QStringLiteral(" ");
    const TSheetRow &row = table.Rows[recNo];
    return units ? row.Units : row.Name;
}

} // namespace

TSheetReportData::TSheetReportData(const TCharacterSheet &sheet, TGenerationMode mode, qint32 startPoints)
    : m_sheet(sheet), m_mode(mode), m_startPoints(startPoints)
{
}

int TSheetReportData::recordCount(int group) const
{
    if (group < 0 || group >= kReportGroupCount)
        return 0;
    int largest = 0;
    // Group g covers tables 3g to 3g + 2, so group 1 takes tables 3, 4 and 5.
    for (int i = 0; i < 3; ++i)
        largest = std::max(largest, m_sheet.Tables[size_t(group) * 3 + size_t(i)].rowCount());
    return largest + 1;
}

QString TSheetReportData::frxReportGetValue(const QString &name, int recNo) const
{
    const TIdentity &id = m_sheet.Identity;
    if (name == QLatin1String("player"))
        return id.PlayerName;
    if (name == QLatin1String("pers"))
        return id.CharacterName;
    if (name == QLatin1String("rang"))
        return id.Rank;
    if (name == QLatin1String("day"))
        return id.Day + QLatin1Char(' ') + id.Month + QLatin1Char(' ') + id.Year + QStringLiteral("г.");
    if (name == QLatin1String("sex"))
        return id.Sex == TSex::Male ? QStringLiteral("мужской") : QStringLiteral("женский");
    if (name == QLatin1String("priz"))
        return m_sheet.PointsShown;
    if (name == QLatin1String("tgen"))
        return m_mode == gmCountBonus ? QStringLiteral("Подсчет плюшек")
                                      : QString::number(m_startPoints) + QStringLiteral(" плюшек");

    // n2 … n8: the attribute fields, numbered as the sheet tables.
    if (name.size() == 2 && name[0] == QLatin1Char('n') && name[1] >= QLatin1Char('2') &&
        name[1] <= QLatin1Char('8'))
        return m_sheet.Attributes[size_t(name[1].unicode() - '2')];

    if (const TableVariable *v = findTableVariable(name))
        return tableValue(m_sheet.table(v->table), v->units, recNo);
    // In expand an unknown name therefore vanishes from the text, brackets included.
    return {};
}

QString TSheetReportData::expand(const QString &templateText, int recNo) const
{
    // A name cannot hold a bracket, so in "[[f]]" the inner "[f]" is replaced and the outer pair
    // stays as text.
    static const QRegularExpression variable(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    QString out;
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = variable.globalMatch(templateText);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(templateText).mid(done, m.capturedStart() - done);
        // Matches come from the template alone, so a value that itself holds brackets goes out as
        // it stands and is not expanded again.
        out += frxReportGetValue(m.captured(1), recNo);
        done = m.capturedEnd();
    }
    out += QStringView(templateText).mid(done);
    return out;
}

TSheetReportData makeReportData(const TSheetSession &session)
{
    return {session.Sheet, session.CurrentMode, session.Limits.StartPoints};
}

TSheetReportData makeReportData(const TCharacterSheet &sheet, TGenerationMode mode, qint32 startPoints)
{
    return {sheet, mode, startPoints};
}
