// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The dialogs used by the keyboard alone: where the focus starts and goes, and how they close.
#include "app/taboutbox.h"
#include "catalogue/catalogueeditor.h"
#include "catalogue/ui/tfileform.h"
#include "sheet/ui/tmagicform.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QString focused()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void writeCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {});
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {QStringLiteral("#Бег*простой$1"), QStringLiteral("Быстрый бег."),
                    QStringLiteral("#Плавание*сложный$2"), QStringLiteral("Вода.")});
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT
private slots:
    void init() { writeCatalogues(m_dir); }
    void cleanup()
    {
        m_editor.reset();
        m_prompter.reset();
    }
    void magicKindFocusIsTheChosenKind();
    void editorTabFollowsTheWindow();
    void editorFirstTabAfterATargetGoesToTheList();
    void difficultyGroupReadsTheCheckedOne();
    void escapeClosesTheEditorAndTheAboutBox_data();
    void escapeClosesTheEditorAndTheAboutBox();

private:
    // The catalogue editor on the test's catalogues, shown; false when it never became active.
    bool openEditor()
    {
        m_editor = std::make_unique<TFileForm>(m_dir.path(), m_prompter, 1);
        m_editor->show();
        return QTest::qWaitForWindowActive(m_editor.get());
    }
    // The first target, "Сила", chosen with the arrows, and Tab.
    void chooseForceByKeys()
    {
        auto *target = m_editor->findChild<QComboBox *>(QStringLiteral("ComEdit"));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Tab);
    }

    TempAppDir m_dir;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TFileForm> m_editor;
};

void TestDialogKeys::magicKindFocusIsTheChosenKind()
{
    TMagicForm form(QStringLiteral("Огонь,Вода,Воздух"));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *chosen = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(chosen);
    QVERIFY(chosen->isChecked());
    QCOMPARE(chosen->text(), QStringLiteral("Огонь"));
    // The arrows move the choice and the focus together.
    QTest::keyClick(chosen, Qt::Key_Down);
    chosen = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(chosen && chosen->isChecked());
    QCOMPARE(chosen->text(), QStringLiteral("Вода"));
    // Enter confirms the kind chosen.
    QTest::keyClick(chosen, Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.text(), QStringLiteral("Вода"));
}

void TestDialogKeys::editorTabFollowsTheWindow()
{
    QVERIFY(openEditor());
    TFileForm &editor = *m_editor;
    // Every control enabled, as a skill's entry shows them, and Tab walks them from the top of
    // the window down, each row from left to right.
    for (QWidget *w : editor.findChildren<QWidget *>())
        w->setEnabled(true);
    QStringList order;
    QWidget *w = editor.findChild<QWidget *>(QStringLiteral("ComEdit"));
    w->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 16; ++i) {
        order << focused();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // One radio button of the group is a Tab stop: the checked one.
    QCOMPARE(order, QStringLiteral("ComEdit lbList leName MDef rgDif0 cbSpec cbBanch cbConcretika edPrice "
                                   "btnNewMagic btnClear btnAdd btnDel btnCancel ComEdit lbList")
                        .split(QLatin1Char(' ')));
    QVERIFY2(m_prompter.ok(), qPrintable(m_prompter.report()));
}

void TestDialogKeys::editorFirstTabAfterATargetGoesToTheList()
{
    QVERIFY(openEditor());
    TFileForm &editor = *m_editor;
    // "Сила", chosen with the arrows: the choice is applied as the box is left, before the
    // focus goes on, so the first Tab reaches the list the choice fills.
    chooseForceByKeys();
    QCOMPARE(editor.editor().lastTarget(), 0);
    QCOMPARE(focused(), QStringLiteral("lbList"));
    QVERIFY2(m_prompter.ok(), qPrintable(m_prompter.report()));
}

void TestDialogKeys::difficultyGroupReadsTheCheckedOne()
{
    QVERIFY(openEditor());
    TFileForm &editor = *m_editor;
    chooseForceByKeys();
    // "Плавание" is a hard skill.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Tab reaches the checked button, which reads itself as checked.
    for (int i = 0; i < 10 && !focused().startsWith(QLatin1String("rgDif")); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("rgDif1"));
    QVERIFY(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->state().checked);
    // The arrows still reach every difficulty, and the group follows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("rgDif2"));
    QCOMPARE(editor.editor().view().difficulty, 2);
    QVERIFY(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->state().checked);
    // Tab goes on from the group, and Shift+Tab comes back to the difficulty now checked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("cbSpec"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("rgDif2"));
    QVERIFY2(m_prompter.ok(), qPrintable(m_prompter.report()));
}

void TestDialogKeys::escapeClosesTheEditorAndTheAboutBox_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("editor") << QStringLiteral("editor");
    QTest::newRow("about") << QStringLiteral("about");
}

void TestDialogKeys::escapeClosesTheEditorAndTheAboutBox()
{
    QFETCH(QString, dialog);
    std::unique_ptr<QDialog> box;
    if (dialog == QLatin1String("editor"))
        box = std::make_unique<TFileForm>(m_dir.path(), m_prompter, 1);
    else
        box = std::make_unique<TAboutBox>();
    bool closed = false;
    QTimer::singleShot(0, box.get(), [&box, &closed] {
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(),
                        Qt::Key_Escape);
        closed = !box->isVisible();
        // Closed by the test if Escape did not.
        box->done(QDialog::Accepted + 5);
    });
    box->exec();
    QVERIFY(closed);
    // In the editor's open list of targets, Escape closes the list alone.
    if (auto *editor = qobject_cast<TFileForm *>(box.get())) {
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        auto *target = editor->findChild<QComboBox *>(QStringLiteral("ComEdit"));
        target->showPopup();
        QTRY_VERIFY(target->view()->isVisible());
        QTest::keyClick(target->view(), Qt::Key_Escape);
        QTRY_VERIFY(!target->view()->isVisible());
        QVERIFY(editor->isVisible());
    }
    QVERIFY2(m_prompter.ok(), qPrintable(m_prompter.report()));
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
