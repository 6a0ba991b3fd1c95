// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "app/datafolderlock.h"
#include "storage/samplecharacter.h"
#include "support/fixtures.h"
#include "support/processstart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString kLockName = QStringLiteral("morventa.lock");

// A portable copy of the program: the executable beside a data folder of its own.
struct PortableCopy
{
    TempAppDir app;

    bool make()
    {
        const QString exe = program();
        if (!app.isValid() || !QFile::copy(QStringLiteral(MORVENTA_BINARY), exe))
            return false;
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
        writeLines1251(app.attributes(QStringLiteral("AllPlayers.txt")), {QStringLiteral("Пётр#petr.txt")});
        writeLines1251(app.attributes(QStringLiteral("MagicList.txt")), {});
        writeLines1251(app.characters(QStringLiteral("petr.txt")), ivanLines());
        return true;
    }
    QString program() const { return app.path() + QStringLiteral("morventa"); }
    QString lockPath() const { return app.path() + kLockName; }
};

} // namespace

class TestDataFolderLock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void secondStartRaisesTheWindow();
    void pdfRunsBesideTheWindow();
    void heldLockKeepsTheFolderUntouched();
    void lockOfAKilledWindowIsTakenOver();
    void heldLockWithoutAnAnswerIsBusy();
    void unreadableLockIsTakenOver();
    void ownerAnswersAndAsksForTheWindow();
    void serverNameIsTheFolders();
    void leftoversGoOthersStay_data();
    void leftoversGoOthersStay();
    void bringToFrontShowsAMinimizedWindow();

private:
    std::unique_ptr<QProcess> start(const PortableCopy &copy, const QStringList &args = {});
    // Waits until the window on the folder answers a start, as a second start would ask it.
    static bool answers(const QString &dataDir, int ms);

    QTemporaryDir m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_started;
};

void TestDataFolderLock::initTestCase()
{
    QVERIFY(m_runtime.isValid());
}

void TestDataFolderLock::cleanup()
{
    for (const auto &p : m_started) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    m_started.clear();
}

std::unique_ptr<QProcess> TestDataFolderLock::start(const PortableCopy &copy, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
    // The Windows program has its windows platform only; its window opens on the desktop (under
    // Wine, the virtual display).
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
#else
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(copy.app.path());
    if (const QString problem = startProcess(*p, copy.program(), args); !problem.isEmpty())
        qWarning("%s", qPrintable(problem));
    return p;
}

bool TestDataFolderLock::answers(const QString &dataDir, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QLocalSocket socket;
        socket.connectToServer(DataFolderLock::serverName(dataDir));
        if (socket.waitForConnected(1000) && socket.waitForReadyRead(5000) &&
            socket.readAll().startsWith("shown"))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Started again on a folder whose window is open, the program brings that window up and ends
// without a second window; the first one runs on and still holds the folder.
void TestDataFolderLock::secondStartRaisesTheWindow()
{
    PortableCopy copy;
    QVERIFY(copy.make());
    m_started.push_back(start(copy));
    QProcess &first = *m_started.back();
    QVERIFY(answers(copy.app.path(), 60000));
    const QByteArray lock = readBytes(copy.lockPath());
    QVERIFY(lock.startsWith(QByteArray::number(first.processId()) + '\n'));

    m_started.push_back(start(copy));
    QProcess &second = *m_started.back();
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(readBytes(copy.lockPath()), lock);
    // Nothing of the second start in the folder: no recovery file of its own was begun.
    QVERIFY(!QFile::exists(copy.app.characters(QStringLiteral(".unsaved-previous.txt"))));
}

// The export only reads: it needs no lock and runs while the window is open.
void TestDataFolderLock::pdfRunsBesideTheWindow()
{
    PortableCopy copy;
    QVERIFY(copy.make());
    m_started.push_back(start(copy));
    QVERIFY(answers(copy.app.path(), 60000));
    const QString pdf = copy.app.path() + QStringLiteral("ivan.pdf");
    m_started.push_back(
        start(copy, {QStringLiteral("--pdf"), pdf, QStringLiteral("--player"), QStringLiteral("Пётр"),
                     QStringLiteral("--character"), QStringLiteral("Иван")}));
    QProcess &exporter = *m_started.back();
    QVERIFY(exporter.waitForFinished(60000));
    QCOMPARE(exporter.exitCode(), 0);
    QVERIFY(readBytes(pdf).startsWith("%PDF"));
}

// A lock held by a live process that does not answer: the start touches none of the folder's
// files (the unsaved sheet of the holder stays where it is) and opens no window of its own.
void TestDataFolderLock::heldLockKeepsTheFolderUntouched()
{
    PortableCopy copy;
    QVERIFY(copy.make());
    QLockFile held(copy.lockPath());
    QVERIFY(held.tryLock(0));
    const QString unsaved = copy.app.characters(QStringLiteral(".unsaved.txt"));
    writeLines1251(unsaved, ivanLines());
    const QString leftover = copy.app.characters(QStringLiteral("petr.txt.AbCdEf"));
    writeBytes(leftover, "half");

    m_started.push_back(start(copy));
    QProcess &second = *m_started.back();
    // It waits for an answer, then shows that the folder is taken and waits for its OK.
    QVERIFY(!second.waitForFinished(8000));
    QVERIFY(QFile::exists(unsaved));
    QVERIFY(!QFile::exists(copy.app.characters(QStringLiteral(".unsaved-previous.txt"))));
    QVERIFY(QFile::exists(leftover));
    QVERIFY(!answers(copy.app.path(), 500));
}

// A window killed leaves its lock and its listening name; the next start takes both over,
// clears what the killed one's writes left, and answers the start after it.
void TestDataFolderLock::lockOfAKilledWindowIsTakenOver()
{
    PortableCopy copy;
    QVERIFY(copy.make());
    m_started.push_back(start(copy));
    QProcess &killed = *m_started.back();
    QVERIFY(answers(copy.app.path(), 60000));
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));
    QVERIFY(QFile::exists(copy.lockPath()));
    const QString leftover = copy.app.characters(QStringLiteral(".unsaved.txt.QwErTy"));
    writeBytes(leftover, "half");

    m_started.push_back(start(copy));
    QProcess &next = *m_started.back();
    QVERIFY(answers(copy.app.path(), 60000));
    QCOMPARE(next.state(), QProcess::Running);
    QVERIFY(readBytes(copy.lockPath()).startsWith(QByteArray::number(next.processId()) + '\n'));
    QVERIFY(!QFile::exists(leftover));

    m_started.push_back(start(copy));
    QProcess &third = *m_started.back();
    QVERIFY(third.waitForFinished(30000));
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(next.state(), QProcess::Running);
}

void TestDataFolderLock::heldLockWithoutAnAnswerIsBusy()
{
    TempAppDir app;
    QLockFile held(app.path() + kLockName);
    QVERIFY(held.tryLock(0));
    DataFolderLock lock(app.path());
    QCOMPARE(lock.take(), DataFolderLock::Outcome::Busy);
    QCOMPARE(DataFolderLock::busyText(app.path()),
             QStringLiteral("Морвента уже открыта для этой папки данных:\n\r%1\n\rЕё окно не отвечает. "
                            "Закройте его и запустите программу снова.")
                 .arg(QDir::toNativeSeparators(QDir::cleanPath(app.path()))));
    held.unlock();
    QCOMPARE(lock.take(), DataFolderLock::Outcome::Owner);
}

// A lock file cut short (a power loss as it was written) has no owner to tell: it is taken
// over all the same.
void TestDataFolderLock::unreadableLockIsTakenOver()
{
    TempAppDir app;
    writeBytes(app.path() + kLockName, {});
    DataFolderLock lock(app.path());
    QCOMPARE(lock.take(), DataFolderLock::Outcome::Owner);
    QVERIFY(
        readBytes(app.path() + kLockName).startsWith(QByteArray::number(QCoreApplication::applicationPid())));
}

// The owner answers every start that connects and asks for the window each time.
void TestDataFolderLock::ownerAnswersAndAsksForTheWindow()
{
    TempAppDir app;
    DataFolderLock owner(app.path());
    QCOMPARE(owner.take(), DataFolderLock::Outcome::Owner);
    QSignalSpy raised(&owner, &DataFolderLock::raiseRequested);
    for (int k = 1; k <= 2; ++k) {
        QLocalSocket socket;
        socket.connectToServer(DataFolderLock::serverName(app.path()));
        QVERIFY(socket.waitForConnected(5000));
        QTRY_COMPARE(raised.count(), k);
        QTRY_VERIFY(socket.bytesAvailable() > 0 || socket.state() == QLocalSocket::UnconnectedState);
        QCOMPARE(socket.readAll(), QByteArray("shown\n"));
    }
}

void TestDataFolderLock::serverNameIsTheFolders()
{
    TempAppDir a;
    TempAppDir b;
    const QString name = DataFolderLock::serverName(a.path());
    QCOMPARE(DataFolderLock::serverName(a.path() + QStringLiteral("Characters/..")), name);
    QCOMPARE(DataFolderLock::serverName(QDir::cleanPath(a.path())), name);
    QVERIFY(DataFolderLock::serverName(b.path()) != name);
    QVERIFY(!name.contains(QLatin1Char('/')));
    QVERIFY(name.size() < 40);
}

void TestDataFolderLock::leftoversGoOthersStay_data()
{
    QTest::addColumn<QString>("file"); // Attributes/… or Characters/…
    QTest::addColumn<bool>("removed");

    QTest::newRow("character's temporary") << "Characters/petr.txt.AbCdEf" << true;
    QTest::newRow("recovery file's temporary") << "Characters/.unsaved.txt.xYzqwE" << true;
    QTest::newRow("index's temporary") << "Attributes/AllPlayers.txt.QQQQQQ" << true;
    QTest::newRow("catalogue's temporary") << "Attributes/Force.TXT.abcdef" << true;
    QTest::newRow("character") << "Characters/petr.txt" << false;
    QTest::newRow("recovery file") << "Characters/.unsaved.txt" << false;
    QTest::newRow("five letters") << "Characters/petr.txt.AbCdE" << false;
    QTest::newRow("digits") << "Characters/petr.txt.Ab3dEf" << false;
    QTest::newRow("not a text file's") << "Characters/petr.pdf.AbCdEf" << false;
}

void TestDataFolderLock::leftoversGoOthersStay()
{
    QFETCH(QString, file);
    QFETCH(bool, removed);
    TempAppDir app;
    const QString path = app.path() + file;
    writeBytes(path, "x");
    // A folder of that name is never a leftover.
    const QString folder = app.characters(QStringLiteral("sub.txt.AbCdEf"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(DataFolderLock::removeLeftovers(app.path()), removed ? 1 : 0);
    QCOMPARE(QFile::exists(path), !removed);
    QVERIFY(QFileInfo(folder).isDir());
}

void TestDataFolderLock::bringToFrontShowsAMinimizedWindow()
{
    QWidget window;
    window.setWindowState(Qt::WindowMinimized);
    DataFolderLock::bringToFront(&window);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
}

QTEST_MAIN(TestDataFolderLock)
#include "tst_datafolderlock.moc"
