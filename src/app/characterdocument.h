// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"
#include "sheet/sheettypes.h"
#include "sheethistory.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class IPrompter;
class RecoveryFile;
class StorageSession;
class TSheetSession;
struct KeptSheet;

// The character being made, without a window: the sheet session, the players' files, the history
// of steps and this run's recovery file, wired together. Each command runs as one step through
// the guard, the unsaved sheet is kept on disk after it, and changed() tells whoever shows it.
// Everything modal goes through the prompter.
class CharacterDocument : public QObject
{
    Q_OBJECT
public:
    // writeDevice: what every file the commands write goes through (textfile::DeviceFactory).
    CharacterDocument(const QString &appDir, IPrompter &prompter, textfile::DeviceFactory writeDevice = {});
    ~CharacterDocument() override;

    TSheetSession &session() { return *m_session; }
    const TSheetSession &session() const { return *m_session; }
    StorageSession &storage() { return *m_storage; }
    SheetHistory &history() { return *m_history; }
    RecoveryFile &recovery() { return *m_recovery; }
    IPrompter &prompter() { return m_prompter; }

    // The start: the catalogues and the players list are read, and undoing ends here.
    void start();
    // Runs one command through the guard, then says changed() and keeps the sheet. A named
    // command is an undoable step when it changes the sheet; typingBox merges the letters typed
    // into one box.
    void run(const std::function<void()> &command, const StepName &step = {}, int typingBox = -1);
    // A command that may touch the player's file, or puts back a sheet that may be in it (a save,
    // a load, an undo): as run, with the sheet judged against the file as it stands after it.
    void runStored(const std::function<void()> &command, const StepName &step = {});
    // A command that puts a whole sheet in place (a load): one undoable step.
    void replaceSheet(const StepName &step, const std::function<void()> &command);
    // A row command as one step; the rituals a deleted «Магия» row took with it.
    QStringList runRowCommand(TCategory table, int row, RowCommand command, const StepName &step);
    // «Восстановить несохранённого персонажа»: the previous run's sheet in place of this one, as
    // one step; true when it was put in place.
    bool restorePrevious();
    bool canRestore() const;

    // Where «Сохранить в PDF…» proposes to put the sheet: the character's name as the file's
    // name, in the folder of the last PDF saved in this run, or in the documents folder.
    QString proposedPdfPath() const;
    void notePdfSaved(const QString &path);

signals:
    // The sheet, the files or the history may have changed: whatever shows them shows them again.
    void changed();
    // Whether an earlier run's sheet can be restored, after every command.
    void restoreAvailable(bool available);

private:
    KeptSheet keptSheet() const;
    // The sheet as it stands into this run's recovery file; false when that failed. A failure is
    // told once, until a write succeeds again.
    bool keepUnsaved();
    // Looks up what the player's file holds now under the sheet's character name.
    void noteStored();
    // Replaces the sheet, its identity and its mode by a kept one, as loading a character does.
    void restoreSheet(const KeptSheet &kept);

    IPrompter &m_prompter;
    std::unique_ptr<TSheetSession> m_session;
    std::unique_ptr<StorageSession> m_storage;
    std::unique_ptr<SheetHistory> m_history;
    std::unique_ptr<RecoveryFile> m_recovery;
    bool m_keepFailureShown = false;
    // The folder of the last PDF saved in this run; the documents folder until then.
    QString m_pdfFolder;
};
