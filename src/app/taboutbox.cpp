// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "taboutbox.h"

#include "common/ui/formlook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &box, bool wrap)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (box.size().isEmpty()) {
        label->move(box.topLeft());
        label->adjustSize();
    } else {
        label->setGeometry(box);
    }
    return label;
}
// The deployer's author and credit texts may be longer than the design's: the label then
// widens up to maxWidth and grows down to maxBottom, so nothing is cut off.
void fitWrapped(QLabel *label, int maxWidth, int maxBottom)
{
    if (label->heightForWidth(label->width()) <= label->height())
        return;
    int width = label->width();
    while (width < maxWidth && label->heightForWidth(width) > label->height())
        ++width;
    label->resize(width, qBound(label->height(), label->heightForWidth(width), maxBottom - label->y()));
}
} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("О прграмме"));
    setWindowIcon(formlook::picture(QStringLiteral(":/morventa.png")));
    formlook::applyFormLook(this);

    // A lowered outer and a raised inner bevel make the etched frame.
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(-1, -1, 306, 186);

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setScaledContents(true);
    icon->setAccessibleName(QStringLiteral("Значок программы"));
    icon->setPixmap(formlook::picture(QStringLiteral(":/dice72.png")).pixmap(QSize(72, 72)));
    // Positions are given in the window; the panel starts one pixel above and left of it.
    icon->setGeometry(11, 11, 73, 73);

    QLabel *product = addLabel(panel, "ProductName", QStringLiteral("Морвента.\nГенерация персонажа."),
                               QRect(97, 11, 169, 32), false);
    product->setFont(formlook::sansFont(13, true));
    formlook::setAccentText(product, QColor(0x80, 0, 0));
    formlook::fitLabel(product, product->width());

    addLabel(panel, "Version", QStringLiteral("Версия " MORVENTA_VERSION), QRect(97, 57, 0, 0), false);
    QLabel *author =
        addLabel(panel, "Author",
                 QString::fromUtf8(MORVENTA_AUTHOR) + QLatin1Char('\n') + QString::fromUtf8(MORVENTA_CONTACT),
                 QRect(9, 89, 173, 26), true);
    QLabel *comments = addLabel(panel, "Comments",
                                QString::fromUtf8(MORVENTA_CREDITS) + QStringLiteral("\nСпасибо авторам."),
                                QRect(11, 129, 276, 39), true);
    fitWrapped(author, 287, comments->y() - 1);
    fitWrapped(comments, 287, panel->height() - 2);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setGeometry(119, 190, 75, 25);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(301, 219);
    if (QScreen *s = parent ? parent->screen() : screen())
        move(s->availableGeometry().center() - rect().center());
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the box as OK does, as a keyboard user expects of a box that only informs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
