#include "formlook.h"

#include <QPalette>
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

} // namespace formlook
