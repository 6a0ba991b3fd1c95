// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/qtprompter.h"
#include "app/qttranslations.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "common/ui/formlook.h"
#include "common/ui/shippedfonts.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <memory>

// Checks what the program takes from Qt and the desktop: translated texts of Qt's own dialogs and
// menus, message box captions, window buttons, pictures at two densities and shipped fonts. main
// sets a Russian locale in the environment before it builds the application, and the data row with
// a default QLocale rests on that. Translators and fonts belong to the one application the tests
// share, so cleanup takes the translators off after each test or data row, and the font test puts
// fonts back through a guard. The message enums are declared as metatypes so that they can be
// columns of a test table.
Q_DECLARE_METATYPE(MsgType)
Q_DECLARE_METATYPE(MsgButtons)

namespace {

// Goes through the bars in the order findChildren gives them and through the actions in bar order,
// so a comparison with a fixed list checks the order as well as the words. Actions without a text
// would only add empty entries and are left out.
QStringList visibleActionTexts(QPrintPreviewDialog &dialog)
{
    QStringList texts;
    for (QToolBar *bar : dialog.findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
                texts << action->text();
    return texts;
}

// Finds translators by their parent: one installed without the application as its parent would
// stay in force. findChildren returns a list of its own, so deleting a translator does not upset
// the loop.
void removeQtTranslations()
{
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this after each test function and each data row, also after a failed one.
    // Otherwise the Russian texts of one row would still be in force when the English row builds
    // its dialog.
    void cleanup() { removeQtTranslations(); }
    // A slot whose name ends in _data fills the table for its namesake, which then runs once for
    // each row. The column names and types given there must match the QFETCH lines.
    void previewSpeaksTheLocaleLanguage_data();
    void previewSpeaksTheLocaleLanguage();
    void textBoxMenuSpeaksRussian();
    void messageBoxesKeepTheirTexts_data();
    void messageBoxesKeepTheirTexts();
    void windowsOfferNoMinimiseOrMaximise();
    void picturesComeAtOneAndTwoTimes_data();
    void picturesComeAtOneAndTwoTimes();
    void shippedFontsAreLoaded();
    void shippedDefaultFaceReachesMenus();
};

void TestPlatform::previewSpeaksTheLocaleLanguage_data()
{
    // The dialog's own actions, before the sheet's preview names the few it keeps.
    const QStringList kRussian = QStringList{QStringLiteral("По ширине"),
                                             QStringLiteral("На всю страницу"),
                                             QStringLiteral("Уменьшить"),
                                             QStringLiteral("Увеличить"),
                                             QStringLiteral("Книжная"),
                                             QStringLiteral("Альбомная"),
                                             QStringLiteral("Первая страница"),
                                             QStringLiteral("Предыдущая страница"),
                                             QStringLiteral("Следующая страница"),
                                             QStringLiteral("Последняя страница"),
                                             QStringLiteral("Показать одну страницу"),
                                             QStringLiteral("Показать титульные страницы"),
                                             QStringLiteral("Показать обзор всех страниц"),
                                             QStringLiteral("Параметры страницы"),
                                             QStringLiteral("Печать")};
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << kRussian;
    // What the program passes: the desktop's locale, here a Russian one (see main below).
    QTest::newRow("LANG=ru_RU.UTF-8") << QLocale() << kRussian;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{QStringLiteral("Fit width"),
                                          QStringLiteral("Fit page"),
                                          QStringLiteral("Zoom out"),
                                          QStringLiteral("Zoom in"),
                                          QStringLiteral("Portrait"),
                                          QStringLiteral("Landscape"),
                                          QStringLiteral("First page"),
                                          QStringLiteral("Previous page"),
                                          QStringLiteral("Next page"),
                                          QStringLiteral("Last page"),
                                          QStringLiteral("Show single page"),
                                          QStringLiteral("Show facing pages"),
                                          QStringLiteral("Show overview of all pages"),
                                          QStringLiteral("Page setup"),
                                          QStringLiteral("Print")};
}

void TestPlatform::previewSpeaksTheLocaleLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    // Russian needs qt6-translations-l10n (tools/setup.sh); English is Qt's own.
    QCOMPARE(installQtTranslations(*qApp, locale), locale.language() == QLocale::Russian);
    QPrinter printer;
    // Built only after the translators are installed, since the dialog fixes the texts of its
    // actions while it is constructed.
    QPrintPreviewDialog dialog(&printer);
    QCOMPARE(visibleActionTexts(dialog), texts);
}

void TestPlatform::textBoxMenuSpeaksRussian()
{
    QVERIFY(installQtTranslations(*qApp, QLocale(QLocale::Russian, QLocale::Russia)));
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, so the pointer frees it,
    // also when a check below returns early.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // A menu text may carry its shortcut after a tab: "&Копировать\tCtrl+C" is cut to
    // "&Копировать". A text without a tab is kept whole.
    for (QAction *a : menu->actions())
        texts << a->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Копировать")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("В&ставить")));
}

// Titles and captions are expected in English although the test installs the Russian translation,
// so a caption that came from Qt's translated standard buttons would fail here.
void TestPlatform::messageBoxesKeepTheirTexts_data()
{
    QTest::addColumn<MsgType>("type");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("warning") << MsgType::Warning << MsgButtons::YesNo << "Warning"
                             << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")};
    QTest::newRow("error") << MsgType::Error << MsgButtons::Ok << "Error"
                           << QStringList{QStringLiteral("OK")};
    QTest::newRow("confirm") << MsgType::Confirm << MsgButtons::OkCancel << "Confirm"
                             << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")};
}

void TestPlatform::messageBoxesKeepTheirTexts()
{
    QFETCH(MsgType, type);
    QFETCH(MsgButtons, buttons);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QVERIFY(installQtTranslations(*qApp, QLocale(QLocale::Russian, QLocale::Russia)));
    QString shownTitle;
    QStringList shownCaptions;
    // Queued before the box opens, because message() does not return while the box is up. The
    // timer fires inside the box's own event loop, reads the texts into the locals above and
    // closes the box, which lets message() go on.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownTitle = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            shownCaptions << b->text();
        box->reject();
    });
    QtPrompter prompter(nullptr);
    prompter.message(type, QStringLiteral("Текст"), buttons);
    QCOMPARE(shownTitle, title);
    // The order of buttons in a box follows the platform's layout, so both lists are sorted before
    // they are compared: OK and Cancel match whichever comes first.
    shownCaptions.sort();
    captions.sort();
    QCOMPARE(shownCaptions, captions);
}

void TestPlatform::windowsOfferNoMinimiseOrMaximise()
{
    TempAppDir dir;
    ScriptedPrompter prompter; // whatever the empty folder makes the start say is not looked at
    TMainForm form(dir.path(), &prompter);
    // Locals go in reverse order: the about box before the form it was given, and the form before
    // the prompter and the folder it was built with. Moving these declarations changes that order.
    TAboutBox about(&form);
    form.show();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    for (QWidget *w : {static_cast<QWidget *>(&form), static_cast<QWidget *>(&about)}) {
        const Qt::WindowFlags flags = w->windowFlags();
        // With this hint Qt leaves out its default title bar buttons, and only those named in the
        // flags are asked for. That is why the close button has to be checked for as well.
        QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), w->metaObject()->className());
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // A window manager offers to maximise only a window that may grow.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), w->minimumSize());
    }
}

// Only the single size is listed, and the test doubles it for the finer picture: circles, 155 by
// 175, must have a twin of 310 by 350.
void TestPlatform::picturesComeAtOneAndTwoTimes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // as drawn in assets/
    for (const char *tool : {"new", "save", "load", "delete", "print"})
        QTest::newRow(tool) << tool << QSize(16, 16);
    QTest::newRow("morventa") << "morventa" << QSize(32, 32);
    QTest::newRow("dice72") << "dice72" << QSize(72, 72);
    QTest::newRow("circles") << "circles" << QSize(155, 175);
}

void TestPlatform::picturesComeAtOneAndTwoTimes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Compiled in as PNG, so no SVG renderer is needed at run time.
    QVERIFY(!QFile::exists(QStringLiteral(":/%1.svg").arg(name)));
    const QImage one(QStringLiteral(":/%1.png").arg(name));
    const QImage two(QStringLiteral(":/%1@2x.png").arg(name));
    QCOMPARE(one.size(), size);
    QCOMPARE(two.size(), size * 2);
    // The icon a window takes shows the finer one on a screen of twice the density.
    const QPixmap dense = formlook::picture(QStringLiteral(":/%1.png").arg(name)).pixmap(size, 2.0);
    // QPixmap::size counts device pixels: a picture asked for at 16 by 16 with a ratio of 2 must
    // come as 32 by 32.
    QCOMPARE(dense.size(), size * 2);
    // Images of different pixel formats do not compare as equal, so both are brought to one format
    // first. The match then shows that the finer drawing was used and not the small one scaled up.
    QCOMPARE(dense.toImage().convertToFormat(QImage::Format_ARGB32),
             two.convertToFormat(QImage::Format_ARGB32));
}

namespace {

// Debian's font files, as the Windows build ships them.
QString debianFont(const QString &relative)
{
    return QStringLiteral("/usr/share/fonts/truetype/") + relative;
}

} // namespace

void TestPlatform::shippedFontsAreLoaded()
{
    const QString regular = debianFont(QStringLiteral("liberation2/LiberationSans-Regular.ttf"));
    const QString bold = debianFont(QStringLiteral("liberation2/LiberationSans-Bold.ttf"));
    // A machine without the font packages skips the test and does not fail it.
    if (!QFileInfo::exists(regular) || !QFileInfo::exists(bold))
        QSKIP("needs Debian's fonts-liberation2 files (tools/setup.sh)");
    QTemporaryDir dir;
    QVERIFY(QFile::copy(regular, dir.filePath(QStringLiteral("LiberationSans-Regular.ttf"))));
    QVERIFY(QFile::copy(bold, dir.filePath(QStringLiteral("LiberationSans-Bold.ttf"))));
    // What is no font is passed over, whatever it is called.
    writeBytes(dir.filePath(QStringLiteral("Broken.ttf")), "not a font");
    writeBytes(dir.filePath(QStringLiteral("LICENSE.txt")), "licence");
    // The regular and the bold file hold two faces of one family, so its name is expected once.
    // The two files that are no fonts must neither add a name nor stop the loading.
    QCOMPARE(shippedfonts::load(dir.path()), QStringList{QStringLiteral("Liberation Sans")});
    QCOMPARE(shippedfonts::load(dir.filePath(QStringLiteral("missing"))), QStringList());
}

void TestPlatform::shippedDefaultFaceReachesMenus()
{
    const QString dejavu = debianFont(QStringLiteral("dejavu/DejaVuSans.ttf"));
    if (!QFileInfo::exists(dejavu))
        QSKIP("needs Debian's fonts-dejavu-core files (tools/setup.sh)");
    const QFont before = QApplication::font();
    const QFont menuBefore = QApplication::font("QMenu");
    // Fonts are set for the whole application, so the guard is made before the first change. It
    // also runs when a QCOMPARE below fails, since that returns from the function.
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(before);
        QApplication::setFont(menuBefore, "QMenu");
        QApplication::setFont(QApplication::font("QMenuBar"), "QMenuBar");
    });

    // Without the default face among the shipped ones, the platform's faces stay.
    QTemporaryDir none;
    shippedfonts::useShipped(none.path());
    QCOMPARE(QApplication::font(), before);

    QTemporaryDir dir;
    QVERIFY(QFile::copy(dejavu, dir.filePath(QStringLiteral("DejaVuSans.ttf"))));
    shippedfonts::useShipped(dir.path());
    // The null entry stands for the application's general font. The named classes are asked for
    // one by one because a font set for a class wins over the general one, so changing the general
    // font alone might not reach them.
    for (const char *cls : {static_cast<const char *>(nullptr), "QMenu", "QMenuBar", "QMessageBox"}) {
        const QFont f = cls ? QApplication::font(cls) : QApplication::font();
        QCOMPARE(f.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(f.pointSize(), 9);
    }
    QMenu menu;
    // QFont::family gives the name asked for, while QFontInfo gives the face really found, so this
    // fails if the font was named but never loaded.
    QCOMPARE(QFontInfo(menu.font()).family(), QStringLiteral("DejaVu Sans"));
}

int main(int argc, char *argv[])
{
    // A Russian desktop, as the locale reads it when the application starts.
    qputenv("LANG", "ru_RU.UTF-8");
    // LC_ALL wins over LANG and the single LC_ variables, so a setting of the machine that runs
    // the test cannot get through. LANGUAGE is removed because it can name other languages for the
    // interface. All this must come before QApplication, which is why the test has a main of its
    // own.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    TestPlatform test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform.moc"
