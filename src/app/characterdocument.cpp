// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "characterdocument.h"

#include "common/apperror.h"
#include "common/prompter.h"
#include "sheet/sheetsession.h"
#include "stepnames.h"
#include "storage/recoveryfile.h"
#include "storage/storagesession.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {

// The character's name as a file name: no folder separators, no control characters.
QString pdfFileName(const QString &character)
{
    QString name;
    for (const QChar c : character)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                    ? QLatin1Char('_')
                    : c;
    name = name.trimmed();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Персонаж"));
    return name + QStringLiteral(".pdf");
}

} // namespace

CharacterDocument::CharacterDocument(const QString &appDir, IPrompter &prompter,
                                     textfile::DeviceFactory writeDevice)
    : m_prompter(prompter), m_session(std::make_unique<TSheetSession>(appDir, prompter)),
      m_storage(std::make_unique<StorageSession>(*m_session, writeDevice)),
      m_history(std::make_unique<SheetHistory>(*m_session, m_storage->StorageEnabled, prompter)),
      m_recovery(std::make_unique<RecoveryFile>(m_session->appDir(), std::move(writeDevice)))
{
    // A new mode reads the players list again, between asking for its points and applying them.
    m_session->BeforeModeApplies = [this] { m_storage->LoadPlayersList(); };
    // The player's file follows the name as the files stand now: an undo never brings back a file.
    m_history->setPlayerNameRestored([this] { m_storage->followPlayerName(); });
    // Before the first change is kept: what the last run left stays to be restored.
    try {
        m_recovery->adoptPreviousRun();
    } catch (const AppError &e) {
        QString text =
            QStringLiteral("Несохранённого персонажа прошлого запуска не удалось отложить: ") + e.text();
        if (m_recovery->canRestore())
            text += QStringLiteral("\n\rВосстановить его можно из меню «Персонаж».");
        m_prompter.error(text);
    }
}

CharacterDocument::~CharacterDocument() = default;

void CharacterDocument::start()
{
    run([this] { m_storage->FormCreate(); });
    m_history->clear();
}

void CharacterDocument::run(const std::function<void()> &command, const StepName &step, int typingBox)
{
    m_history->run(command, step, typingBox);
    emit changed();
    keepUnsaved();
}

void CharacterDocument::runStored(const std::function<void()> &command, const StepName &step)
{
    // What an earlier command saw of the player's file may be out of date by now.
    m_storage->forgetPlayerFile();
    m_history->run(command, step);
    // Also after a command that failed half-way: whatever it left in the file is what counts.
    noteStored();
    emit changed();
    keepUnsaved();
}

void CharacterDocument::replaceSheet(const StepName &step, const std::function<void()> &command)
{
    runStored(command, step);
}

bool CharacterDocument::canRestore() const
{
    return m_recovery->canRestore();
}

KeptSheet CharacterDocument::keptSheet() const
{
    return {m_session->Sheet, quint8(m_session->CurrentMode), m_session->Limits.StartPoints};
}

bool CharacterDocument::keepUnsaved()
{
    bool kept = true;
    try {
        m_recovery->keep(keptSheet(), m_session->Limits);
        m_keepFailureShown = false;
    } catch (const AppError &e) {
        kept = false;
        if (!m_keepFailureShown) {
            m_keepFailureShown = true;
            m_prompter.error(QStringLiteral("Несохранённый персонаж не записан в файл восстановления: %1\n\r"
                                            "Пока запись не удастся, при сбое или закрытии программы он "
                                            "будет потерян.")
                                 .arg(e.text()));
        }
    }
    emit restoreAvailable(m_recovery->canRestore());
    return kept;
}

void CharacterDocument::noteStored()
{
    // The command's own read of the player's file, or what it wrote, tells what the file holds.
    m_recovery->noteStored(keptSheet(), m_storage->CurrentPlayerFile, m_storage->playerFileNow());
}

QStringList CharacterDocument::runRowCommand(TCategory table, int row, RowCommand command,
                                             const StepName &step)
{
    const TCharacterSheet &sheet = m_session->Sheet;
    const auto ritualNames = [&sheet] {
        QStringList names;
        for (const TSheetRow &r : sheet.table(TCategory::Rituals).Rows)
            if (!r.Name.isEmpty())
                names << r.Name;
        return names;
    };
    const QStringList ritualsBefore = ritualNames();
    run([this, table, row, command] { m_session->rowCommand(table, row, command); }, step);
    if (command != RowCommand::DeleteRow || table == TCategory::Rituals)
        return {};
    const QStringList ritualsAfter = ritualNames();
    const QSet<QString> kept(ritualsAfter.cbegin(), ritualsAfter.cend());
    QStringList gone;
    for (const QString &name : ritualsBefore)
        if (!kept.contains(name))
            gone << name;
    return gone;
}

bool CharacterDocument::restorePrevious()
{
    bool restored = false;
    replaceSheet(stepnames::fixed(QStringLiteral("восстановление несохранённого персонажа")),
                 [this, &restored] {
                     restoreSheet(m_recovery->readPrevious());
                     restored = true;
                     // The previous run's file goes only once its sheet is kept as this run's own.
                     if (keepUnsaved())
                         m_recovery->dropPrevious();
                 });
    return restored;
}

void CharacterDocument::restoreSheet(const KeptSheet &kept)
{
    TSheetSession &s = *m_session;
    m_storage->ClearCharacter(true);
    s.SetModeWithPoints(kept.Mode, kept.StartPoints);
    s.Sheet = kept.Sheet;
    // As if the player had typed both names: the player's file is looked up and, with both
    // names given, the storage commands are enabled.
    m_storage->ENameMenExit();
    m_storage->ENamePersExit();
}

QString CharacterDocument::proposedPdfPath() const
{
    QString folder = m_pdfFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // An account without a documents folder starts at home.
        if (!QDir(folder).exists())
            folder = QDir::homePath();
    }
    return QDir(folder).filePath(pdfFileName(m_session->Sheet.Identity.CharacterName));
}

void CharacterDocument::notePdfSaved(const QString &path)
{
    m_pdfFolder = QFileInfo(path).absolutePath();
}
