// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "storagesession.h"

#include "characterfile.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "playersindex.h"
#include "sheet/sheetsession.h"

#include <QFileInfo>

namespace {

// Keeps the player's name, file path, lists and command state in step with the sheet, and passes
// reads and writes of the player's file through one remembered copy, m_seen. A read fills it with
// the bytes and the file's size and time, a later check compares that stamp with the disk, and a
// write replaces it. While a read or write is unfinished or has failed, m_seen stays empty.
std::pair<qint64, QDateTime> stampOf(const QString &path)
{
    const QFileInfo info(path);
    return {info.size(), info.lastModified()};
}

} // namespace

StorageSession::StorageSession(TSheetSession &sheet, textfile::DeviceFactory writeDevice)
    : m_sheet(sheet), m_writeDevice(std::move(writeDevice))
{
}

StorageSession::~StorageSession() = default;

IPrompter &StorageSession::prompter()
{
    return m_sheet.prompter();
}

const QString &StorageSession::appDir() const
{
    return m_sheet.appDir();
}

void StorageSession::FormCreate()
{
    m_sheet.FormCreate();
    CurrentPlayerFile.clear();
    EnableStorageCommands(false);
}

void StorageSession::acNewChar()
{
    ClearCharacter(true);
    m_sheet.ResetSheet();
}

void StorageSession::EnableStorageCommands(bool enabled)
{
    StorageEnabled = enabled;
}

void StorageSession::ClearCharacter(bool withPlayer)
{
    TIdentity &id = m_sheet.Sheet.Identity;
    if (withPlayer)
        id.PlayerName.clear();
    id.CharacterName.clear();
    CharacterList.clear();
    m_sheet.ClearIdentity();
    EnableStorageCommands(false);
}

void StorageSession::LoadPlayersList()
{
    // Emptied first, so a missing index leaves no names from an earlier load.
    PlayersList.clear();
    const auto names = ReadPlayerNames(appDir());
    if (!names) {
        prompter().error(QStringLiteral("Файл AllPlayers.txt не найден"));
        return;
    }
    PlayersList = *names;
}

void StorageSession::followPlayerName()
{
    // Both go before the name is tested: an undo back to an empty name must not leave the former
    // player's path and characters.
    CharacterList.clear();
    CurrentPlayerFile.clear();
    if (!m_sheet.Sheet.Identity.PlayerName.isEmpty())
        ENameMenExit();
}

std::optional<QByteArray> StorageSession::playerFileNow() const
{
    // Only path and existence are tested here, not the stamp, so the remembered bytes serve until
    // forgetPlayerFile or the next read or write.
    if (m_seen && m_seen->Path == CurrentPlayerFile && textfile::exists(CurrentPlayerFile))
        return m_seen->Bytes;
    return ReadPlayerFileIfAny(CurrentPlayerFile);
}

void StorageSession::forgetPlayerFile()
{
    m_seen.reset();
}

QByteArray StorageSession::readPlayerFile(const QString &path)
{
    m_seen.reset();
    // Stamped before the read: a change made while it reads shows at the write.
    const auto stamp = stampOf(path);
    QByteArray bytes = textfile::readBytes(path);
    m_seen = SeenFile{path, bytes, stamp.first, stamp.second};
    return bytes;
}

bool StorageSession::playerFileChanged(const QString &path) const
{
    // Nothing remembered, or another path, counts as changed: 900 bytes read and 960 there now
    // gives true, and the save reads again.
    return !m_seen || m_seen->Path != path || stampOf(path) != std::pair(m_seen->Size, m_seen->Modified);
}

void StorageSession::writePlayerFile(const QString &path, const std::function<QByteArray()> &make)
{
    // Until the write has succeeded, what the file holds is not known here; and with the bytes
    // read no longer held here, the new ones can be made within them.
    m_seen.reset();
    const QByteArray bytes = make();
    textfile::rewrite(path, bytes, m_writeDevice);
    // Stamped anew after the rewrite; with the stamp from the read, this program's own write would
    // look like another's change.
    const auto stamp = stampOf(path);
    m_seen = SeenFile{path, bytes, stamp.first, stamp.second};
}
