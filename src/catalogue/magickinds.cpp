#include "magickinds.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

std::optional<QVector<TMagicListLine>> ReadMagicList(const QString &) { TODO_BODY; }
QString LoadMagicKinds(const QString &, IPrompter &) { TODO_BODY; }
QString RitualsFileOf(const QString &, const QString &, IPrompter &) { TODO_BODY; }
