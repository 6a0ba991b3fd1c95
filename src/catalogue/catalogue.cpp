#include "catalogue.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

QStringList ListEntryNames(const QString &) { TODO_BODY; }
std::optional<TCatalogueEntry> FindEntry(const QString &, const QString &, TMatch) { TODO_BODY; }
