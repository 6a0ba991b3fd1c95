// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheet/sheetsession.h"

#include "common/datapaths.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"

namespace {

// The genitive names of the months that have a 31st day.
const QString Months31 = QStringLiteral("января,марта,мая,июля,августа,октября,декабря");
const QString kFebruary = QStringLiteral("февраля");

} // namespace

void TSheetSession::LoadCharacterList(const QString &path)
{
    if (!textfile::exists(path)) {
        m_prompter.error(QStringLiteral("Файл персонажей не найден"));
        return;
    }
    CharacterList = ReadRecordNames(path);
}

void TSheetSession::ENameMenChange()
{
    ClearCharacter(false);
    ResetSheet();
}

void TSheetSession::ENameMenSelect()
{
    // The window has put the chosen player into the box already; the choice keeps it there.
    const QString chosen = Sheet.Identity.PlayerName;
    ClearCharacter(true);
    ResetSheet();
    Sheet.Identity.PlayerName = chosen;
}

void TSheetSession::ENameMenExit()
{
    // Cleared first, so a player whose lookup fails never inherits the previous player's file.
    CurrentPlayerFile.clear();
    const QString path = FindPlayerFile(m_appDir, Sheet.Identity.PlayerName, m_prompter);
    if (path.isEmpty())
        return;
    CurrentPlayerFile = datapaths::charactersDir(m_appDir) + datapaths::fileNameOf(path);
    LoadCharacterList(CurrentPlayerFile);
}

void TSheetSession::ENamePersChange()
{
    ClearIdentity();
    ResetSheet();
}

void TSheetSession::ENamePersSelect()
{
    if (!Sheet.Identity.CharacterName.isEmpty() && !Sheet.Identity.PlayerName.isEmpty())
        EnableStorageCommands(true);
    ClearIdentity();
    ResetSheet();
}

void TSheetSession::ENamePersExit()
{
    if (!Sheet.Identity.CharacterName.isEmpty() && !Sheet.Identity.PlayerName.isEmpty())
        EnableStorageCommands(true);
}

bool TSheetSession::CheckBeforeSaving()
{
    const TIdentity &id = Sheet.Identity;
    const struct
    {
        bool failed;
        const char *message;
    } checks[] = {
        {id.Sex == TSex::None, "Пол персонажа не определен."},
        {id.Day.isEmpty(), "Неизвестен день рождения персонажа."},
        {id.Month.isEmpty(), "Неизвестен месяц рождения персонажа."},
        {id.Year.isEmpty(), "Неизвестен год рождения персонажа."},
        {id.CharacterName.isEmpty(), "Неизвестно имя персонажа."},
        {id.PlayerName.isEmpty(), "Неизвестно имя игрока."},
    };
    for (const auto &c : checks) {
        if (c.failed) {
            m_prompter.error(QString::fromUtf8(c.message));
            return false;
        }
    }
    const qint32 year = StrToInt(id.Year);
    const qint32 day = StrToInt(id.Day);
    return CheckBirthDate(day, year, id.Month);
}

bool TSheetSession::CheckBirthDate(qint32 day, qint32 year, const QString &month)
{
    QString refusal;
    if (day == 29 && month == kFebruary && year % 4 != 0)
        refusal = QStringLiteral("29 февраля бывает только в високосном году..");
    else if (day == 30 && month == kFebruary)
        refusal = QStringLiteral("Ух ты! 30 февраля! Какое интересное летоисчеление..");
    // A containment test: any part of the list passes, but an empty text is not found in it.
    else if (day == 31 && (month.isEmpty() || !Months31.contains(month)))
        refusal = QStringLiteral("К Вашему сожалению в этом месяце нет 31 числа..");
    if (refusal.isEmpty())
        return true;
    m_prompter.error(refusal);
    return false;
}
