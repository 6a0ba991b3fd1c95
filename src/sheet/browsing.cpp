#include "sheetsession.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

void TSheetSession::AttrClick(TCategory) { TODO_BODY; }
void TSheetSession::ListBox1Click(int) { TODO_BODY; }
TCategory TSheetSession::TableOfCatalogue(const QString &) { TODO_BODY; }
int TSheetSession::beforeCatalogueEditor() { TODO_BODY; }
void TSheetSession::afterCatalogueEditor(int, int) { TODO_BODY; }
