#include "characterfile.h"

#include "common/apperror.h"

#define TODO_BODY throw AppError(QStringLiteral("не готово"))

QString RecordName(const QString &) { TODO_BODY; }
QString SerialiseTable(const TSheetTable &, bool) { TODO_BODY; }
QStringList ComposeRecord(const TCharacterSheet &, quint8, qint32) { TODO_BODY; }
void WriteCharacter(bool, const QString &, const QStringList &) { TODO_BODY; }
bool FindCharacterRecord(const QString &, const QString &) { TODO_BODY; }
QStringList ReadRecordNames(const QString &) { TODO_BODY; }
bool ReadCharacter(const QString &, const QString &, TCharacterSheet &, const std::function<void(quint8, qint32)> &) { TODO_BODY; }
void ReadTableLine(const QString &, TCharacterSheet &) { TODO_BODY; }
void RemoveCharacter(const QString &, const QString &) { TODO_BODY; }
void ReplaceCharacter(const QString &, const QString &, const QStringList &) { TODO_BODY; }
