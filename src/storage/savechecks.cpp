// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// What a character needs before it is saved: a whole identity and a birth date the calendar has.
#include "storagesession.h"

#include "common/numbers.h"
#include "common/prompter.h"
#include "sheet/sheetsession.h"

namespace {

// The genitive names of the months that have a 31st day.
const QString Months31 = QStringLiteral("января,марта,мая,июля,августа,октября,декабря");
const QString kFebruary = QStringLiteral("февраля");

} // namespace

bool StorageSession::CheckBeforeSaving()
{
    const TIdentity &id = m_sheet.Sheet.Identity;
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
            prompter().error(QString::fromUtf8(c.message));
            return false;
        }
    }
    const qint32 year = StrToInt(id.Year);
    const qint32 day = StrToInt(id.Day);
    return CheckBirthDate(day, year, id.Month);
}

bool StorageSession::CheckBirthDate(qint32 day, qint32 year, const QString &month)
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
    prompter().error(refusal);
    return false;
}
