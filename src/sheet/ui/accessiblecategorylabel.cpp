#include "accessiblecategorylabel.h"

#include "categorylabel.h"

namespace {
QAccessibleInterface *categoryLabelFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String("CategoryLabel"))
        if (auto *label = qobject_cast<CategoryLabel *>(object))
            return new AccessibleCategoryLabel(label);
    return nullptr;
}
} // namespace

AccessibleCategoryLabel::AccessibleCategoryLabel(CategoryLabel *label)
    : QAccessibleWidget(label, QAccessible::Button)
{
}

void AccessibleCategoryLabel::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(categoryLabelFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

CategoryLabel *AccessibleCategoryLabel::label() const
{
    return static_cast<CategoryLabel *>(widget());
}

QString AccessibleCategoryLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && label()->accessibleName().isEmpty())
        return label()->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleCategoryLabel::actionNames() const
{
    return {pressAction()};
}

QString AccessibleCategoryLabel::localizedActionDescription(const QString &actionName) const
{
    if (actionName == pressAction())
        return QStringLiteral("Открыть категорию");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void AccessibleCategoryLabel::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        label()->click();
}
