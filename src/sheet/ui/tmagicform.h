// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

// "Магия": offers the magic kinds of a comma-separated list and returns the one chosen.
// The window grows with the number of kinds, up to the screen's available area; beyond it the
// kinds scroll.
class TMagicForm : public QDialog
{
    Q_OBJECT
public:
    enum { kDesignWidth = 141, kDesignHeight = 214 };

    explicit TMagicForm(const QString &kinds, QWidget *parent = nullptr);

    // On entry the kinds offered, after OK the kind chosen.
    const QString &text() const { return m_text; }
    int columns() const { return m_columns; }
    const QList<QRadioButton *> &items() const { return m_items; }
    QGroupBox *RadioGroup1() const { return m_group; }
    QPushButton *Button1() const { return m_button; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void Button1Click();
    void fitOnScreen(const QSize &decoration);

    QString m_text;
    QStringList m_pieces;
    int m_columns = 1;
    QLabel *m_label;
    QGroupBox *m_group;
    QScrollArea *m_scroll;
    QButtonGroup *m_buttons;
    QList<QRadioButton *> m_items;
    QPushButton *m_button;
};
