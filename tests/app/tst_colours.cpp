// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/inputdialog.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "catalogue/ui/tfileform.h"
#include "common/ui/formlook.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/categorylabel.h"
#include "sheet/ui/spinbutton.h"
#include "sheet/ui/tfeaturesform.h"
#include "sheet/ui/tmagicform.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A dark colour scheme as qt6ct's dark schemes give it to the Fusion style: light text on a
// dark grey, whose button face (the windows' background here) is #414144.
QPalette darkPalette()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const char *color) {
        p.setColor(QPalette::All, role, QColor(QLatin1String(color)));
    };
    set(QPalette::WindowText, "#ffffff");
    set(QPalette::Button, "#414144");
    set(QPalette::Light, "#979797");
    set(QPalette::Midlight, "#5e5c5b");
    set(QPalette::Dark, "#302f2e");
    set(QPalette::Mid, "#4a4947");
    set(QPalette::Text, "#ffffff");
    set(QPalette::BrightText, "#ffffff");
    set(QPalette::ButtonText, "#ffffff");
    set(QPalette::Base, "#3d3d3d");
    set(QPalette::Window, "#424245");
    set(QPalette::Shadow, "#222020");
    set(QPalette::Highlight, "#12608a");
    set(QPalette::HighlightedText, "#f9f9f9");
    set(QPalette::Link, "#0986d3");
    set(QPalette::LinkVisited, "#a70b06");
    set(QPalette::AlternateBase, "#5c5b5a");
    set(QPalette::ToolTipBase, "#3f3f36");
    set(QPalette::ToolTipText, "#ffffff");
    set(QPalette::PlaceholderText, "#b0b0b0");
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// The widgets that show text of their own, each with the part of it where the text stands:
// frames and bevels left out, as their lines are no text.
struct TextArea
{
    QString name;
    QRect rect; // in the window's coordinates
};

// A list or grid with a text in one of its cells; the grids of empty sections show only lines.
bool showsText(const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model || qobject_cast<QComboBox *>(view->parentWidget()))
        return false;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (!model->index(row, column).data().toString().trimmed().isEmpty())
                return true;
    return false;
}

QList<TextArea> textAreas(QWidget *window)
{
    QList<TextArea> areas;
    const auto add = [&](QWidget *w, const QRect &local) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || local.isEmpty())
            return;
        areas.append(
            {w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
             QRect(w->mapTo(window, local.topLeft()), local.size())});
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().trimmed().isEmpty())
                add(label, label->contentsRect());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty())
                add(button, button->rect().adjusted(4, 4, -4, -4));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->text().isEmpty())
                add(edit, edit->rect().adjusted(3, 3, -3, -3));
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            if (!text->toPlainText().isEmpty())
                add(text->viewport(), text->viewport()->rect());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (showsText(view))
                add(view->viewport(), view->viewport()->rect());
        }
    }
    return areas;
}

// The contrast of an area's text with its background, read off the pixels: the background is the
// area's commonest colour, the text's colour the one that stands out most from it, taken as the
// eighth best pixel so that a stray pixel of a frame does not count.
qreal measuredContrast(const QImage &image, const QRect &rect, QColor *text = nullptr,
                       QColor *ground = nullptr)
{
    QHash<QRgb, int> counts;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.isEmpty())
        return 0;
    const QRgb background = std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                                             [](const auto &a, const auto &b) { return a.second < b.second; })
                                ->first;
    QList<QPair<qreal, QRgb>> contrasts;
    for (auto it = counts.constKeyValueBegin(); it != counts.constKeyValueEnd(); ++it)
        for (int i = 0; i < std::min(it->second, 8); ++i)
            contrasts.append({formlook::contrastRatio(QColor(it->first), QColor(background)), it->first});
    std::sort(contrasts.begin(), contrasts.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    const auto &pick = contrasts[std::min<qsizetype>(7, contrasts.size() - 1)];
    if (text)
        *text = QColor(pick.second);
    if (ground)
        *ground = QColor(background);
    return pick.first;
}

// The texts of a window, as it shows now, below the least contrast, each with its colours; the
// lowest contrast of all is logged, so that a run shows how much room is left.
QStringList poorTexts(QWidget *shown)
{
    const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QList<TextArea> areas = textAreas(shown);
    if (areas.size() < 3)
        return {QStringLiteral("only %1 texts found").arg(areas.size())};
    QStringList poor;
    qreal lowest = 21;
    QString lowestName;
    for (const TextArea &area : areas) {
        QColor text, ground;
        const qreal contrast = measuredContrast(image, area.rect, &text, &ground);
        if (contrast < lowest) {
            lowest = contrast;
            lowestName = area.name;
        }
        if (contrast < formlook::kLeastTextContrast)
            poor << QStringLiteral("%1: %2 on %3, %4 : 1")
                        .arg(area.name, text.name(), ground.name(), QString::number(contrast, 'f', 2));
    }
    qInfo("%lld texts, the lowest contrast %.2f : 1 (%s)", qlonglong(areas.size()), lowest,
          qPrintable(lowestName));
    return poor;
}

// How many pixels of two pictures of one window differ; -1 when their sizes do.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

} // namespace

class TestColours : public QObject, MainWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void contrastOfColours_data();
    void contrastOfColours();
    void everyTextIsReadable_data();
    void everyTextIsReadable();
    void followsALiveSchemeChange_data();
    void followsALiveSchemeChange();
    void accentStandsOutFromWhatIsBehindIt();
    void focusedArrowsTakeTheNewHighlight();
    void lightSchemeKeepsTheClassicColours();

private:
    // The window as the user sees it, each of its texts shown.
    std::unique_ptr<QWidget> makeWindow(const QString &which);
    // The window made, or else the main window, shown and active, with what the focus does to it
    // (a line edit selects its text) done; null when it never became active.
    QWidget *showActive(const std::unique_ptr<QWidget> &made);
};

void TestColours::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestColours::cleanup()
{
    closeWindow();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestColours::contrastOfColours_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(0x41, 0x41, 0x44) << QColor(0x41, 0x41, 0x44) << 1.0;
    QTest::newRow("navy on the dark button face") << QColor(0, 0, 0x80) << QColor(0x41, 0x41, 0x44) << 1.57;
    QTest::newRow("navy on the light button face") << QColor(0, 0, 0x80) << QColor(0xef, 0xef, 0xef) << 14.0;
}

void TestColours::contrastOfColours()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(qreal, ratio);
    QVERIFY2(qAbs(formlook::contrastRatio(a, b) - ratio) < 0.01 * ratio,
             qPrintable(QString::number(formlook::contrastRatio(a, b))));
    QCOMPARE(formlook::contrastRatio(b, a), formlook::contrastRatio(a, b));
    // A colour that stands out already is kept; one that does not is made to.
    const QColor readable = formlook::readableOn(a, b);
    QVERIFY(formlook::contrastRatio(readable, b) >= formlook::kLeastTextContrast);
    if (ratio >= formlook::kLeastTextContrast)
        QCOMPARE(readable, a);
}

std::unique_ptr<QWidget> TestColours::makeWindow(const QString &which)
{
    if (which == QLatin1String("main")) {
        openWindow(writeSampleCatalogues);
        TSheetSession &session = m_form->session();
        session.Sheet.table(TCategory::Force).Rows = {
            {QStringLiteral("1"), QStringLiteral("Бег"), QStringLiteral("3")},
            {QStringLiteral("2"), QStringLiteral("Плавание"), QStringLiteral("1")}};
        session.Sheet.Points = 90;
        session.showPoints();
        m_form->refresh();
        m_form->show();
        // The list and the description filled, as after a click on a section and an entry.
        m_form->findChild<CategoryLabel *>(QStringLiteral("Force"))->click();
        auto *list = m_form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        return nullptr;
    }
    if (which == QLatin1String("about"))
        return std::make_unique<TAboutBox>();
    if (which == QLatin1String("input"))
        return std::make_unique<InputDialog>(
            QStringLiteral("Имя файла"), QStringLiteral("Введите имя Вашего файла"), QStringLiteral("masha"));
    if (which == QLatin1String("magic"))
        return std::make_unique<TMagicForm>(QStringLiteral("Огонь,Вода"));
    openWindow(writeSampleCatalogues);
    if (which == QLatin1String("refine"))
        return std::make_unique<TFeaturesForm>(QStringLiteral("2/4/6"), true, m_prompter);
    return std::make_unique<TFileForm>(m_dir->path(), m_prompter, 1);
}

QWidget *TestColours::showActive(const std::unique_ptr<QWidget> &made)
{
    QWidget *shown = made ? made.get() : m_form.get();
    shown->show();
    if (!QTest::qWaitForWindowActive(shown))
        return nullptr;
    QCoreApplication::processEvents();
    return shown;
}

void TestColours::everyTextIsReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("window");
    for (const bool dark : {false, true})
        for (const char *window : {"main", "about", "input", "magic", "refine", "editor"})
            QTest::addRow("%s, %s", dark ? "dark" : "light", window) << dark << QString::fromLatin1(window);
}

// Each text of each window against its own background, measured from a screenshot: at least
// 4.5 : 1, the guidelines' AA for text, under the light and the dark colour scheme.
void TestColours::everyTextIsReadable()
{
    QFETCH(bool, dark);
    QFETCH(QString, window);
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    std::unique_ptr<QWidget> made = makeWindow(window);
    QWidget *shown = made ? made.get() : m_form.get();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList poor = poorTexts(shown);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("\n"))));
}

void TestColours::followsALiveSchemeChange_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main", "about", "input", "magic", "refine", "editor"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

// The user switches the desktop's colour scheme while a window is open: from light to dark every
// text stays readable and the window looks as one opened under the dark scheme, and back to light
// it is again, pixel for pixel, what it was.
void TestColours::followsALiveSchemeChange()
{
    QFETCH(QString, window);
    const QPalette light = QApplication::style()->standardPalette();
    QApplication::setPalette(darkPalette());
    QImage openedDark;
    {
        const std::unique_ptr<QWidget> made = makeWindow(window);
        QWidget *shown = showActive(made);
        QVERIFY(shown);
        openedDark = shown->grab().toImage();
    }
    closeWindow();

    QApplication::setPalette(light);
    const std::unique_ptr<QWidget> made = makeWindow(window);
    QWidget *shown = showActive(made);
    QVERIFY(shown);
    const QImage openedLight = shown->grab().toImage();

    QApplication::setPalette(darkPalette());
    // The windows hear of the new palette through posted events, as in the running program.
    QCoreApplication::processEvents();
    const QStringList poor = poorTexts(shown);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("\n"))));
    QCOMPARE(differingPixels(shown->grab().toImage(), openedDark), 0);

    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    const QStringList poorInLight = poorTexts(shown);
    QVERIFY2(poorInLight.isEmpty(), qPrintable(poorInLight.join(QStringLiteral("\n"))));
    QCOMPARE(differingPixels(shown->grab().toImage(), openedLight), 0);
}

// A platform theme may give labels a palette of their own (qt6ct does), which keeps the scheme's
// window colour while the form paints its button face behind them: an accent is made readable on
// what is behind it, and made so again when that changes though the label's own palette does not.
void TestColours::accentStandsOutFromWhatIsBehindIt()
{
    QApplication::setPalette(darkPalette());
    QWidget form;
    formlook::applyFormLook(&form);
    form.resize(120, 40);
    auto *label = new QLabel(QStringLiteral("Сила"), &form);
    label->setFont(formlook::sansFont(13, true));
    label->setGeometry(10, 10, 100, 20);
    QPalette own = darkPalette();
    own.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    label->setPalette(own);
    const QColor navy(0, 0, 0x80);
    formlook::setAccentText(label, navy);
    const QImage dark = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal onDark = measuredContrast(dark, label->geometry());
    QVERIFY2(onDark >= formlook::kLeastTextContrast, qPrintable(QString::number(onDark)));

    QPalette face = form.palette();
    face.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    form.setPalette(face);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(0xef, 0xef, 0xef));
    QCOMPARE(label->palette().color(QPalette::WindowText), navy);
}

// The arrows of the attribute with the focus are drawn in the highlight colour: a scheme switched
// meanwhile gives them the new one at once, not when the focus moves.
void TestColours::focusedArrowsTakeTheNewHighlight()
{
    openWindow(writeSampleCatalogues);
    QVERIFY(showWindow());
    QWidget *spin = m_form->findChild<SpinButton *>();
    QVERIFY(spin);
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    const QList<QToolButton *> arrows = spin->findChildren<QToolButton *>();
    QCOMPARE(arrows.size(), 2);
    const QPalette dark = darkPalette();
    QVERIFY(dark.color(QPalette::Highlight) != QApplication::palette().color(QPalette::Highlight));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    for (const QToolButton *arrow : arrows)
        QCOMPARE(arrow->palette().color(QPalette::ButtonText), dark.color(QPalette::Highlight));
}

// Under the light scheme the section titles, the points and the about box's name keep the
// colours they always had, so the light look does not change.
void TestColours::lightSchemeKeepsTheClassicColours()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    openWindow(writeSampleCatalogues);
    const QColor navy(0, 0, 0x80);
    for (const CategoryLabel *label : m_form->findChildren<CategoryLabel *>())
        QCOMPARE(label->palette().color(QPalette::WindowText), navy);
    QCOMPARE(get<QLabel>("LPriz")->palette().color(QPalette::WindowText), navy);
    TAboutBox about;
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("ProductName"))->palette().color(QPalette::WindowText),
             QColor(0x80, 0, 0));
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
