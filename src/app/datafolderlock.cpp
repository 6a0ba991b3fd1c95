// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "datafolderlock.h"

#include "common/datapaths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

namespace {

const QByteArray kShown = QByteArrayLiteral("shown\n");

// How long a start waits for the window it found: the owner may be between taking the lock and
// listening, or busy for a moment.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 5000;

} // namespace

DataFolderLock::DataFolderLock(const QString &dataDir, QObject *parent)
    : QObject(parent), m_dataDir(dataDir), m_lock(QDir(dataDir).filePath(QStringLiteral("morventa.lock")))
{
    // A window keeps the folder for hours: a lock is stale only when its process is gone.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

QString DataFolderLock::busyText(const QString &dataDir)
{
    return QStringLiteral("Морвента уже открыта для этой папки данных:\n\r%1\n\r"
                          "Её окно не отвечает. Закройте его и запустите программу снова.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(dataDir)));
}

QString DataFolderLock::serverName(const QString &dataDir)
{
    const QFileInfo info(dataDir);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    // One folder, however its letters are cased.
    path = path.toLower();
#endif
    // Short, as a socket's path must be, and free of separators.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("morventa-") + QString::fromLatin1(hash.left(20));
}

DataFolderLock::Outcome DataFolderLock::take()
{
    bool locked = m_lock.tryLock(0);
    if (!locked && m_lock.error() != QLockFile::LockFailedError)
        return Outcome::Unlockable;
    if (!locked) {
        if (askOwnerToRaise())
            return Outcome::Raised;
        // A lock file nobody answers for may be one that cannot be read (cut short by a power
        // loss): the system refuses to remove it while its owner lives, so removing is safe.
        locked = m_lock.removeStaleLockFile() && m_lock.tryLock(0);
        if (!locked)
            return Outcome::Busy;
    }
    removeLeftovers(m_dataDir);
    listen();
    return Outcome::Owner;
}

void DataFolderLock::listen()
{
    const QString name = serverName(m_dataDir);
    // With the lock held no other window is alive on this folder: a name still taken was left
    // by one that was killed.
    QLocalServer::removeServer(name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &DataFolderLock::answer);
    // Should the name not be had, the window works on; a later start then says it is open.
    m_server.listen(name);
}

void DataFolderLock::answer()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        emit raiseRequested();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(kShown);
        socket->flush();
        socket->disconnectFromServer();
    }
}

bool DataFolderLock::askOwnerToRaise() const
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(serverName(m_dataDir));
        if (socket.waitForConnected(kConnectMs)) {
            QByteArray reply;
            while (reply.size() < kShown.size() && socket.waitForReadyRead(kAnswerMs))
                reply += socket.readAll();
            return reply.startsWith(kShown);
        }
        if (waited.elapsed() >= kConnectMs)
            return false;
        QThread::msleep(100);
    }
}

int DataFolderLock::removeLeftovers(const QString &dataDir)
{
    // QSaveFile writes "<name>.txt" through "<name>.txt.XXXXXX" (six letters) and renames it
    // over the file; a kill between the two leaves the temporary behind.
    static const QRegularExpression temporary(QStringLiteral("^.+\\.txt\\.[A-Za-z]{6}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    int removed = 0;
    for (const QString &folder : {datapaths::attributesDir(dataDir), datapaths::charactersDir(dataDir)}) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &file : files) {
            if (file.isFile() && !file.isSymLink() && temporary.match(file.fileName()).hasMatch() &&
                QFile::remove(file.filePath()))
                ++removed;
        }
    }
    return removed;
}

void DataFolderLock::bringToFront(QWidget *window)
{
    QWidget *top = QApplication::activeModalWidget();
    for (QWidget *w : {window, top}) {
        if (!w)
            continue;
        w->show();
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
        w->activateWindow();
    }
    // Where the desktop does not let a window take the focus, it is at least marked.
    QApplication::alert(top ? top : window);
}
