// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QWidget;

// One window per data folder. Two windows on one folder would write the same recovery file and
// the same players index, so the first takes a lock file in the folder for its life and listens
// under a name made from the folder's path; a later start asks it to come to the front instead
// of opening a second window. A lock left by a copy that was killed is taken over.
class DataFolderLock : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Owner,      // the folder is this start's: open the window
        Raised,     // the window already open on it came to the front: nothing more to do
        Busy,       // it is held by a copy that does not answer
        Unlockable, // no lock can be made there (a read-only folder): the window opens without one
    };

    explicit DataFolderLock(const QString &dataDir, QObject *parent = nullptr);
    ~DataFolderLock() override;
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // Takes the folder; where another window holds it, asks that one to come to the front.
    // As the owner it removes what writes cut short by a kill left in the folder.
    Outcome take();

    // What a start says when the folder is held by a copy that does not answer.
    static QString busyText(const QString &dataDir);
    // The name the owner listens under, the same for every spelling of the folder's path.
    static QString serverName(const QString &dataDir);
    // Removes the temporaries of interrupted writes (a file's name, '.', six random letters) from
    // the folders the program writes in; returns how many went.
    static int removeLeftovers(const QString &dataDir);
    // Shows window (or the dialog open over it) above the others.
    static void bringToFront(QWidget *window);

signals:
    // Another start on this folder wants the window shown.
    void raiseRequested();

private:
    void listen();
    bool askOwnerToRaise() const;
    void answer();

    QString m_dataDir;
    QLockFile m_lock;
    QLocalServer m_server;
};
