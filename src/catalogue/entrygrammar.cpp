#include "entrygrammar.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

QString ParseEntryName(const QString &) { TODO_BODY; }
QString ParseEntryTags(const QString &) { TODO_BODY; }
QString ParseEntryPrice(const QString &) { TODO_BODY; }
QString ParseEntryDescription(const QString &) { TODO_BODY; }
TEntryKind ClassifyEntry(const QString &) { TODO_BODY; }
