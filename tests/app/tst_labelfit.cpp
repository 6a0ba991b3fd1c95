// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/tmainform.h"
#include "common/ui/formlook.h"
#include "sheet/ui/categorylabel.h"
#include "support/fixtures.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

// The windows' fixed texts with the faces they are laid out for and with a wider substitute. The
// test runs twice: as it stands, and with MORVENTA_TEST_ONLY_FONTS naming the one font folder
// fontconfig may see (DejaVu's), as on a desktop without Liberation; main() below sets that up
// before the application reads its fonts.
class TestLabelFit : public QObject, MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textsKeepToTheirBoxes_data();
    void textsKeepToTheirBoxes();

private:
    std::unique_ptr<QWidget> make(const QString &window);
};

namespace {

const char kOnlyFonts[] = "MORVENTA_TEST_ONLY_FONTS";

bool substitute()
{
    return qEnvironmentVariableIsSet(kOnlyFonts);
}

// The labels that are given a face of their own, at their sizes in pixels; every other label
// takes its window's.
const std::map<QString, int> kOwnSizes = {
    {QStringLiteral("Priz"), 13}, {QStringLiteral("LPriz"), 16}, {QStringLiteral("ProductName"), 13}};

// The room a button's text has, as its style lays it out.
QRect textRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox *>(button))
        return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    if (qobject_cast<const QRadioButton *>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    if (qobject_cast<const QPushButton *>(button))
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return button->rect();
}

QRect titleRoom(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// What is wrong with a fixed text of the window: cut off, running into a control beside it or
// out of its parent; empty when nothing is.
QString faultOf(const QWidget *w, const QWidget *window)
{
    QString text;
    QRect room;
    int flags = Qt::TextShowMnemonic;
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap())
            return label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height()
                       ? QString()
                       : QStringLiteral("wraps below its box");
        text = label->text();
        room = label->contentsRect();
        flags = int(label->alignment());
    } else if (const auto *caption = qobject_cast<const CategoryLabel *>(w)) {
        text = caption->text();
        room = caption->rect();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        if (qobject_cast<const QToolButton *>(w))
            return {}; // the tool bar's pictures
        text = button->text();
        room = textRoom(button);
    } else if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
        text = box->title();
        room = titleRoom(box);
    }
    if (text.isEmpty())
        return {};
    // Across: a face only ever set smaller keeps within the height its box was given.
    const int need = QFontMetrics(w->font()).boundingRect(QRect(0, 0, 4000, 4000), flags, text).width();
    if (need > room.width())
        return QStringLiteral("needs %1 pixels, has %2").arg(need).arg(room.width());
    const QWidget *parent = w->parentWidget();
    if (!parent->rect().contains(w->geometry()))
        return QStringLiteral("runs out of %1").arg(parent->objectName());
    for (const QWidget *other : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (other != w && !other->isWindow() && other->isVisibleTo(window) &&
            other->geometry().intersects(w->geometry()))
            return QStringLiteral("runs into %1").arg(other->objectName());
    return {};
}

} // namespace

void TestLabelFit::init()
{
    openWindow(writeSampleCatalogues);
}

void TestLabelFit::cleanup()
{
    closeWindow();
}

std::unique_ptr<QWidget> TestLabelFit::make(const QString &window)
{
    if (window == QLatin1String("main"))
        return std::move(m_form);
    return makeDialog(window);
}

void TestLabelFit::textsKeepToTheirBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<QStringList>>("columns");
    QTest::newRow("main") << QStringLiteral("main")
                          << QList<QStringList>{{QStringLiteral("LNameMen"), QStringLiteral("LNamePers"),
                                                 QStringLiteral("Rank"), QStringLiteral("Birthday"),
                                                 QStringLiteral("Male")},
                                                {QStringLiteral("Label2"), QStringLiteral("Label1")}};
    for (const char *w : {"editor", "magic", "refine", "input", "about"})
        QTest::newRow(w) << QString::fromLatin1(w) << QList<QStringList>();
}

// Every label, button text and box title shows whole within its own box and stays off the
// controls beside it; a label set smaller for that keeps its text, which a screen reader reads
// whole. With the faces the layouts are measured for, every label keeps its size.
void TestLabelFit::textsKeepToTheirBoxes()
{
    QFETCH(QString, window);
    const QString family = QFontInfo(formlook::sansFont()).family();
    if (substitute() && !QFile::exists(qEnvironmentVariable(kOnlyFonts) + QStringLiteral("/DejaVuSans.ttf")))
        QSKIP("needs fonts-dejavu-core");
    if (substitute())
        QCOMPARE(family, QStringLiteral("DejaVu Sans"));
    else if (family != QLatin1String("Liberation Sans"))
        QSKIP("needs fonts-liberation2");
    std::unique_ptr<QWidget> form = make(window);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QAccessible::setActive(true);

    int labels = 0;
    QStringList faults;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(form.get()))
            continue;
        const QString fault = faultOf(w, form.get());
        if (!fault.isEmpty())
            faults << w->objectName() + QStringLiteral(": ") + fault;
        auto *label = qobject_cast<QLabel *>(w);
        if (!label || label->text().isEmpty())
            continue;
        ++labels;
        const int size = QFontInfo(label->font()).pixelSize();
        QVERIFY2(size >= formlook::kSmallestLabelPixels, qPrintable(label->objectName()));
        if (!substitute()) {
            const auto own = kOwnSizes.find(label->objectName());
            const int designed =
                own != kOwnSizes.end() ? own->second : QFontInfo(label->parentWidget()->font()).pixelSize();
            QVERIFY2(size == designed, qPrintable(label->objectName()));
        }
        if (label->accessibleName().isEmpty())
            QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), label->text());
        if (QWidget *buddy = label->buddy())
            QCOMPARE(QAccessible::queryAccessibleInterface(buddy)->text(QAccessible::Name), label->text());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Labels that read as one column keep one size, whichever of them needed it.
    QFETCH(QList<QStringList>, columns);
    for (const QStringList &column : columns) {
        QList<int> sizes;
        for (const QString &name : column) {
            const QLabel *label = form->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            sizes << QFontInfo(label->font()).pixelSize();
        }
        QVERIFY2(std::all_of(sizes.cbegin(), sizes.cend(), [&](int s) { return s == sizes.first(); }),
                 qPrintable(column.join(QLatin1Char(' '))));
    }
    QVERIFY(labels > 0);
}

int main(int argc, char **argv)
{
    QTemporaryDir fonts;
    const QString only = qEnvironmentVariable(kOnlyFonts);
    if (!only.isEmpty()) {
        const QString conf = writeOnlyFontsConfig(fonts, only);
        qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestLabelFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_labelfit.moc"
