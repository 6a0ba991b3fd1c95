// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

const char *const kOneBox = "morventaAccessibleComboBox";

QAccessibleInterface *comboBoxFactory(const QString &className, QObject *object)
{
    Q_UNUSED(className)
    if (!object->property(kOneBox).toBool())
        return nullptr;
    auto *box = qobject_cast<QComboBox *>(object);
    return box ? new AccessibleComboBox(box) : nullptr;
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

void AccessibleComboBox::useFor(QComboBox *box)
{
    installFactory();
    box->setProperty(kOneBox, true);
    // An interface Qt already made for it would be kept; the next one asked for is this kind.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(box);
        made && !dynamic_cast<AccessibleComboBox *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QComboBox *AccessibleComboBox::box() const
{
    return static_cast<QComboBox *>(widget());
}

// The list first, then the text field of a box that takes typing, as Qt orders them.
int AccessibleComboBox::childCount() const
{
    return box()->isEditable() && box()->lineEdit() ? 2 : 1;
}

QAccessibleInterface *AccessibleComboBox::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == box()->view())
        return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *AccessibleComboBox::focusChild() const
{
    if (box()->view()->isVisible())
        return child(0)->focusChild();
    return box()->isEditable() ? child(1) : nullptr;
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    // A screen reader reads a box that takes no typing by its name alone, again at each step
    // of the arrows: the name carries the label and the item shown.
    if (t == QAccessible::Name && !box()->isEditable() && !box()->currentText().isEmpty())
        return QAccessibleWidget::text(t) + QStringLiteral(": ") + box()->currentText();
    return QAccessibleWidget::text(t);
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleComboBox::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // Its label is in its name already; a label beside the name would be read in its place.
    if (!box()->isEditable())
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const auto &r) { return r.second & QAccessible::Label; }),
                    found.end());
    return found;
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view()->isVisible();
    s.collapsed = !s.expanded;
    s.editable = box()->isEditable();
    return s;
}

void *AccessibleComboBox::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface && !box()->isEditable())
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList AccessibleComboBox::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString &actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QVariant AccessibleComboBox::currentValue() const
{
    return box()->currentIndex();
}

// As a step with the arrows: the item shows, and counts as chosen when the box is left.
void AccessibleComboBox::setCurrentValue(const QVariant &value)
{
    const int index = value.toInt();
    if (index >= 0 && index < box()->count())
        box()->setCurrentIndex(index);
}

QVariant AccessibleComboBox::maximumValue() const
{
    return qMax(0, box()->count() - 1);
}

QVariant AccessibleComboBox::minimumValue() const
{
    return 0;
}

QVariant AccessibleComboBox::minimumStepSize() const
{
    return 1;
}
