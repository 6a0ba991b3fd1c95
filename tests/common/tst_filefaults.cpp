// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// What the program says when a file cannot be written, and what it does with a folder, a pipe
// or a device standing where it reads or writes a file.
#include "catalogue/catalogue.h"
#include "common/apperror.h"
#include "common/filefault.h"
#include "common/platform.h"
#include "common/textfile.h"
#include "sheet/sheettypes.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"
#include "storage/recoveryfile.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using filefault::Fault;
using platform::SystemFault;

Q_DECLARE_METATYPE(QFileDevice::FileError)
Q_DECLARE_METATYPE(SystemFault)

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What can stand where a file should be.
enum class Shape { Folder, Pipe, Device };

// Puts a thing of that shape at path; false (with a skip reason) where the platform has none.
bool makeShape(Shape shape, const QString &path, QString &skip)
{
    Q_UNUSED(skip) // on the platforms that have every shape
    switch (shape) {
    case Shape::Folder:
        return QDir().mkdir(path);
    case Shape::Pipe:
#ifdef Q_OS_WIN
        skip = QStringLiteral("no named pipes in the file system on Windows");
        return false;
#else
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    case Shape::Device:
#ifdef Q_OS_WIN
        skip = QStringLiteral("no device files on Windows");
        return false;
#else
        // A device that never ends: a reader that took it for a file would fill the memory.
        return QFile::link(QStringLiteral("/dev/zero"), path);
#endif
    }
    return false;
}

QString shapeReason(Shape shape)
{
    return shape == Shape::Folder ? QStringLiteral("это папка, а не файл")
                                  : QStringLiteral("это не обычный файл, а канал или устройство");
}

// A pipe opened for reading holds the reader until a writer comes. Should the code under test
// ever open it, this comes as the writer after a few seconds, so that the test fails instead of
// hanging.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
                return;
            m_fired = true;
#ifndef Q_OS_WIN
            // Opens only when a reader waits; never blocks.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
#endif
        });
    }
    ~PipeWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;
    bool fired() const
    {
        return m_fired;
    }

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace

Q_DECLARE_METATYPE(Shape)

class TestFileFaults : public QObject
{
    Q_OBJECT
private slots:
    void causes_data();
    void causes();
    void causeFromWhatStandsThere();
    void fullDeviceIsAFullDisk();
    void tooLongANameIsNamed();
    void missingFolderIsNamed();

    void notAFile_data();
    void notAFile();
    void readersRefuseWhatIsNotAFile_data();
    void readersRefuseWhatIsNotAFile();
};

// Every cause the program tells apart, from the system's reason or, where it gave none, from
// Qt's error; path is a writable file that is there, so nothing around it explains the failure.
void TestFileFaults::causes_data()
{
    QTest::addColumn<QFileDevice::FileError>("error");
    QTest::addColumn<SystemFault>("system");
    QTest::addColumn<QString>("reason");
    const QString noSpace = QStringLiteral("не хватает места на диске");
    const QString noAccess = QStringLiteral("нет прав на запись в эту папку или в этот файл");
    QTest::newRow("no space") << QFileDevice::WriteError << SystemFault::NoSpace << noSpace;
    QTest::newRow("no space, Qt's word") << QFileDevice::ResourceError << SystemFault::Unknown << noSpace;
    QTest::newRow("no access") << QFileDevice::OpenError << SystemFault::NoAccess << noAccess;
    QTest::newRow("no access, Qt's word")
        << QFileDevice::PermissionsError << SystemFault::Unknown << noAccess;
    QTest::newRow("name too long") << QFileDevice::RenameError << SystemFault::NameTooLong
                                   << QStringLiteral("имя файла слишком длинное для этого диска");
    QTest::newRow("read-only file system") << QFileDevice::OpenError << SystemFault::ReadOnly
                                           << QStringLiteral("диск доступен только для чтения");
    QTest::newRow("the system's reason first") << QFileDevice::ResourceError << SystemFault::NameTooLong
                                               << QStringLiteral("имя файла слишком длинное для этого диска");
    QTest::newRow("nothing known") << QFileDevice::WriteError << SystemFault::Unknown
                                   << QStringLiteral("ошибка ввода-вывода");
}

void TestFileFaults::causes()
{
    QFETCH(QFileDevice::FileError, error);
    QFETCH(SystemFault, system);
    QFETCH(QString, reason);
    TempAppDir app;
    const QString path = app.characters(QStringLiteral("p.txt"));
    writeBytes(path, "x");
    const Fault fault = filefault::faultOf(error, system, path);
    QCOMPARE(filefault::reason(fault, path), reason);
    QCOMPARE(filefault::writeFailure(path, fault).text(),
             QStringLiteral("Не удалось записать файл «%1»: %2.").arg(shown(path), reason));
}

// What stands at the path explains more than a reason the system gives for it.
void TestFileFaults::causeFromWhatStandsThere()
{
    TempAppDir app;
    const QString folder = app.characters(QStringLiteral("p.txt"));
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(filefault::faultOf(QFileDevice::WriteError, SystemFault::NoAccess, folder), Fault::Folder);
    const QString missing = app.path() + QStringLiteral("нет/p.txt");
    QCOMPARE(filefault::faultOf(QFileDevice::OpenError, SystemFault::Unknown, missing), Fault::NoFolder);
    QCOMPARE(filefault::reason(Fault::NoFolder, missing),
             QStringLiteral("папка «%1» не существует").arg(shown(app.path() + QStringLiteral("нет"))));
    QCOMPARE(filefault::faultOf(QFileDevice::NoError, SystemFault::Unknown,
                                app.characters(QStringLiteral("new.txt"))),
             Fault::Other);
}

// The system's own "no space left": a write to /dev/full.
void TestFileFaults::fullDeviceIsAFullDisk()
{
#ifdef Q_OS_WIN
    QSKIP("no /dev/full on Windows");
#else
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    platform::clearSystemFault();
    QCOMPARE(full.write("sheet"), qint64(-1));
    QCOMPARE(platform::lastSystemFault(), SystemFault::NoSpace);
    // A stale reason is not taken for the next one.
    platform::clearSystemFault();
    QCOMPARE(platform::lastSystemFault(), SystemFault::Unknown);
#endif
}

// No old file is there to replace: the name itself is refused, and said so.
void TestFileFaults::tooLongANameIsNamed()
{
    TempAppDir app;
    const QString path = app.characters(QString(300, QLatin1Char('x')) + QStringLiteral(".txt"));
    const QString told =
        QStringLiteral("Не удалось записать файл «%1»: имя файла слишком длинное для этого диска.")
            .arg(shown(path));
    QCOMPARE(errorOf([&] { textfile::rewrite(path, "x\r\n"); }), told);
    QCOMPARE(errorOf([&] { textfile::create(path, {QStringLiteral("x")}); }), told);
    QCOMPARE(QDir(app.characters()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestFileFaults::missingFolderIsNamed()
{
    TempAppDir app;
    const QString path = app.path() + QStringLiteral("нет/p.txt");
    QCOMPARE(errorOf([&] { textfile::rewrite(path, "x\r\n"); }),
             QStringLiteral("Не удалось записать файл «%1»: папка «%2» не существует.")
                 .arg(shown(path), shown(app.path() + QStringLiteral("нет"))));
}

void TestFileFaults::notAFile_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("folder") << Shape::Folder;
    QTest::newRow("named pipe") << Shape::Pipe;
    QTest::newRow("device") << Shape::Device;
}

// Every read and write of the text-file module names what stands there and leaves it as it is.
void TestFileFaults::notAFile()
{
    QFETCH(Shape, shape);
    TempAppDir app;
    const QString path = app.attributes(QStringLiteral("Force.txt"));
    QString skip;
    if (!makeShape(shape, path, skip)) {
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QFAIL("could not make the thing that stands in place of the file");
    }
    const QString reason = shapeReason(shape);
    const QString read = QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(shown(path), reason);
    const QString written = QStringLiteral("Не удалось записать файл «%1»: %2.").arg(shown(path), reason);
    const PipeWatchdog watchdog(path);
    QVERIFY(textfile::exists(path));
    QCOMPARE(errorOf([&] { textfile::readBytes(path); }), read);
    QCOMPARE(errorOf([&] { textfile::readAll(path); }), read);
    QCOMPARE(errorOf([&] { textfile::append(path, {QStringLiteral("x")}); }), written);
    QCOMPARE(errorOf([&] { textfile::create(path, {QStringLiteral("x")}); }), written);
    QCOMPARE(errorOf([&] { textfile::rewrite(path, "x\r\n"); }), written);
    QVERIFY2(!watchdog.fired(), "a pipe was opened and held the reader");
    const QFileInfo after(path);
    QVERIFY(!after.isFile());
    QCOMPARE(after.isDir(), shape == Shape::Folder);
}

void TestFileFaults::readersRefuseWhatIsNotAFile_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("file"); // relative to the data folder
    QTest::addColumn<int>("reader");
    const struct
    {
        const char *name;
        const char *file;
    } readers[] = {{"recovery file", "Characters/.unsaved-previous.txt"},
                   {"player file", "Characters/p.txt"},
                   {"catalogue", "Attributes/Force.txt"},
                   {"players index", "Attributes/AllPlayers.txt"}};
    const struct
    {
        const char *name;
        Shape shape;
    } shapes[] = {{"folder", Shape::Folder}, {"named pipe", Shape::Pipe}, {"device", Shape::Device}};
    for (int r = 0; r < 4; ++r)
        for (const auto &s : shapes)
            QTest::addRow("%s, %s", readers[r].name, s.name)
                << s.shape << QString::fromLatin1(readers[r].file) << r;
}

// The program's readers of each kind of file: none waits, none reads a device, each says what
// stands in the file's place.
void TestFileFaults::readersRefuseWhatIsNotAFile()
{
    QFETCH(Shape, shape);
    QFETCH(QString, file);
    QFETCH(int, reader);
    TempAppDir app;
    const QString path = app.path() + file;
    QString skip;
    if (!makeShape(shape, path, skip)) {
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QFAIL("could not make the thing that stands in place of the file");
    }
    const QString told =
        QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(shown(path), shapeReason(shape));
    const PipeWatchdog watchdog(path);
    const std::function<void()> reads[] = {
        [&] { RecoveryFile(app.path()).readPrevious(); },
        [&] {
            TCharacterSheet sheet;
            ReadCharacter(path, QStringLiteral("Иван"), sheet, [](quint8, qint32) {});
        },
        [&] { ListEntryNames(path); },
        [&] { ReadPlayersIndex(app.path()); },
    };
    const QString error = errorOf(reads[reader]);
    QVERIFY2(!watchdog.fired(), "a pipe was opened and held the reader");
    // The recovery file's reader puts the cause in its own sentence.
    if (reader == 0)
        QVERIFY2(error.contains(told), qPrintable(error));
    else
        QCOMPARE(error, told);
}

QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
