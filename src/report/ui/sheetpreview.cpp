// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetpreview.h"

#include "sheetpainter.h"
#include "sheetpdf.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

// The dialog names neither its tool bar nor most of its actions, so they are told apart by
// what they are: the zoom box, the two fit actions, the auto-repeating zoom buttons, and
// print as the last action of the bar.
bool isKept(QToolBar &bar, QAction *action, bool last)
{
    if (last)
        return true;
    const QString name = action->objectName();
    if (name == QLatin1String("fitWidthAction") || name == QLatin1String("fitPageAction"))
        return true;
    QWidget *widget = bar.widgetForAction(action);
    if (qobject_cast<QComboBox *>(widget))
        return true;
    auto *button = qobject_cast<QToolButton *>(widget);
    return button && button->autoRepeat();
}

void setZoom100(QPrintPreviewDialog &dialog)
{
    // Through the dialog's own zoom box, so that the fit buttons and the box agree with it.
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        const int index = box->findText(QStringLiteral("100%"));
        if (index >= 0) {
            box->setCurrentIndex(index);
            return;
        }
    }
}

} // namespace

void trimSheetPreview(QPrintPreviewDialog &dialog)
{
    for (QToolBar *bar : dialog.findChildren<QToolBar *>()) {
        const QList<QAction *> actions = bar->actions();
        for (int i = 0; i < actions.size(); ++i)
            if (!actions[i]->isSeparator())
                actions[i]->setVisible(isKept(*bar, actions[i], i == actions.size() - 1));
        // A separator shows only between two groups that kept something.
        bool keptSinceSeparator = false;
        QAction *pending = nullptr;
        for (QAction *action : actions) {
            if (action->isSeparator()) {
                action->setVisible(false);
                if (keptSinceSeparator)
                    pending = action;
                keptSinceSeparator = false;
            } else if (action->isVisible()) {
                if (pending)
                    pending->setVisible(true);
                pending = nullptr;
                keptSinceSeparator = true;
            }
        }
    }
    setZoom100(dialog);
}

void showSheetPreview(QWidget *parent, const TSheetReportData &data)
{
    QPrinter printer(QPrinter::HighResolution);
    setSheetPageLayout(printer);
    // A PDF printed from the preview is labelled as the saved one is.
    labelSheetDocument(printer, data);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&data](QPrinter *target) { printSheet(data, *target); });
    trimSheetPreview(dialog);
    // The screen's whole work area first, for desktops whose window manager ignores the state.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}
