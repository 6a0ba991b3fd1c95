#include "sheetsession.h"

#include "common/apperror.h"

// Placeholder bodies; the rules follow.
#define TODO_BODY throw AppError(QStringLiteral("не готово"))

TSheetSession::TSheetSession(QString appDir, IPrompter &prompter) : m_appDir(std::move(appDir)), m_prompter(prompter) {}
QString TSheetSession::attributesDir() const { TODO_BODY; }
void TSheetSession::FormCreate() { TODO_BODY; }
void TSheetSession::ResetSheet() { TODO_BODY; }
void TSheetSession::SetMode(TGenerationMode) { TODO_BODY; }
void TSheetSession::SetModeWithPoints(quint8, qint32) { TODO_BODY; }
void TSheetSession::ModeCommand(TGenerationMode) { TODO_BODY; }
void TSheetSession::acNewChar() { TODO_BODY; }
bool TSheetSession::CheckBalance(qint32) { TODO_BODY; }
qint32 TSheetSession::charged(qint32) const { TODO_BODY; }
void TSheetSession::showPoints() { TODO_BODY; }
void TSheetSession::SpinButtonUpClick(TCategory) { TODO_BODY; }
void TSheetSession::SpinButtonDownClick(TCategory) { TODO_BODY; }
void TSheetSession::sbUnitsUpClick() { TODO_BODY; }
void TSheetSession::sbUnitsDownClick() { TODO_BODY; }
void TSheetSession::EnableStorageCommands(bool) { TODO_BODY; }
void TSheetSession::ClearIdentity() { TODO_BODY; }
void TSheetSession::ClearCharacter(bool) { TODO_BODY; }
void TSheetSession::LoadPlayersList() { TODO_BODY; }
