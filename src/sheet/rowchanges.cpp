#include "sheetsession.h"

#include "common/apperror.h"

void TSheetSession::SGridKeyUp(TCategory, int, int) { throw AppError(QStringLiteral("не готово")); }
