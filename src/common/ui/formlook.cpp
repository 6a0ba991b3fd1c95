// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "formlook.h"

#include "common/ui/sharedstyle.h"

#include <QAbstractButton>
#include <QHash>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace formlook {

namespace {
QFont pixelFont(const QStringList &families, int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The click rectangle is also the rectangle the accessibility bridge reports for the button.
class WholeAreaClickStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if ((element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) && option)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};
} // namespace

// "MS Sans Serif" and "Georgia" are rarely present; these faces have the same widths closely
// enough for the fixed layouts.
QFont sansFont(int pixelSize, bool bold)
{
    return pixelFont({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize, bold);
}

QFont serifFont(int pixelSize, bool bold)
{
    return pixelFont({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, pixelSize, bold);
}

void applyFormLook(QWidget *form)
{
    form->setFont(sansFont());
    QPalette p = form->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    form->setPalette(p);
    form->setAutoFillBackground(true);
}

void clickAcrossWidth(QAbstractButton *button)
{
    button->setStyle(sharedStyle<WholeAreaClickStyle>());
}

QIcon picture(const QString &resource)
{
    static QHash<QString, QIcon> read;
    auto it = read.find(resource);
    if (it == read.end()) {
        QIcon icon(resource);
        QString dense = resource;
        dense.insert(dense.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        icon.addFile(dense);
        it = read.insert(resource, icon);
    }
    return *it;
}

} // namespace formlook
