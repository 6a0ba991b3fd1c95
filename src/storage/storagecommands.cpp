#include "sheet/sheetsession.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

void TSheetSession::acSaveCharExecute() { TODO_BODY; }
void TSheetSession::acLoadCharExecute() { TODO_BODY; }
void TSheetSession::mReNameClick() { TODO_BODY; }
void TSheetSession::acDeleteCharExecute() { TODO_BODY; }
