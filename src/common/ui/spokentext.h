// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QList>
#include <QString>

// What the main window tells a screen reader of the steps and commands that no control in
// focus can tell: one short sentence each, without the focus moving.
namespace spoken {

// "Плюшки: 93".
QString balance(qint32 points);
// "Ловкость: 2. Плюшки: 90".
QString step(const QString &subject, const QString &value, qint32 points);
// "Ловкость: 5, больше нельзя": a step at its limit, which the sheet refuses without a message.
QString limit(const QString &subject, const QString &value, bool up);
// "1 запись", "3 записи", "12 записей".
QString entries(int count);
QString categoryOpened(const QString &caption, int count);
QString loaded(const QString &character, const QString &player, qint32 points);
QString notFound(const QString &character, const QString &player);
QString restored(const QString &character, const QString &player, qint32 points);
QString cleared(qint32 points);
QString deleted(const QString &character, const QString &player, qint32 points);
QString pdfSaved(const QString &path);
// "Куплено: «Бег». Плюшки: 93".
QString bought(const QString &row, qint32 points);
// The sheet a new name emptied, and how to get it back.
QString emptiedByName();
// OK before a feature or a ritual is paid: its price (one a level) and what each leaves.
QString okBeforePaying(const QList<qint32> &prices, const QList<qint32> &balances);
// A storage command's shortcut pressed while the command is disabled: what it waits for.
QString commandUnavailable(const QString &command, bool characterBeingTyped);
// The catalogue editor's «Очистить», «Добавить», «Удалить» and «Новый тип магии».
QString entryAdded(const QString &name, int count);
QString entryReplaced(const QString &name);
QString entryDeleted(const QString &name, int count);
QString fieldsCleared();
QString magicKindAdded(const QString &kind);
// A «Магия» row deleted with the rituals of its kind.
QString ritualsRemoved(const QString &magicRow, const QStringList &rituals, qint32 refund);

} // namespace spoken
