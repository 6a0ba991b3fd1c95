// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"
#include "sheet/sheettypes.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The sheet as the program last kept it, with the mode it was built in.
struct KeptSheet
{
    TCharacterSheet Sheet;
    quint8 Mode = gmStandart;
    qint32 StartPoints = 100;
};

// The unsaved sheet, kept on disk after every change so that a close, a kill or a power cut
// does not lose it. Two files in the characters folder, both named with a leading dot, which a
// player's file (letters and digits, then ".txt") can never have: this run's own sheet, and the
// one a previous run left, set aside at the start until it is restored or a newer one from a
// later run takes its place.
//
// Either file holds the sheet as a character record, preceded by three lines for what a record
// does not store as typed: the player, the birth year's text, and whether a sex was chosen.
// The file is the program's own, so it keeps any text the boxes hold: it is written in UTF-8
// behind a byte order mark. Files of earlier versions are Windows-1251 and begin with the
// prologue's first letter, never with that mark; they are still read.
class RecoveryFile
{
public:
    enum class Format { Utf8, Windows1251 };

    // writeDevice: what the file is written through (textfile::DeviceFactory).
    explicit RecoveryFile(const QString &appDir, textfile::DeviceFactory writeDevice = {});

    QString ownPath() const { return m_own; }
    QString previousPath() const { return m_previous; }

    // At the start, before anything is kept: what the last run left becomes the sheet to offer.
    // AppError when it cannot be set aside: its sheet is then offered from where it lies, and
    // nothing is kept over it until it is restored or set aside after all.
    void adoptPreviousRun();
    // Whether an earlier run's sheet is there to restore, in a file that can be read.
    bool canRestore() const;

    // After every change. A sheet that holds nothing unsaved removes this run's file; a sheet that
    // cannot be stored as a record (a field with a marker character or a line break) leaves it as
    // it was. Throws
    // AppError when the file cannot be written or removed.
    void keep(const KeptSheet &now, const TModeLimits &limits);
    // After anything that may have changed the player's file or put back a sheet it may hold (a
    // save, load, rename or delete, an undo or redo): what the file holds now under the sheet's
    // character name becomes the sheet that counts as saved, and none when it holds no such record.
    void noteStored(const KeptSheet &now, const QString &playerFile);
    // The same over what the player's file holds now (none: no such file), as the command that
    // touched it read or wrote it: no file is read.
    void noteStored(const KeptSheet &now, const QString &playerFile,
                    const std::optional<QByteArray> &fileNow);

    // The previous run's sheet; AppError with a Russian text when the file is damaged or cannot be
    // read. The file is never changed here.
    KeptSheet readPrevious() const;
    // Once the restored sheet is kept as this run's own, the previous run's file goes.
    void dropPrevious();

    // The file's bytes for a sheet, as this version writes them or (for a file of an earlier
    // version) as that one did; AppError when a field cannot be stored.
    static QByteArray compose(const KeptSheet &kept, Format format = Format::Utf8);
    // Which version's format a file's bytes are in.
    static Format formatOf(const QByteArray &bytes);
    // The sheet a file holds; AppError naming the damage when its bytes are not exactly what
    // compose writes, in the file's format, for what it reads back.
    static KeptSheet read(const QString &path);
    // Nothing typed, nothing bought: what a cleared form shows in the current mode.
    static bool isBlank(const TCharacterSheet &sheet, const TModeLimits &limits);

private:
    QString m_own;
    QString m_previous;
    textfile::DeviceFactory m_writeDevice;
    // Where the earlier run's sheet lies: the previous run's file, or this run's own while it
    // cannot be set aside; empty once restored.
    QString m_previousAt;
    QByteArray m_saved;   // the bytes of the sheet the player's file holds, as last looked up
    QByteArray m_written; // what this run's file holds; empty when there is none
};
