// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "storagesession.h"

#include "common/datapaths.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "sheet/sheetsession.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"

void StorageSession::LoadCharacterList(const QString &path)
{
    if (!textfile::exists(path)) {
        prompter().error(QStringLiteral("Файл персонажей не найден"));
        return;
    }
    CharacterList = RecordNamesIn(readPlayerFile(path));
}

void StorageSession::ENameMenChange()
{
    ClearCharacter(false);
    m_sheet.ResetSheet();
}

void StorageSession::ENameMenSelect()
{
    // The window has put the chosen player into the box already; the choice keeps it there.
    const QString chosen = m_sheet.Sheet.Identity.PlayerName;
    ClearCharacter(true);
    m_sheet.ResetSheet();
    m_sheet.Sheet.Identity.PlayerName = chosen;
}

void StorageSession::ENameMenExit()
{
    // Cleared first, so a player whose lookup fails never inherits the previous player's file.
    CurrentPlayerFile.clear();
    const QString path = FindPlayerFile(appDir(), m_sheet.Sheet.Identity.PlayerName, prompter());
    if (path.isEmpty())
        return;
    CurrentPlayerFile = datapaths::charactersDir(appDir()) + datapaths::fileNameOf(path);
    LoadCharacterList(CurrentPlayerFile);
}

void StorageSession::ENamePersChange()
{
    m_sheet.ClearIdentity();
    m_sheet.ResetSheet();
}

void StorageSession::ENamePersSelect()
{
    if (!m_sheet.Sheet.Identity.CharacterName.isEmpty() && !m_sheet.Sheet.Identity.PlayerName.isEmpty())
        EnableStorageCommands(true);
    m_sheet.ClearIdentity();
    m_sheet.ResetSheet();
}

void StorageSession::ENamePersExit()
{
    if (!m_sheet.Sheet.Identity.CharacterName.isEmpty() && !m_sheet.Sheet.Identity.PlayerName.isEmpty())
        EnableStorageCommands(true);
}
