// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessibleviewport.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>

namespace {

// Gives the viewport of a scroll area an accessible interface that passes on the widget's own
// state with the focus taken out, through a factory installed once.
class AccessibleViewport : public QAccessibleWidget
{
public:
    explicit AccessibleViewport(QWidget *viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
};

QAccessibleInterface *viewportFactory(const QString &className, QObject *object)
{
    // Qt asks again with each base class name, so a viewport of a derived class can match here
    // too.
    if (className != QLatin1String("QWidget") || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
    // Scroll bars and corner widgets have other parents or fail this comparison; null leaves them
    // to other factories.
    return area && area->viewport() == widget ? new AccessibleViewport(widget) : nullptr;
}

} // namespace

void keepViewportsOutOfFocus()
{
    static const bool installed = [] {
        QAccessible::installFactory(viewportFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
