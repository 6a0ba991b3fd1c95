// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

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

    // What the current player's file holds now: the bytes the running command read or wrote
    // last, else one read; none when there is no such file or it cannot be read. The window
    // forgets them before each command, so that what a command hands on is never an older one's.
    std::optional<QByteArray> playerFileNow() const;
    void forgetPlayerFile();

private:
    IPrompter &prompter();
    const QString &appDir() const;

    // The one read of the player's file a command makes; remembered with the file's size and
    // time, so that a write finds out whether the file changed under it while a question waited.
    QByteArray readPlayerFile(const QString &path);
    // Whether the file is not as this command read it: another program may have changed it
    // while a question waited.
    bool playerFileChanged(const QString &path) const;
    // One atomic rewrite with the bytes make gives, called once the bytes read are no longer held
    // here; what was written is then what the file holds now.
    void writePlayerFile(const QString &path, const std::function<QByteArray()> &make);

    struct SeenFile
    {
        QString Path;
        QByteArray Bytes;
        qint64 Size = -1;
        QDateTime Modified;
    };
    std::optional<SeenFile> m_seen;

    TSheetSession &m_sheet;
    textfile::DeviceFactory m_writeDevice;
};
