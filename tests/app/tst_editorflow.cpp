// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// A user's whole road through the catalogue editor and back: entries and a magic kind made in
// the editor are bought at once in the main window's sheet.

#include "app/characterdocument.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogueeditor.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QTest>

// Drives the catalogue editor and the sheet session by direct calls, with no window, on one
// temporary data folder that both read. One scripted prompter is shared by the document and the
// editor and answers the questions either asks. The order matters: catalogue files first, then the
// storage's start, the count of magic kinds, the editing, the hand-back to the session, and only
// then the purchases. The checks read the ritual file on disk, the session's lists and the final
// sheet.
class TestEditorFlow : public QObject
{
    Q_OBJECT
private slots:
    void madeInEditorBoughtOnSheet();
};

// Searches the list the panel shows now, so call it after the AttrClick that opens the category. A
// name that is not listed gives -1.
static int indexOf(const TSheetSession &s, const QString &name)
{
    return int(s.Panel.Items.indexOf(name));
}

void TestEditorFlow::madeInEditorBoughtOnSheet()
{
    TempAppDir dir;
    // The files are written before the document and the editor are built on the folder. Those left
    // empty make each entry added later the first of its list.
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {});
    for (const char *f : {"Force.txt", "Endurance.txt", "Dexterity.txt", "Thinking.txt", "Reliance.txt",
                          "GoodLuck.txt", "Features.txt"})
        writeLines1251(dir.attributes(QString::fromLatin1(f)), {});
    writeLines1251(
        dir.attributes(QStringLiteral("Education.txt")),
        {QStringLiteral("#Магия*сложный, разветвленный$2"), QStringLiteral("Владение видом магии.")});
    // One line here is the one kind that beforeCatalogueEditor counts below.
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {QStringLiteral("Огонь#FireRituals.txt")});
    writeLines1251(dir.attributes(QStringLiteral("FireRituals.txt")), {});

    ScriptedPrompter p;
    CharacterDocument document(dir.path(), p);
    TSheetSession &session = document.session();
    StorageSession &storage = document.storage();
    storage.FormCreate();
    const int given = session.beforeCatalogueEditor();
    QCOMPARE(given, 1);

    TCatalogueEditor editor(dir.path(), p, given);
    editor.FormShow();
    // Choosing the target is not enough: ComEditExit, the leaving of the box, applies the choice,
    // so it comes before the entry's fields are set.
    editor.setTargetIndex(0); // Force
    editor.ComEditExit();
    editor.setName(QStringLiteral("Стрельба"));
    editor.setDescription(QStringLiteral("Меткий огонь из винтовки."));
    // Index 1 is the second difficulty, priced 2 a unit; the two units bought later cost 4.
    editor.setDifficulty(1);
    editor.btnAddClick();
    editor.setTargetIndex(7); // features
    editor.ComEditExit();
    editor.setName(QStringLiteral("Удача"));
    editor.setDescription(QStringLiteral("Три уровня везения."));
    editor.setPrice(QStringLiteral("1/3/5"));
    editor.btnAddClick();

    // Both answers are queued before the click that asks for them, in the order the questions
    // come: the kind's name, then its file.
    p.expectQuery(QStringLiteral("Новый тип магии"), QStringLiteral("Введите название типа магии"), QString(),
                  QStringLiteral("Вуду"));
    p.expectQuery(QStringLiteral("Имя файла"),
                  QStringLiteral("Введите имя файла ритуалов этого типа магии.\n\rПримечание: имя файла "
                                 "обязательно должно заканчиваться на -Rituals.\n\rПример: EurRituals, "
                                 "VuduRituals."),
                  QString(), QStringLiteral("VuduRituals"));
    editor.btnNewMagicClick();
    QCOMPARE(editor.view().targetItems.last(), QStringLiteral("Ритуалы магии (Вуду)"));
    // The new kind's rituals were just checked to be the last target, so size minus one selects
    // them.
    editor.setTargetIndex(int(editor.view().targetItems.size()) - 1);
    editor.ComEditExit();
    for (const QString &ritual : {QStringLiteral("Зов"), QStringLiteral("Проклятие")}) {
        editor.setName(ritual);
        editor.setDescription(QStringLiteral("Ритуал вуду."));
        editor.btnAddClick();
    }
    // Read straight from disk: each btnAddClick has already written its entry, with no separate
    // saving step, and in the order added.
    QCOMPARE(ListEntryNames(dir.attributes(QStringLiteral("VuduRituals.txt"))),
             QStringList({QStringLiteral("Зов"), QStringLiteral("Проклятие")}));
    session.afterCatalogueEditor(given, editor.magicKindCount());
    QCOMPARE(session.MagicKinds, QStringLiteral("Огонь,Вуду"));

    // The skill, two units at its difficulty's price 2.
    session.AttrClick(TCategory::Force);
    session.ListBox1Click(indexOf(session, QStringLiteral("Стрельба")));
    session.sbUnitsUpClick();
    session.sbUnitsUpClick();
    session.btnOKClick();
    // The feature at its second level.
    session.AttrClick(TCategory::Features);
    session.ListBox1Click(indexOf(session, QStringLiteral("Удача")));
    // The answer 3 is the second of the levels 1/3/5 and becomes the row's price.
    p.expectRefine(QStringLiteral("1/3/5"), false, RefineResult{QStringLiteral("3"), QString()});
    session.btnOKClick();
    // The new magic kind, then one of its rituals.
    session.AttrClick(TCategory::Education);
    session.ListBox1Click(indexOf(session, QStringLiteral("Магия")));
    session.sbUnitsUpClick();
    p.expectMagicKind(QStringLiteral("Огонь,Вуду"), QStringLiteral("Вуду"));
    session.btnOKClick();
    // Opening the rituals asks for the kind at once, so this answer is queued before AttrClick;
    // for the skill above, the question comes with btnOKClick.
    p.expectMagicKind(QStringLiteral("Огонь,Вуду"), QStringLiteral("Вуду"));
    session.AttrClick(TCategory::Rituals);
    QCOMPARE(session.Panel.Items, QStringList({QStringLiteral("Зов"), QStringLiteral("Проклятие")}));
    // Row 1 is the second ritual, "Проклятие".
    session.ListBox1Click(1);
    session.btnOKClick();

    QVERIFY2(p.ok(), qPrintable(p.report()));
    QCOMPARE(session.Sheet.table(TCategory::Force).Rows.first().Name, QStringLiteral("Стрельба"));
    QCOMPARE(session.Sheet.table(TCategory::Force).Rows.first().Units, QStringLiteral("2"));
    QCOMPARE(session.Sheet.table(TCategory::Features).Rows.first().Price, QStringLiteral("3"));
    QCOMPARE(session.Sheet.table(TCategory::Education).Rows.first().Name, QStringLiteral("Магия (Вуду)"));
    QCOMPARE(session.Sheet.table(TCategory::Rituals).Rows.first().Name, QStringLiteral("Проклятие"));
    // 100 − 2·2 (skill) − 3 (feature) − 2 (magic) − 2 (ritual)
    QCOMPARE(session.Sheet.Points, 89);
    QCOMPARE(session.Sheet.PointsShown, QStringLiteral("89"));
}

// Runs on QCoreApplication, so no display is needed, but no widget may be created here.
QTEST_GUILESS_MAIN(TestEditorFlow)
#include "tst_editorflow.moc"
