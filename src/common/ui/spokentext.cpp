// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "spokentext.h"

#include <QDir>
#include <QStringList>

namespace spoken {

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

// «Громов» игрока «Иван»; the player alone or nothing where a name is missing.
QString whose(const QString &character, const QString &player)
{
    // Each part brings its own leading space, so callers join the result straight after «персонаж»
    // and an empty result leaves no stray blank.
    QString text;
    if (!character.isEmpty())
        text = QLatin1Char(' ') + quoted(character);
    if (!player.isEmpty())
        text += QStringLiteral(" игрока ") + quoted(player);
    return text;
}

// "2, 4 или 6".
QString alternatives(const QList<qint32> &numbers)
{
    QStringList texts;
    for (const qint32 n : numbers)
        texts << QString::number(n);
    // An empty list gives an empty text and a single number stands alone; from two on, the last is
    // taken off first, so 2, 4, 6 becomes "2, 4" and then "2, 4 или 6".
    if (texts.size() < 2)
        return texts.join(QString());
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" или ") + last;
}

} // namespace

QString balance(qint32 points)
{
    return QStringLiteral("Плюшки: %1").arg(points);
}

// Joined with + rather than arg(), so a percent sign in a subject or value stays plain text.
QString step(const QString &subject, const QString &value, qint32 points)
{
    return subject + QStringLiteral(": ") + value + QStringLiteral(". ") + balance(points);
}

QString limit(const QString &subject, const QString &value, bool up)
{
    return subject + QStringLiteral(": ") + value +
           (up ? QStringLiteral(", больше нельзя") : QStringLiteral(", меньше нельзя"));
}

QString entries(int count)
{
    // The last two digits are checked before the last one, because 11 to 14 break the pattern: 21
    // gives «запись» and 22 «записи», but 112 has tens = 12 and gives «записей». Zero and 5 to 9
    // fall through to «записей» too.
    const int tens = count % 100;
    const int ones = count % 10;
    const char *word = (tens >= 11 && tens <= 14) ? "записей"
                       : ones == 1                ? "запись"
                       : (ones >= 2 && ones <= 4) ? "записи"
                                                  : "записей";
    // The words are narrow literals, so they are decoded as UTF-8; a Latin-1 conversion would
    // garble the Cyrillic.
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(word);
}

QString categoryOpened(const QString &caption, int count)
{
    return QStringLiteral("Открыта категория ") + quoted(caption) + QStringLiteral(": в наличии ") +
           entries(count);
}

QString loaded(const QString &character, const QString &player, qint32 points)
{
    return QStringLiteral("Загружен персонаж") + whose(character, player) + QStringLiteral(". ") +
           balance(points);
}

QString notFound(const QString &character, const QString &player)
{
    // No balance is told here, unlike in loaded and restored, since the sheet stays as it was.
    return QStringLiteral("Не найден персонаж") + whose(character, player) +
           QStringLiteral(": лист не изменился");
}

QString restored(const QString &character, const QString &player, qint32 points)
{
    return QStringLiteral("Восстановлен несохранённый персонаж") + whose(character, player) +
           QStringLiteral(". ") + balance(points);
}

QString bought(const QString &row, qint32 points)
{
    return QStringLiteral("Куплено: ") + quoted(row) + QStringLiteral(". ") + balance(points);
}

QString cleared(qint32 points)
{
    return QStringLiteral("Форма очищена. ") + balance(points);
}

QString deleted(const QString &character, const QString &player, qint32 points)
{
    // Ends with the whole text of cleared, so a change of wording there shows here too: «Удалён
    // персонаж «Громов» игрока «Иван». Форма очищена. Плюшки: 100».
    return QStringLiteral("Удалён персонаж") + whose(character, player) + QStringLiteral(". ") +
           cleared(points);
}

QString pdfSaved(const QString &path)
{
    return QStringLiteral("Лист персонажа сохранён в PDF: ") + QDir::toNativeSeparators(path);
}

QString emptiedByName()
{
    // The shortcut is written into the sentence, so it must be changed along with the key that
    // undoes.
    return QStringLiteral("Имя сменилось, лист персонажа очищен. Ctrl+Z вернёт прежний лист");
}

QString okBeforePaying(const QList<qint32> &prices, const QList<qint32> &balances)
{
    // Both lists must run in the same order, as the listener pairs them by position: prices 2, 4
    // with balances 8, 6 give «ОК. Цена по уровням: 2 или 4. После покупки плюшки: 8 или 6». Only
    // the number of prices picks the wording; the sizes are not compared.
    return (prices.size() > 1 ? QStringLiteral("ОК. Цена по уровням: ") : QStringLiteral("ОК. Цена: ")) +
           alternatives(prices) + QStringLiteral(". После покупки плюшки: ") + alternatives(balances);
}

QString commandUnavailable(const QString &command, bool characterBeingTyped)
{
    // The closing quote mark stands at the start of each branch, so both branches must keep it to
    // match the one opened here.
    return QStringLiteral("Команда «") + command +
           (characterBeingTyped
                ? QStringLiteral("» станет доступна, когда закончен ввод имени персонажа: нажмите Tab")
                : QStringLiteral("» недоступна: впишите имя играющего и имя персонажа"));
}

QString entryAdded(const QString &name, int count)
{
    return QStringLiteral("Добавлено в каталог: ") + quoted(name) + QStringLiteral(". В списке ") +
           entries(count);
}

QString entryReplaced(const QString &name)
{
    return QStringLiteral("Заменено в каталоге: ") + quoted(name);
}

QString fieldsCleared()
{
    return QStringLiteral("Поля описания очищены");
}

QString entryDeleted(const QString &name, int count)
{
    return QStringLiteral("Удалено из каталога: ") + quoted(name) + QStringLiteral(". В списке ") +
           entries(count);
}

QString magicKindAdded(const QString &kind)
{
    return QStringLiteral("Добавлен тип магии ") + quoted(kind);
}

QString ritualsRemoved(const QString &magicRow, const QStringList &rituals, qint32 refund)
{
    // The ritual names are joined unquoted, and the phrase is not dropped for an empty list, so
    // this is meant for a row that took at least one ritual with it.
    return QStringLiteral("Вместе со строкой ") + quoted(magicRow) + QStringLiteral(" удалены ритуалы: ") +
           rituals.join(QStringLiteral(", ")) + QStringLiteral(". Возвращено плюшек: ") +
           QString::number(refund);
}

} // namespace spoken
