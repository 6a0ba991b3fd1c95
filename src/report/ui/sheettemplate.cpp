// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheettemplate.h"

#include "sheetpainter.h"

#include <QFontDatabase>
#include <QVector>

namespace SheetTemplate {

// Supplies the sheet's column table and its fonts. The painter expands a column's heading with
// record 0 and its row text with the number of the row being painted. Fonts made by font() take
// their family from sheetFontFamily(), so the sheet's texts share one face.
const QVector<SheetColumn> &columns(int group)
{
    // Each column starts where the one before it ends (0 + 52 = 52, 52 + 10 = 62), and each group
    // ends at 186. paintRow draws only the right side of later cells, so a changed width must move
    // every x after it.
    static const QVector<SheetColumn> groups[3] = {
        {{0, 52, QStringLiteral("Сила"), QStringLiteral("[f]")},
         {52, 10, QStringLiteral("[n2]"), QStringLiteral("[f1]")},
         {62, 52, QStringLiteral("Выносливость"), QStringLiteral("[en]")},
         {114, 10, QStringLiteral("[n3]"), QStringLiteral("[en1]")},
         {124, 52, QStringLiteral("Ловкость"), QStringLiteral("[d]")},
         {176, 10, QStringLiteral("[n4]"), QStringLiteral("[d1]")}},
        {{0, 52, QStringLiteral("Мышление"), QStringLiteral("[t]")},
         {52, 10, QStringLiteral("[n5]"), QStringLiteral("[t1]")},
         {62, 52, QStringLiteral("Образование"), QStringLiteral("[ed]")},
         {114, 10, QStringLiteral("[n6]"), QStringLiteral("[ed1]")},
         {124, 52, QStringLiteral("Уверенность"), QStringLiteral("[r]")},
         {176, 10, QStringLiteral("[n7]"), QStringLiteral("[r1]")}},
        {{0, 52, QStringLiteral("Везение"), QStringLiteral("[g]")},
         {52, 10, QStringLiteral("[n8]"), QStringLiteral("[g1]")},
         {62, 62, QStringLiteral("Особенности"), QStringLiteral("[ft]")},
         {124, 62, QStringLiteral("Ритуалы"), QStringLiteral("[rt]")}},
    };
    // A group out of range gets the nearest one: -1 gives group 0, and 3 gives group 2.
    return groups[qBound(0, group, 2)];
}

QFont font(qreal pointSize, bool bold)
{
    QFont f(sheetFontFamily());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // Unhinted, the Windows platform draws through DirectWrite, whose faces the PDF writer tells
    // apart by their files. Through GDI it tells them apart by the unique name, which Liberation
    // Sans gives its regular and bold faces alike, and the first face written (the bold title)
    // then stood for both. The sheet is laid out in design metrics, so nothing moves.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace SheetTemplate

QString sheetFontFamily()
{
    // Looked up once, on the first call, which needs a running QGuiApplication.
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("Arial"))
                                      ? QStringLiteral("Arial")
                                      : QStringLiteral("Liberation Sans");
    return family;
}
