// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "tmagicform.h"

#include "common/ui/formlook.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// What the window manager adds around a window: the owner, already shown, tells it before this
// window has a frame of its own.
QSize decorationOf(const QWidget *window)
{
    return window && window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(0, 0);
}

} // namespace

TMagicForm::TMagicForm(const QString &kinds, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_text(kinds)
{
    setObjectName(QStringLiteral("TMagicForm"));
    setWindowTitle(QStringLiteral("Магия"));
    formlook::applyFormLook(this);

    m_label = new QLabel(QStringLiteral("Выберите вид Магии"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("RadioGroup1"));
    m_group->setAccessibleName(QStringLiteral("Вид магии"));
    // The kinds scroll once the window has reached the screen's edges; until then no bar shows.
    m_scroll = new QScrollArea(m_group);
    m_scroll->setObjectName(QStringLiteral("ScrollKinds"));
    m_scroll->setAccessibleName(QStringLiteral("Виды магии"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(m_scroll);
    m_buttons = new QButtonGroup(this);
    m_button = new QPushButton(QStringLiteral("OK"), this);
    m_button->setObjectName(QStringLiteral("Button1"));
    m_button->setFixedSize(75, 25);
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_group, 1);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    // The window keeps the size the kinds give it, whatever its contents would ask for.
    setMinimumSize(60, 60);

    FormShow();
}

void TMagicForm::FormShow()
{
    m_pieces = m_text.split(QLatin1Char(','));
    const QStringList &pieces = m_pieces;
    int width = kDesignWidth;
    int height = kDesignHeight;
    for (int c = 1; c < pieces.size(); ++c) {
        if (c >= 5 && c <= 9)
            height += 25;
        if (c > 10 && c % 10 == 1) {
            width += 125;
            m_columns = c / 10 + 1;
        }
    }

    // Column by column, as a radio group fills its columns.
    auto *kindsPane = new QWidget;
    auto *grid = new QGridLayout(kindsPane);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(0);
    const int perColumn = int((pieces.size() + m_columns - 1) / m_columns);
    for (int i = 0; i < pieces.size(); ++i) {
        // A kind's name is shown as it stands, "&" included.
        auto *item =
            new QRadioButton(QString(pieces.at(i)).replace(QLatin1Char('&'), QLatin1String("&&")), kindsPane);
        m_buttons->addButton(item, i);
        m_items.append(item);
        grid->addWidget(item, i % perColumn, i / perColumn);
    }
    m_scroll->setWidget(kindsPane);
    // The group's own panel shows through, as it did before the kinds could scroll.
    kindsPane->setAutoFillBackground(false);
    m_items.first()->setChecked(true);
    // The keys step through the kinds; the one reached is scrolled into view.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_scroll->ensureWidgetVisible(m_items.at(id));
    });

    resize(width, height);
    fitOnScreen(decorationOf(parentWidget() ? parentWidget()->window() : nullptr));
}

void TMagicForm::fitOnScreen(const QSize &decoration)
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    resize(size().boundedTo(available.size() - decoration));
    move(available.center() - QRect(QPoint(), size() + decoration).center());
}

void TMagicForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus starts on the kind chosen, not on whichever kind the Tab order ends with.
    if (QAbstractButton *chosen = m_buttons->checkedButton())
        chosen->setFocus(Qt::OtherFocusReason);
    // The window's own frame, where it is known by now, may be larger than the owner's.
    const QSize decoration = frameGeometry().size() - size();
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    if (!available.isEmpty() && !available.contains(frameGeometry()))
        fitOnScreen(decoration);
}

void TMagicForm::Button1Click()
{
    const int chosen = m_buttons->checkedId();
    if (chosen >= 0)
        m_text = m_pieces.at(chosen);
    accept();
}

void TMagicForm::keyPressEvent(QKeyEvent *event)
{
    // Only the close button cancels the choice.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
