// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "storagesession.h"

#include "common/prompter.h"
#include "playersindex.h"
#include "sheet/sheetsession.h"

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
    CharacterList.clear();
    CurrentPlayerFile.clear();
    if (!m_sheet.Sheet.Identity.PlayerName.isEmpty())
        ENameMenExit();
}
