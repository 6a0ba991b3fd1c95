// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "spinbutton.h"

#include "accessiblefactory.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

SpinButton::SpinButton(QWidget *parent) : QWidget(parent)
{
    // Before anything that an assistive tool may hear of, or it would see a plain widget.
    installSheetAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    m_up = makeButton(Qt::UpArrow);
    m_down = makeButton(Qt::DownArrow);
}

void SpinButton::setAccessibleSubject(const QString &subject)
{
    setAccessibleName(subject + QStringLiteral(": больше или меньше"));
    m_up->setAccessibleName(subject + QStringLiteral(": больше"));
    m_down->setAccessibleName(subject + QStringLiteral(": меньше"));
}

void SpinButton::announceValue()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
}

QVariant SpinButton::value() const
{
    bool ok = false;
    const int v = m_box ? m_box->text().trimmed().toInt(&ok) : 0;
    return ok ? QVariant(v) : QVariant();
}

void SpinButton::stepUp()
{
    if (isEnabled())
        step(m_up);
}

void SpinButton::stepDown()
{
    if (isEnabled())
        step(m_down);
}

QToolButton *SpinButton::makeButton(Qt::ArrowType arrow)
{
    auto *b = new QToolButton(this);
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    // The focus comes with the press of the mouse, not with each repeat of a held button: a
    // step that moves the focus on must keep it moved.
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, b] { step(b); });
    return b;
}

void SpinButton::step(QToolButton *button)
{
    // A step may open a message box. The repeat timer keeps firing inside its event loop and
    // the release lands in the box, so a repeat during a step, or a button no longer held
    // after it, ends the repeating.
    if (m_stepping) {
        button->setDown(false);
        return;
    }
    m_stepping = true;
    if (button == m_up)
        emit upClicked();
    else
        emit downClicked();
    m_stepping = false;
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        button->setDown(false);
}

void SpinButton::setValueBox(QLineEdit *box)
{
    m_box = box;
    box->installEventFilter(this);
}

bool SpinButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            (key->modifiers() | Qt::KeypadModifier) == Qt::KeypadModifier) {
            // The step is told as the arrows tell it.
            if (key->key() == Qt::Key_Up)
                stepUp();
            else
                stepDown();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == m_up || watched == m_down))
        setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

void SpinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    showFocus(true);
}

void SpinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    showFocus(false);
}

void SpinButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A colour scheme switched while the pair has the focus: the arrows take the new highlight.
    if (event->type() == QEvent::PaletteChange)
        showFocus(hasFocus());
}

void SpinButton::showFocus(bool focused)
{
    // The arrows take the highlight colour while the pair has the focus: the buttons cover the
    // whole pair, so there is no room for a focus frame.
    for (QToolButton *b : {m_up, m_down}) {
        QPalette p = palette();
        if (focused) {
            p.setColor(QPalette::ButtonText, p.color(QPalette::Highlight));
            p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
        }
        b->setPalette(p);
    }
}

void SpinButton::resizeEvent(QResizeEvent *)
{
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}

void SpinButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        step(m_up);
    else if (event->key() == Qt::Key_Down)
        step(m_down);
    else
        QWidget::keyPressEvent(event);
}
