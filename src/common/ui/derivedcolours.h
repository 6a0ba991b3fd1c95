// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QObject>
#include <QPalette>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

// Colours of a widget's palette that are worked out from other colours (the form's background
// from the button face, an accent made readable on the background behind it), and worked out
// again whenever the palette changes under the widget or under a parent that derives colours too.
// When the user switches the desktop's colour scheme while the program runs, Qt carries the new
// application palette only into the roles a widget has not set itself, so a colour set once from
// the old palette would stay: white text on the old light grey, navy on dark grey.
class DerivedColours : public QObject
{
    Q_OBJECT
public:
    using Rule = std::function<QColor(const QWidget &)>;

    // Gives the widget's role, in every colour group, what the rule makes of the widget, now and
    // after every change of its palette or of the palette of a parent with derived colours. A
    // later rule for the same role replaces the earlier one.
    static void derive(QWidget *widget, QPalette::ColorRole role, Rule rule);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DerivedColours(QWidget *widget);
    // Works the roles out again (sets them whatever they were when always), then, withInner, the
    // derived colours of the widgets inside, which may stand on this one's background.
    void apply(bool always, bool withInner = true) const;

    std::vector<std::pair<QPalette::ColorRole, Rule>> m_rules;
};
