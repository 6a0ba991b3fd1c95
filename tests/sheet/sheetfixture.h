// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// Small catalogues for the sheet rule tests and a session started on them.

#include "app/characterdocument.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QTest>

#include <memory>

// The kinds of MagicList.txt in file order. "Огонь недр" holds "Огонь"; "Пустота" has an empty
// rituals catalogue, "Тень" one that is missing.
inline const QString kAllKinds = QStringLiteral("Огонь,Вода,Огонь недр,Пустота,Тень");

// Writes each catalogue the tests read, one "#name*type$price" line followed by its description
// line. The order of the entries matters, because the tests click list rows by index, so a new
// entry belongs at the end of its catalogue. Catalogues left out on purpose, such as Thinking.txt,
// stay missing on disk, and the missing-file test depends on that.
inline void writeSheetCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes(QStringLiteral("AllPlayers.txt")), {});
    // Rows 0 to 4 of the Force list. The second "Бег" costs 9 instead of 1, so a test can tell
    // which of two equal names was looked up. "разветвленный" in the type makes "Оружие" ask for a
    // concrete field, and the price "x" of "Кривой" fails only when it is turned into a number.
    writeLines1251(dir.attributes(QStringLiteral("Force.txt")),
                   {
                       QStringLiteral("#Бег*простой$1"),
                       QStringLiteral("Быстрый бег."),
                       QStringLiteral("#Борьба*сложный$2"),
                       QStringLiteral("Борьба без оружия."),
                       QStringLiteral("#Оружие*простой, разветвленный$1"),
                       QStringLiteral("Владение одним видом оружия."),
                       QStringLiteral("#Кривой*простой$x"),
                       QStringLiteral("Цена, которая не число."),
                       QStringLiteral("#Бег*простой$9"),
                       QStringLiteral("Второй бег."),
                   });
    // "Магия" is row 0 and "Грамота" row 1. "Магия" is branched too, but its field is picked with
    // the magic kind chooser instead of typed into a box.
    writeLines1251(dir.attributes(QStringLiteral("Education.txt")),
                   {
                       QStringLiteral("#Магия*сложный, разветвленный$3"),
                       QStringLiteral("Владение видом магии."),
                       QStringLiteral("#Грамота*простой$1"),
                       QStringLiteral("Чтение и письмо."),
                   });
    // "Пирокинез" and "Телепатия" are the skills tied to the psychic feature and barred by the
    // immunity. "Воля" is a neutral name that tests also use to fill rows.
    writeLines1251(dir.attributes(QStringLiteral("Reliance.txt")), {
                                                                       QStringLiteral("#Пирокинез*сложный$2"),
                                                                       QStringLiteral("Огонь силой мысли."),
                                                                       QStringLiteral("#Телепатия*сложный$2"),
                                                                       QStringLiteral("Чтение мыслей."),
                                                                       QStringLiteral("#Воля*простой$1"),
                                                                       QStringLiteral("Твердость духа."),
                                                                   });
    // Slashes in a price separate power levels, and "^" before "$" asks for a concrete field;
    // "Дар" has both. "Богатство" costs more than the 100 points a session starts with.
    // "Сломанная" has no description line, so the next entry follows it directly. The price of
    // "Огромная" is the largest 32-bit signed integer, so subtracting it from a balance below -1
    // overflows.
    writeLines1251(dir.attributes(QStringLiteral("Features.txt")),
                   {
                       QStringLiteral("#Эфирный Иммунитет*особенность$5"),
                       QStringLiteral("Магия не действует."),
                       QStringLiteral("#Экстрасенс*особенность$4"),
                       QStringLiteral("Психические силы."),
                       QStringLiteral("#Сила духа*особенность$2/4/6"),
                       QStringLiteral("Три уровня."),
                       QStringLiteral("#Талант*особенность^$3"),
                       QStringLiteral("Талант в чем-то."),
                       QStringLiteral("#Дар*особенность^$1/2"),
                       QStringLiteral("Дар двух уровней."),
                       QStringLiteral("#Богатство*особенность$150"),
                       QStringLiteral("Дороже ста."),
                       QStringLiteral("#Сломанная*особенность$x"),
                       QStringLiteral("#Огромная*особенность$2147483647"),
                       QStringLiteral("На границе числа."),
                   });
    // Each line is a kind, "#" and the file of its rituals. The kinds and their order must match
    // kAllKinds, which the chooser expectations compare against.
    writeLines1251(dir.attributes(QStringLiteral("MagicList.txt")),
                   {
                       QStringLiteral("Огонь#FireRituals.txt"),
                       QStringLiteral("Вода#WaterRituals.txt"),
                       QStringLiteral("Огонь недр#DeepRituals.txt"),
                       QStringLiteral("Пустота#VoidRituals.txt"),
                       QStringLiteral("Тень#ShadowRituals.txt"),
                   });
    writeLines1251(dir.attributes(QStringLiteral("FireRituals.txt")), {
                                                                          QStringLiteral("#Искра*ритуал$2"),
                                                                          QStringLiteral("Маленький огонь."),
                                                                          QStringLiteral("#Пламя*ритуал$3"),
                                                                          QStringLiteral("Большой огонь."),
                                                                      });
    writeLines1251(dir.attributes(QStringLiteral("WaterRituals.txt")),
                   {QStringLiteral("#Волна*ритуал$2"), QStringLiteral("Вода идет.")});
    // Its only ritual differs from those of "Огонь", so a test can see which of the two files was
    // opened although one name contains the other.
    writeLines1251(dir.attributes(QStringLiteral("DeepRituals.txt")),
                   {QStringLiteral("#Лава*ритуал$2"), QStringLiteral("Огонь из глубин.")});
    // An existing file without entries, which must open as an empty list and not as an error.
    writeLines1251(dir.attributes(QStringLiteral("VoidRituals.txt")), {});
}

// A session started as the window starts it, on the catalogues above.
struct SheetFixture
{
    // Members are destroyed in reverse order, so the document goes first, while the prompter and
    // the directory it was built on still exist. Keep these two declared before it.
    TempAppDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<CharacterDocument> document;
    // Both pointers refer to parts of the document and own nothing; they are set in the
    // constructor once the document exists.
    TSheetSession *session = nullptr;
    StorageSession *storage = nullptr;

    SheetFixture()
    {
        // The catalogues must be on disk before the session starts, since MagicList.txt supplies
        // the kinds that later appear in the chooser.
        writeSheetCatalogues(dir);
        document = std::make_unique<CharacterDocument>(dir.path(), prompter);
        session = &document->session();
        storage = &document->storage();
        // Runs last, when the session, the storage and all files are in place.
        storage->FormCreate();
    }

    TSheetSession &s() { return *session; }
    StorageSession &st() { return *storage; }
    // Gives direct access to the sheet, so a test can plant rows, points or known kinds without
    // buying them.
    TCharacterSheet &sheet() { return session->Sheet; }

    // Opens a category (not the rituals) and clicks the entry of that name.
    void select(TCategory category, const QString &name)
    {
        // Fills Panel.Items, in which the name is then looked up. A category that prompts needs
        // its expectations queued before this call.
        session->AttrClick(category);
        // indexOf finds the first match, so the second "Бег" can't be reached by name; tests click
        // its index instead.
        const int index = int(session->Panel.Items.indexOf(name));
        // A failed check returns from this helper only. The test is marked as failed, but its body
        // goes on with whatever was selected before.
        QVERIFY2(index >= 0, qPrintable(name));
        session->ListBox1Click(index);
    }

    // n clicks on the units spin button, up.
    void unitsUp(int n)
    {
        // Each click charges the price of the selected entry at once: three clicks on an entry of
        // price 2 take a balance of 100 to 94.
        for (int i = 0; i < n; ++i)
            session->sbUnitsUpClick();
    }

    // Buys "Магия" of a kind from the Education catalogue.
    void buyMagic(const QString &kind)
    {
        // No units are clicked, so the purchase costs nothing, and the question about zero units
        // comes up before the chooser. The expectations are queued in that order.
        select(TCategory::Education, QStringLiteral("Магия"));
        prompter.expectMessage(MsgType::Confirm,
                               QStringLiteral("Вы действительно хотите добавить навык со значением 0?"),
                               MsgButtons::OkCancel, MsgAnswer::Ok);
        prompter.expectMagicKind(kAllKinds, kind);
        session->btnOKClick();
    }

    // Opens the rituals of a known kind and buys the ritual of that name.
    void buyRitual(const QString &kind, const QString &ritual)
    {
        // The chooser opens inside AttrClick, so it has to be expected first. The kind must
        // already be known to the sheet, otherwise a message follows and the list stays as it was.
        prompter.expectMagicKind(kAllKinds, kind);
        session->AttrClick(TCategory::Rituals);
        const int index = int(session->Panel.Items.indexOf(ritual));
        QVERIFY2(index >= 0, qPrintable(ritual));
        session->ListBox1Click(index);
        // Rituals need no spin clicks: selecting one sets its units to 1, so the zero question
        // isn't asked.
        session->btnOKClick();
    }

    // Names in row order, which is the order of purchase. A refined entry appears with its field,
    // as in "Оружие (Меч)".
    QStringList names(TCategory c) const
    {
        QStringList out;
        for (const TSheetRow &r : session->Sheet.table(c).Rows)
            out << r.Name;
        return out;
    }

    // The prompts so far were all expected and shown; the script starts afresh.
    bool promptsDone(QString &report)
    {
        // The report and the verdict must both be read before reset() clears the script.
        report = prompter.report();
        const bool good = prompter.ok();
        prompter.reset();
        return good;
    }
};

// A macro and not a function, so that a failing QVERIFY2 returns from the test itself and reports
// the line of that test. The loop makes it a single statement that is safe to use after an
// unbraced if.
#define VERIFY_PROMPTS(fixture)                                                                              \
    do {                                                                                                     \
        QString report_;                                                                                     \
        QVERIFY2((fixture).promptsDone(report_), qPrintable(report_));                                       \
    } while (false)

inline const QString kZeroQuestion = QStringLiteral("Вы действительно хотите добавить навык со значением 0?");
inline const QString kLastPurchase =
    QStringLiteral("Это будет ваше последнее приобретение.\n\rВаши плюшки заканчиваются.");
// Shown when a purchase costs more than the balance holds.
inline const QString kNoPoints = QStringLiteral("А оплачивать кто будет?\n\rУ Вас-то плюшек не хватает.");
