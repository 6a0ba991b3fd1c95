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

inline void writeSheetCatalogues(const TempAppDir &dir)
{
    writeLines1251(dir.attributes("AllPlayers.txt"), {});
    writeLines1251(dir.attributes("Force.txt"), {
                                                    "#Бег*простой$1",
                                                    "Быстрый бег.",
                                                    "#Борьба*сложный$2",
                                                    "Борьба без оружия.",
                                                    "#Оружие*простой, разветвленный$1",
                                                    "Владение одним видом оружия.",
                                                    "#Кривой*простой$x",
                                                    "Цена, которая не число.",
                                                    "#Бег*простой$9",
                                                    "Второй бег.",
                                                });
    writeLines1251(dir.attributes("Education.txt"), {
                                                        "#Магия*сложный, разветвленный$3",
                                                        "Владение видом магии.",
                                                        "#Грамота*простой$1",
                                                        "Чтение и письмо.",
                                                    });
    writeLines1251(dir.attributes("Reliance.txt"), {
                                                       "#Пирокинез*сложный$2",
                                                       "Огонь силой мысли.",
                                                       "#Телепатия*сложный$2",
                                                       "Чтение мыслей.",
                                                       "#Воля*простой$1",
                                                       "Твердость духа.",
                                                   });
    writeLines1251(dir.attributes("Features.txt"), {
                                                       "#Эфирный Иммунитет*особенность$5",
                                                       "Магия не действует.",
                                                       "#Экстрасенс*особенность$4",
                                                       "Психические силы.",
                                                       "#Сила духа*особенность$2/4/6",
                                                       "Три уровня.",
                                                       "#Талант*особенность^$3",
                                                       "Талант в чем-то.",
                                                       "#Дар*особенность^$1/2",
                                                       "Дар двух уровней.",
                                                       "#Богатство*особенность$150",
                                                       "Дороже ста.",
                                                       "#Сломанная*особенность$x",
                                                       "#Огромная*особенность$2147483647",
                                                       "На границе числа.",
                                                   });
    writeLines1251(dir.attributes("MagicList.txt"), {
                                                        "Огонь#FireRituals.txt",
                                                        "Вода#WaterRituals.txt",
                                                        "Огонь недр#DeepRituals.txt",
                                                        "Пустота#VoidRituals.txt",
                                                        "Тень#ShadowRituals.txt",
                                                    });
    writeLines1251(dir.attributes("FireRituals.txt"), {
                                                          "#Искра*ритуал$2",
                                                          "Маленький огонь.",
                                                          "#Пламя*ритуал$3",
                                                          "Большой огонь.",
                                                      });
    writeLines1251(dir.attributes("WaterRituals.txt"), {"#Волна*ритуал$2", "Вода идет."});
    writeLines1251(dir.attributes("DeepRituals.txt"), {"#Лава*ритуал$2", "Огонь из глубин."});
    writeLines1251(dir.attributes("VoidRituals.txt"), {});
}

// A session started as the window starts it, on the catalogues above.
struct SheetFixture
{
    TempAppDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<CharacterDocument> document;
    TSheetSession *session = nullptr;
    StorageSession *storage = nullptr;

    SheetFixture()
    {
        writeSheetCatalogues(dir);
        document = std::make_unique<CharacterDocument>(dir.path(), prompter);
        session = &document->session();
        storage = &document->storage();
        storage->FormCreate();
    }

    TSheetSession &s() { return *session; }
    StorageSession &st() { return *storage; }
    TCharacterSheet &sheet() { return session->Sheet; }

    // Opens a category (not the rituals) and clicks the entry of that name.
    void select(TCategory category, const QString &name)
    {
        session->AttrClick(category);
        const int index = int(session->Panel.Items.indexOf(name));
        QVERIFY2(index >= 0, qPrintable(name));
        session->ListBox1Click(index);
    }

    // n clicks on the units spin button, up.
    void unitsUp(int n)
    {
        for (int i = 0; i < n; ++i)
            session->sbUnitsUpClick();
    }

    // Buys "Магия" of a kind from the Education catalogue.
    void buyMagic(const QString &kind)
    {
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
        prompter.expectMagicKind(kAllKinds, kind);
        session->AttrClick(TCategory::Rituals);
        const int index = int(session->Panel.Items.indexOf(ritual));
        QVERIFY2(index >= 0, qPrintable(ritual));
        session->ListBox1Click(index);
        session->btnOKClick();
    }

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
        report = prompter.report();
        const bool good = prompter.ok();
        prompter.reset();
        return good;
    }
};

#define VERIFY_PROMPTS(fixture)                                                                              \
    do {                                                                                                     \
        QString report_;                                                                                     \
        QVERIFY2((fixture).promptsDone(report_), qPrintable(report_));                                       \
    } while (false)

inline const QString kZeroQuestion = QStringLiteral("Вы действительно хотите добавить навык со значением 0?");
inline const QString kLastPurchase =
    QStringLiteral("Это будет ваше последнее приобретение.\n\rВаши плюшки заканчиваются.");
inline const QString kNoPoints = QStringLiteral("А оплачивать кто будет?\n\rУ Вас-то плюшек не хватает.");
