// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "shippedfonts.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace shippedfonts {

namespace {
const QString kDefaultFamily = QStringLiteral("DejaVu Sans");
constexpr int kDefaultPointSize = 9;
} // namespace

QString folder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
}

QStringList load(const QString &dir)
{
    QStringList families;
    const QDir fonts(dir);
    for (const QString &name :
         fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(name));
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families << family;
    }
    return families;
}

void useShipped(const QString &dir)
{
    if (!load(dir).contains(kDefaultFamily))
        return;
    const QFont font(kDefaultFamily, kDefaultPointSize);
    QGuiApplication::setFont(font);
    // The Windows theme gives these classes faces of their own (Segoe UI and the like); a
    // widget's own font, as the forms set it, still wins over them.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (const char *cls : {"QMenuBar", "QMenu", "QMessageBox", "QTipLabel", "QStatusBar",
                                "QMdiSubWindowTitleBar", "QDockWidgetTitle", "QAbstractItemView"})
            QApplication::setFont(font, cls);
}

} // namespace shippedfonts
