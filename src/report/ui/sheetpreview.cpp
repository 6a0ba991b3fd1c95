// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetpreview.h"

#include "sheetpainter.h"
#include "sheetpdf.h"

#include "common/ui/accessiblecombobox.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The buttons kept on the dialog's tool bar, as the bar orders them, with the names they are
// shown and read by. The dialog names neither its tool bar nor most of its actions, so they are
// told apart by what they are: the two fit actions by name, the zoom buttons by their repeating,
// and page setup and print as the last two actions of the bar.
enum class KeptAction { No, FitWidth, FitPage, ZoomBox, ZoomOut, ZoomIn, PageSetup, Print };

KeptAction keptAs(QToolBar &bar, QAction *action, int fromEnd, bool zoomInSeen)
{
    if (fromEnd == 0)
        return KeptAction::Print;
    if (fromEnd == 1)
        return KeptAction::PageSetup;
    const QString name = action->objectName();
    if (name == QLatin1String("fitWidthAction"))
        return KeptAction::FitWidth;
    if (name == QLatin1String("fitPageAction"))
        return KeptAction::FitPage;
    QWidget *widget = bar.widgetForAction(action);
    if (qobject_cast<QComboBox *>(widget))
        return KeptAction::ZoomBox;
    auto *button = qobject_cast<QToolButton *>(widget);
    if (button && button->autoRepeat())
        return zoomInSeen ? KeptAction::ZoomIn : KeptAction::ZoomOut;
    return KeptAction::No;
}

QString captionOf(KeptAction kept)
{
    static const char *const captions[] = {"",          "По ширине", "Страница целиком",   "Масштаб",
                                           "Уменьшить", "Увеличить", "Параметры страницы", "Печать"};
    return QString::fromUtf8(captions[int(kept)]);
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

void hideLonelySeparators(const QList<QAction *> &actions)
{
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

// Keeps the page view's name on the page shown, which scrolling changes; the preview tells of a
// new page only when its pages are laid out anew, so the scroll bars are followed too.
void namePageView(QPrintPreviewWidget &preview)
{
    auto *view = preview.findChild<QGraphicsView *>();
    if (!view)
        return;
    const auto name = [&preview, view] {
        const QString text = QStringLiteral("Лист персонажа, страница %1 из %2")
                                 .arg(qMax(1, preview.currentPage()))
                                 .arg(qMax(1, preview.pageCount()));
        // Each new name is told to the screen reader, which reads it out.
        if (view->accessibleName() != text)
            view->setAccessibleName(text);
    };
    name();
    QObject::connect(&preview, &QPrintPreviewWidget::previewChanged, view, name);
    for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, view, name);
}

} // namespace

void trimSheetPreview(QPrintPreviewDialog &dialog)
{
    QWidget *previous = nullptr;
    if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
        namePageView(*preview);
        previous = preview->findChild<QGraphicsView *>();
    }
    QAction *print = nullptr;
    for (QToolBar *bar : dialog.findChildren<QToolBar *>()) {
        const QList<QAction *> actions = bar->actions();
        bool zoomInSeen = false;
        for (int i = 0; i < actions.size(); ++i) {
            QAction *action = actions[i];
            if (action->isSeparator())
                continue;
            const KeptAction kept = keptAs(*bar, action, int(actions.size()) - 1 - i, zoomInSeen);
            action->setVisible(kept != KeptAction::No);
            if (kept == KeptAction::No)
                continue;
            zoomInSeen = zoomInSeen || kept == KeptAction::ZoomOut;
            if (kept == KeptAction::Print)
                print = action;
            QWidget *widget = bar->widgetForAction(action);
            if (kept == KeptAction::ZoomBox) {
                widget->setAccessibleName(captionOf(kept));
                AccessibleComboBox::useFor(static_cast<QComboBox *>(widget));
            } else {
                action->setText(captionOf(kept));
                action->setToolTip(captionOf(kept));
                // Tool bar buttons take no focus by themselves; here they are the only way to
                // print from the keyboard.
                if (widget)
                    widget->setFocusPolicy(Qt::TabFocus);
            }
            if (widget && previous)
                QWidget::setTabOrder(previous, widget);
            if (widget)
                previous = widget;
        }
        hideLonelySeparators(actions);
    }
    if (print) {
        // Ctrl+P prints here too, as it opened the preview in the main window.
        auto *shortcut = new QAction(&dialog);
        shortcut->setShortcut(QKeySequence::Print);
        QObject::connect(shortcut, &QAction::triggered, print, &QAction::trigger);
        dialog.addAction(shortcut);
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
    // The page is what the user came for, and its name says how many there are.
    if (QWidget *view = dialog.findChild<QGraphicsView *>())
        view->setFocus(Qt::OtherFocusReason);
    dialog.exec();
}
