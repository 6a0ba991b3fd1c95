#include "sheetsession.h"

#include "common/apperror.h"

void TSheetSession::btnOKClick() { throw AppError(QStringLiteral("не готово")); }
