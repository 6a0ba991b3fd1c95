// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/tmainform.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/windowfixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

// The main window under the screen scale factor CTest gives it (QT_SCREEN_SCALE_FACTORS, one
// run each for 1, 1.25, 1.5, 1.75 and 2), looked at as drawn on the screen.
class TestScaling : public QObject, MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void framesAreWholeAtEveryScale();
};

namespace {

// Whether the line of pixels from a to b (inclusive, one of them constant) is mostly drawn in
// something other than the colours inside and outside the frame.
bool lineDrawn(const QImage &image, QPoint a, QPoint b, QRgb inside, QRgb outside)
{
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    int drawn = 0, all = 0;
    for (QPoint p = a;; p += step) {
        if (image.rect().contains(p)) {
            ++all;
            drawn += image.pixel(p) != inside && image.pixel(p) != outside;
        }
        if (p == b)
            break;
    }
    return all > 0 && drawn * 10 >= all * 9;
}

} // namespace

void TestScaling::init()
{
    openWindow(writeSampleCatalogues);
}

void TestScaling::cleanup()
{
    closeWindow();
}

// Each list, grid and text box keeps the four sides of its frame: with a fractional factor the
// last row or column of a box falls between two screen pixels and was lost to its inside.
void TestScaling::framesAreWholeAtEveryScale()
{
    QVERIFY(showWindow());
    const qreal ratio = m_form->devicePixelRatioF();
    qInfo("device pixel ratio %g", ratio);
    const QImage image = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.width(), qRound(m_form->width() * ratio));
    QStringList lost;
    int boxes = 0;
    for (QAbstractScrollArea *box : m_form->findChildren<QAbstractScrollArea *>()) {
        if (!box->isVisible() || box->frameWidth() == 0)
            continue;
        ++boxes;
        const QRect logical(box->mapTo(m_form.get(), QPoint(0, 0)), box->size());
        // The box's pixels on the screen, and the colour of its inside next to the frame.
        const int left = qCeil(logical.left() * ratio), top = qCeil(logical.top() * ratio);
        const int right = qFloor((logical.right() + 1) * ratio) - 1;
        const int bottom = qFloor((logical.bottom() + 1) * ratio) - 1;
        const QRgb inside = image.pixel(left + qCeil(3 * ratio), (top + bottom) / 2);
        // A side is there when a line of pixels at the box's edge (the last inside it, the one
        // before or the first beyond) is drawn in neither the inside's colour nor the colour
        // just outside.
        const int in = 4 * qCeil(ratio);
        const auto side = [&](QPoint a, QPoint b, QPoint inwards) {
            const QPoint mid = (a + b) / 2 - 3 * inwards;
            const QRgb outside = image.rect().contains(mid) ? image.pixel(mid) : inside;
            for (const int k : {0, 1, -1})
                if (lineDrawn(image, a + k * inwards, b + k * inwards, inside, outside))
                    return true;
            return false;
        };
        const QString name = box->objectName();
        if (!side({left + in, bottom}, {right - in, bottom}, {0, -1}))
            lost << name + QStringLiteral(" bottom");
        if (!side({left + in, top}, {right - in, top}, {0, 1}))
            lost << name + QStringLiteral(" top");
        if (!side({left, top + in}, {left, bottom - in}, {1, 0}))
            lost << name + QStringLiteral(" left");
        if (!side({right, top + in}, {right, bottom - in}, {-1, 0}))
            lost << name + QStringLiteral(" right");
    }
    QVERIFY(boxes >= 11);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
