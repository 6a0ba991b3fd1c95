#include "playersindex.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

QString playersIndexPath(const QString &) { TODO_BODY; }
std::optional<QVector<TPlayersIndexLine>> ReadPlayersIndex(const QString &) { TODO_BODY; }
std::optional<QStringList> ReadPlayerNames(const QString &) { TODO_BODY; }
QString FindPlayerFile(const QString &, const QString &, IPrompter &) { TODO_BODY; }
void AppendPlayer(const QString &, const QString &, const QString &) { TODO_BODY; }
