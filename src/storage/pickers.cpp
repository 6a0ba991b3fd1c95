#include "sheet/sheetsession.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

void TSheetSession::LoadCharacterList(const QString &) { TODO_BODY; }
void TSheetSession::ENameMenChange() { TODO_BODY; }
void TSheetSession::ENameMenSelect() { TODO_BODY; }
void TSheetSession::ENameMenExit() { TODO_BODY; }
void TSheetSession::ENamePersChange() { TODO_BODY; }
void TSheetSession::ENamePersSelect() { TODO_BODY; }
void TSheetSession::ENamePersExit() { TODO_BODY; }
bool TSheetSession::CheckBeforeSaving() { TODO_BODY; }
bool TSheetSession::CheckBirthDate(qint32, qint32, const QString &) { TODO_BODY; }
