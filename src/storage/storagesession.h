// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"

#include <QString>
#include <QStringList>

class IPrompter;
class TSheetSession;

// The players' files as the window sees them: the players index, the current player's file and
// characters, and the commands that read and write them. It works on the sheet it is given and
// keeps apart from it, so that the sheet alone is what a player changes.
class StorageSession
{
public:
    // writeDevice: what the commands write the files through (textfile::DeviceFactory).
    explicit StorageSession(TSheetSession &sheet, textfile::DeviceFactory writeDevice = {});
    StorageSession(const StorageSession &) = delete;
    StorageSession &operator=(const StorageSession &) = delete;
    ~StorageSession();

    TSheetSession &sheet() { return m_sheet; }
    const textfile::DeviceFactory &writeDevice() const { return m_writeDevice; }

    QStringList PlayersList;   // ENameMen's list
    QStringList CharacterList; // ENamePers's list
    QString CurrentPlayerFile;
    bool StorageEnabled = false; // acSaveChar, acLoadChar, acDeleteChar, acPrint, mReName
    bool SilentDelete = false;

    // The window's start: the sheet's, then no player file yet.
    void FormCreate();
    void acNewChar();

    // --- identity and players index ---
    void EnableStorageCommands(bool enabled);
    void ClearCharacter(bool withPlayer);
    void LoadPlayersList();

    // --- pickers and checks ---
    void LoadCharacterList(const QString &path);
    void ENameMenChange();
    void ENameMenSelect();
    void ENameMenExit();
    void ENamePersChange();
    void ENamePersSelect();
    void ENamePersExit();
    // The player's name was put back by an undo or a redo: the player's file and characters are
    // looked up again as the files stand now, as leaving the box does.
    void followPlayerName();
    bool CheckBeforeSaving();
    bool CheckBirthDate(qint32 day, qint32 year, const QString &month);

    // --- storage commands ---
    void acSaveCharExecute();
    // True when the character was found and read.
    bool acLoadCharExecute();
    void mReNameClick();
    // True when the character was removed from the player's file.
    bool acDeleteCharExecute();

private:
    IPrompter &prompter();
    const QString &appDir() const;

    TSheetSession &m_sheet;
    textfile::DeviceFactory m_writeDevice;
};
