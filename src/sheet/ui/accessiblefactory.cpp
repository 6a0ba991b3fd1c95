// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "accessiblefactory.h"

#include "accessiblespinbutton.h"
#include "spinbutton.h"

namespace {

// Hands Qt an AccessibleSpinButton for a SpinButton and null for anything else, which leaves other
// objects to Qt's remaining factories.
QAccessibleInterface *sheetControlFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpinButton"))
        if (auto *spin = qobject_cast<SpinButton *>(object))
            return new AccessibleSpinButton(spin);
    return nullptr;
}

} // namespace

void installSheetAccessibility()
{
    // A static's initialiser runs on the first call only, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(sheetControlFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
