// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "storagesession.h"

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "sheet/sheetsession.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"
#include "storage/storagetext.h"

#include <QDir>
#include <QFile>

namespace {

// Runs the save, load, rename and delete commands, moving a character between the live sheet and
// the file at CurrentPlayerFile. An empty CurrentPlayerFile means the player has no file yet:
// saving then creates and indexes one, renaming changes only the sheet, and loading and deleting
// warn. Saving and renaming compose the whole record in memory before they write, so a field that
// cannot be stored stops them with the disk unchanged. A BusyScope covers only the file work and
// ends before the next dialog, and the character list is reread after each change to the file.
const QString kSaved = QStringLiteral("Данные о персонаже успешно сохранены.");
const QString kNoCharacterFile = QStringLiteral("Файл персонажей не найден");

// The part of an answer before its first '.'.
QString fileStem(const QString &answer)
{
    // "ivan.old.txt" gives "ivan", while ".txt" gives an empty stem, which askNewPlayerFile
    // answers by asking again.
    const qsizetype dot = answer.indexOf(QLatin1Char('.'));
    return dot < 0 ? answer : answer.left(dot);
}

// Empty text passes, so the caller has to rule it out first.
bool onlyFileNameChars(const QString &text)
{
    for (const QChar c : text) {
        if (!FileNameChars.contains(c))
            return false;
    }
    return true;
}

// Also a name that differs only in letter case: on a file system that ignores case it is the same file.
bool charactersDirHolds(const QString &dir, const QString &file)
{
    // Hidden and system entries and subdirectories count as well, since each of them already
    // occupies its name. A missing directory lists nothing and so holds no clash.
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        if (e.compare(file, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The record of the current sheet, or an error box naming the field it cannot hold.
bool composeOrRefuse(StorageSession &s, const TCharacterSheet &sheet, QStringList &record)
{
    try {
        // Mode and start points come from the session, not the sheet; loading hands the same two
        // values back to SetModeWithPoints.
        record = ComposeRecord(sheet, s.sheet().CurrentMode, s.sheet().Limits.StartPoints);
        return true;
    } catch (const AppError &e) {
        s.sheet().prompter().error(e.text());
        return false;
    }
}

// The new player's file name, asked until it is usable; false on Cancel.
bool askNewPlayerFile(StorageSession &s, QString &file)
{
    IPrompter &prompter = s.sheet().prompter();
    const QString charactersDir = datapaths::charactersDir(s.sheet().appDir());
    QString text;
    for (;;) {
        // The prompt's words stay as they always were; the rule is told to a screen reader too.
        if (!prompter.inputQueryWithRule(
                QStringLiteral("Имя файла"), QStringLiteral("Введите имя Вашего файла"),
                QStringLiteral("Только английские буквы и цифры, без пробелов, например masha; "
                               ".txt программа добавит сама."),
                text))
            return false;
        text = fileStem(text);
        if (text.isEmpty())
            continue;
        if (!onlyFileNameChars(text)) {
            prompter.error(QStringLiteral("Используйте в названии цифры и английские буквы"));
            continue;
        }
        file = text + QStringLiteral(".txt");
        if (datapaths::isDeviceName(text) || PlayersIndexMentions(s.sheet().appDir(), file) ||
            charactersDirHolds(charactersDir, file)) {
            prompter.error(QStringLiteral("Придумайте другое название файла"));
            text.clear();
            continue;
        }
        return true;
    }
}

// A new player's first save: the file is created, then the index names it.
void saveNewPlayer(StorageSession &s, const QStringList &record)
{
    IPrompter &prompter = s.sheet().prompter();
    const QString player = s.sheet().Sheet.Identity.PlayerName;
    try {
        checkIndexPlayerName(player);
    } catch (const AppError &e) {
        prompter.error(e.text());
        return;
    }
    if (!textfile::exists(playersIndexPath(s.sheet().appDir()))) {
        prompter.error(QStringLiteral("Файл AllPlayers.txt не найден: нового играющего некуда записать.\n\r"
                                      "Персонаж не сохранен."));
        return;
    }
    QString file;
    if (!askNewPlayerFile(s, file))
        return;
    const QString path = datapaths::charactersDir(s.sheet().appDir()) + file;
    {
        BusyScope busy(prompter);
        WriteCharacter(true, path, record, s.writeDevice());
        // A failed index line takes the new file back, so the save happens whole or not at all.
        try {
            AppendPlayer(s.sheet().appDir(), player, file, s.writeDevice());
        } catch (...) {
            QFile::remove(path);
            throw;
        }
    }
    s.CurrentPlayerFile = path;
    prompter.information(kSaved);
    s.LoadPlayersList();
    s.LoadCharacterList(s.CurrentPlayerFile);
}

} // namespace

void StorageSession::acSaveCharExecute()
{
    if (!CheckBeforeSaving())
        return;
    QStringList record;
    if (!composeOrRefuse(*this, m_sheet.Sheet, record))
        return;
    if (CurrentPlayerFile.isEmpty()) {
        saveNewPlayer(*this, record);
        return;
    }
    // One read and one pass over it decide; one write stores, and the pass gives the list.
    const TIdentity &id = m_sheet.Sheet.Identity;
    const auto removal = [&id](QByteArray bytes) {
        return CharacterRemoval(std::move(bytes), id.CharacterName, CharacterRemoval::Names::Kept);
    };
    std::optional<CharacterRemoval> stored;
    {
        BusyScope busy(prompter());
        stored.emplace(removal(readPlayerFile(CurrentPlayerFile)));
    }
    if (stored->found()) {
        const QString question = QStringLiteral("У игрока ") + id.PlayerName +
                                 QStringLiteral(" уже существует персонаж ") + QStringLiteral(" с именем ") +
                                 id.CharacterName + QStringLiteral(". Заменить?");
        if (prompter().message(MsgType::Warning, question, MsgButtons::YesNo) == MsgAnswer::No)
            return;
        // The old records go and the new one comes in one rewrite, so the character is never lost;
        // from the file as it stands now, should it have changed while the question waited.
        BusyScope busy(prompter());
        if (playerFileChanged(CurrentPlayerFile))
            stored.emplace(removal(readPlayerFile(CurrentPlayerFile)));
        writePlayerFile(CurrentPlayerFile, [&] { return stored->take(record); });
    } else {
        BusyScope busy(prompter());
        writePlayerFile(CurrentPlayerFile,
                        [&] { return storagetext::withLinesAppended(stored->releaseBytes(), record); });
    }
    prompter().information(kSaved);
    CharacterList = stored->keptNames() + QStringList{id.CharacterName};
}

bool StorageSession::acLoadCharExecute()
{
    if (CurrentPlayerFile.isEmpty()) {
        prompter().warning(kNoCharacterFile);
        return false;
    }
    BusyScope busy(prompter());
    return ReadCharacterBytes(
        readPlayerFile(CurrentPlayerFile), CurrentPlayerFile, m_sheet.Sheet.Identity.CharacterName,
        m_sheet.Sheet, [this](quint8 mode, qint32 points) { m_sheet.SetModeWithPoints(mode, points); });
}

void StorageSession::mReNameClick()
{
    QString answer = m_sheet.Sheet.Identity.CharacterName;
    if (!prompter().inputQuery(QStringLiteral("Новое имя персонажа"), QStringLiteral("Введите имя персонажа"),
                               answer))
        return;
    if (CurrentPlayerFile.isEmpty()) {
        m_sheet.Sheet.Identity.CharacterName = answer;
        return;
    }
    if (!CheckBeforeSaving())
        return;
    const QString oldName = m_sheet.Sheet.Identity.CharacterName;
    std::optional<CharacterRemoval> removal;
    {
        BusyScope busy(prompter());
        removal.emplace(readPlayerFile(CurrentPlayerFile), oldName, CharacterRemoval::Names::Kept);
    }
    // Nothing stored under the old name: the new name only goes into the box.
    if (!removal->found()) {
        m_sheet.Sheet.Identity.CharacterName = answer;
        return;
    }
    TCharacterSheet renamed = m_sheet.Sheet;
    renamed.Identity.CharacterName = answer;
    QStringList record;
    if (!composeOrRefuse(*this, renamed, record))
        return;
    {
        BusyScope busy(prompter());
        writePlayerFile(CurrentPlayerFile, [&] { return removal->take(record); });
    }
    m_sheet.Sheet.Identity.CharacterName = answer;
    prompter().information(kSaved);
    CharacterList = removal->keptNames() + QStringList{answer};
}

bool StorageSession::acDeleteCharExecute()
{
    const TIdentity &id = m_sheet.Sheet.Identity;
    if (!SilentDelete) {
        const QString question = QStringLiteral("Вы действительно хотите удалить персонажа ") +
                                 id.CharacterName + QStringLiteral("\n\rигрока ") + id.PlayerName +
                                 QLatin1Char('?');
        if (prompter().message(MsgType::Confirm, question, MsgButtons::YesNo) == MsgAnswer::No)
            return false;
    }
    const bool removed = !CurrentPlayerFile.isEmpty();
    if (!removed) {
        prompter().warning(kNoCharacterFile);
    } else {
        QStringList kept;
        {
            BusyScope busy(prompter());
            CharacterRemoval removal(readPlayerFile(CurrentPlayerFile), id.CharacterName,
                                     CharacterRemoval::Names::Kept);
            writePlayerFile(CurrentPlayerFile, [&] { return removal.take(); });
            kept = removal.keptNames();
        }
        CharacterList = kept;
    }
    if (SilentDelete)
        return removed;
    ClearCharacter(true);
    m_sheet.ResetSheet();
    return removed;
}
