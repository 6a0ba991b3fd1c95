// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QWidget>

class QToolButton;

// A pair of stacked arrow buttons without a value of their own. A held button repeats its
// step; the arrow keys step too while the pair has the focus.
class SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    // Names the pair and its arrows after what they change: "Сила: больше", "Сила: меньше".
    void setAccessibleSubject(const QString &subject);

signals:
    void upClicked();
    void downClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *makeButton(Qt::ArrowType arrow);
    void step(QToolButton *button);
    void showFocus(bool focused);

    QToolButton *m_up;
    QToolButton *m_down;
    bool m_stepping = false;
};
