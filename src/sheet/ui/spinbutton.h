// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QVariant>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of stacked arrow buttons that step the value of the box beside them. A held button
// repeats its step; the arrow keys step too while the pair has the focus. A screen reader reads
// the box's value as the pair's, and hears it change.
// It is not a QSpinBox, as Qt 6.4 has one neither in look nor in what a screen reader gets: the
// Fusion spin box draws its arrows in one frame, not as two raised buttons at their fixed
// places, whether it stands in the pair's place with its text box hidden or over box and
// arrows; and its accessible spin box offers no arrows to press ("Сила: больше"), no link to
// the box it steps, and one text for value and speech, where the pair's value is the number and
// its text the number with the balance the step left.
class SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    // Names the pair and its arrows after what they change: "Сила: больше", "Сила: меньше".
    void setAccessibleSubject(const QString &subject);
    // The box whose value the arrows step; Up and Down in it step it as the arrows do.
    void setValueBox(QLineEdit *box);
    QLineEdit *valueBox() const { return m_box; }
    // The box's number; null while it holds none.
    QVariant value() const;
    // One step, as a click on the arrow: a disabled pair does nothing.
    void stepUp();
    void stepDown();
    // Tells a listening screen reader of the box's new value, as the pair's.
    void announceValue();
    // What a screen reader hears after the value ("Плюшки: 93").
    QString afterStep() const { return m_afterStep; }
    void setAfterStep(const QString &text) { m_afterStep = text; }

signals:
    void upClicked();
    void downClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *makeButton(Qt::ArrowType arrow);
    void step(QToolButton *button);
    void showFocus(bool focused);

    QToolButton *m_up;
    QToolButton *m_down;
    bool m_stepping = false;
    QLineEdit *m_box = nullptr;
    QString m_afterStep;
};
