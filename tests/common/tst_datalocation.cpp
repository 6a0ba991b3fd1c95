// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "common/datalocation.h"
#include "support/fixtures.h"
#include "support/platformlimits.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ending that failureLeavesNoHalfMadeFolders adds to each row's message, so the rows hold just the
// sentence that differs. The line feed comes before the carriage return here; keep that order.
const QString kClosing = QStringLiteral("\n\rПрограмма будет закрыта.");

// An installed copy under root/usr, a home folder root/home, nothing made there yet.
class Installed
{
public:
    // Makes the executable's folder, the shipped catalogues and an empty home. The per-user folder
    // is left out on purpose, so that the code under test has to create it and its parents.
    Installed()
    {
        QDir(root()).mkpath(QStringLiteral("usr/games"));
        QDir(root()).mkpath(QStringLiteral("usr/share/morventa/Attributes"));
        QDir(root()).mkpath(QStringLiteral("home"));
        writeLines1251(shipped(QStringLiteral("Force.txt")),
                       {QStringLiteral("#Бег*простой$2"), QStringLiteral("Быстро бегать.")});
        writeLines1251(shipped(QStringLiteral("MagicList.txt")), {QStringLiteral("Огонь#FireRituals.txt")});
        // An empty file is part of the set: it has to be copied like the others, and the name
        // lists compared in the tests include it.
        writeBytes(shipped(QStringLiteral("AllPlayers.txt")), {});
    }
    QString root() const { return m_dir.path(); }
    QString exeDir() const { return root() + QStringLiteral("/usr/games"); }
    // Without an argument this gives the folder itself with a trailing slash, which is how filesIn
    // and removeRecursively are called on it.
    QString shipped(const QString &file = {}) const
    {
        return root() + QStringLiteral("/usr/share/morventa/Attributes/") + file;
    }
    QString home() const { return root() + QStringLiteral("/home"); }
    // Built from the tree's own home(), so it stays the same when a test hands prepare another
    // home or an empty one.
    QString userDir() const { return home() + QStringLiteral("/.local/share/morventa"); }
    QString user(const QString &rel) const { return userDir() + QLatin1Char('/') + rel; }

    // Takes home as a parameter, hiding the method of that name, so that a row can pass an empty
    // or absent folder while the other paths stay those of the tree. The result is the chosen data
    // folder, expected to be empty on failure.
    QString prepare(ScriptedPrompter &prompter, const QString &home) const
    {
        return datalocation::prepareDataDir(exeDir(), home, userDir(), prompter);
    }

    // Every folder and file under root with its bytes, to show that nothing changed.
    QMap<QString, QByteArray> snapshot() const
    {
        // Comparing two such maps compares keys and values, so an added, removed or altered entry
        // shows up. Permissions are not recorded, which lets a test lock and unlock folders
        // between snapshots.
        QMap<QString, QByteArray> all;
        // Hidden is needed because the per-user folder lies under .local, which Unix counts as
        // hidden; without it changes in there would go unseen.
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The key keeps its leading slash, as in "/home/.local". The marker tells a folder
            // from an empty file, whose value is an empty byte array.
            all.insert(path.mid(root().size()),
                       it.fileInfo().isDir() ? QByteArray("<folder>") : readBytes(path));
        }
        return all;
    }

private:
    // Removes the whole tree when the object goes, so each test or data row starts from a fresh
    // one. Folders a test has locked must be writable again by then.
    QTemporaryDir m_dir;
};

QStringList filesIn(const QString &dir)
{
    // Sorted by name so that two lists can be compared directly; hidden files count, so a stray
    // one would show.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each test builds an Installed tree, calls prepare on it, and checks both the folder returned and
// what is then on disk. The ScriptedPrompter stands in for message boxes: one that no test
// expected makes ok() false.
class TestDataLocation : public QObject
{
    Q_OBJECT
private slots:
    void besideExecutableWins();
    void installedCopySeedsUserFolder();
    void unwritableCopyBesideExecutableSeedsUserFolder();
    void laterStartCopiesOnlyWhatIsMissing();
    void failureLeavesNoHalfMadeFolders_data();
    void failureLeavesNoHalfMadeFolders();
};

void TestDataLocation::besideExecutableWins()
{
    // A build folder beside an installed tree: the executable's own Attributes win.
    Installed tree;
    // The folder is left empty: its presence is enough for the executable's folder to be chosen.
    QVERIFY(QDir(tree.exeDir()).mkdir(QStringLiteral("Attributes")));
    ScriptedPrompter prompter;
    QCOMPARE(tree.prepare(prompter, tree.home()), tree.exeDir());
    QVERIFY(!QFileInfo::exists(tree.userDir()));
    QVERIFY(!QFileInfo::exists(tree.exeDir() + QStringLiteral("/Characters")));
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));

    // A file named Attributes is no catalogue folder.
    Installed other;
    writeBytes(other.exeDir() + QStringLiteral("/Attributes"), "x");
    QCOMPARE(other.prepare(prompter, other.home()), other.userDir());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
}

void TestDataLocation::installedCopySeedsUserFolder()
{
    Installed tree;
    // Installed files are read-only for users.
    QVERIFY(QFile::setPermissions(tree.shipped(QStringLiteral("Force.txt")),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ScriptedPrompter prompter;
    QCOMPARE(tree.prepare(prompter, tree.home()), tree.userDir());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));

    // The name lists are compared first because the loop below goes over the shipped names and
    // would miss an extra file in the user's folder.
    QCOMPARE(filesIn(tree.user(QStringLiteral("Attributes"))), filesIn(tree.shipped()));
    for (const QString &name : filesIn(tree.shipped()))
        QCOMPARE(readBytes(tree.user(QStringLiteral("Attributes/") + name)), readBytes(tree.shipped(name)));
    // The shipped Force.txt was made read-only above, so a copy that kept the source's permissions
    // would fail here and the user could not edit it.
    QVERIFY(QFile::permissions(tree.user(QStringLiteral("Attributes/Force.txt"))) & QFile::WriteOwner);
    // Checked before the next line, since the list of a folder that does not exist is empty as
    // well.
    QVERIFY(QFileInfo(tree.user(QStringLiteral("Characters"))).isDir());
    QVERIFY(filesIn(tree.user(QStringLiteral("Characters"))).isEmpty());
}

void TestDataLocation::unwritableCopyBesideExecutableSeedsUserFolder()
{
    // A portable copy unpacked where only an administrator writes, as under Program Files: its
    // own catalogues seed the user's folder, and the shared ones (here different) are not used.
    if (!folderPermissionsDoNotHold().isEmpty())
        QSKIP(qPrintable(folderPermissionsDoNotHold()));
    Installed tree;
    const QString beside = tree.exeDir() + QStringLiteral("/Attributes/");
    QVERIFY(QDir().mkdir(beside));
    writeLines1251(beside + QStringLiteral("Force.txt"),
                   {QStringLiteral("#Прыжок*сложный$3"), QStringLiteral("Высоко прыгать.")});
    writeBytes(beside + QStringLiteral("AllPlayers.txt"), {});
    // Read and execute without write: the catalogues can still be listed and read, but no entry
    // can be added to the folder.
    QVERIFY(QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner));
    // A failed check returns early, so the unlocking hangs on scope exit. The guard is declared
    // after tree and therefore runs before the temporary folder is deleted, which needs write
    // access here.
    const auto unlock = qScopeGuard(
        [&] { QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    const QMap<QString, QByteArray> before = tree.snapshot();

    ScriptedPrompter prompter;
    QCOMPARE(tree.prepare(prompter, tree.home()), tree.userDir());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    QCOMPARE(filesIn(tree.user(QStringLiteral("Attributes"))), filesIn(beside));
    for (const QString &name : filesIn(beside))
        QCOMPARE(readBytes(tree.user(QStringLiteral("Attributes/") + name)), readBytes(beside + name));
    QVERIFY(QFileInfo(tree.user(QStringLiteral("Characters"))).isDir());
    // Nothing was left beside the executable, not even the probe that found it closed.
    QMap<QString, QByteArray> after = tree.snapshot();
    // Drops what the seeding made under home. The key "/home" itself lacks the trailing slash and
    // stays, matching the entry in the earlier snapshot. erase already returns the next position,
    // so only the other branch steps forward.
    for (auto it = after.begin(); it != after.end();)
        it = it.key().startsWith(QStringLiteral("/home/")) ? after.erase(it) : std::next(it);
    QCOMPARE(after, before);

    // Once it can be written, the copy keeps its data beside the executable again.
    QVERIFY(QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The per-user folder from the first call is still there, yet the executable's folder wins
    // again: the choice follows the present state, not the earlier result.
    QCOMPARE(tree.prepare(prompter, tree.home()), tree.exeDir());
    QCOMPARE(filesIn(beside), QStringList({QStringLiteral("AllPlayers.txt"), QStringLiteral("Force.txt")}));
}

void TestDataLocation::laterStartCopiesOnlyWhatIsMissing()
{
    Installed tree;
    ScriptedPrompter prompter;
    QCOMPARE(tree.prepare(prompter, tree.home()), tree.userDir());

    // The user edits a catalogue, empties the players index, saves a character and loses a file.
    const QByteArray edited =
        bytes1251({QStringLiteral("#Прыжок*сложный$3"), QStringLiteral("Высоко прыгать.")});
    const QByteArray players = bytes1251({QStringLiteral("Маша#masha.txt")});
    writeBytes(tree.user(QStringLiteral("Attributes/Force.txt")), edited);
    writeBytes(tree.user(QStringLiteral("Attributes/AllPlayers.txt")), players);
    writeBytes(tree.user(QStringLiteral("Characters/masha.txt")), "record");
    // The one gap the second start has to fill; the other changes must survive it.
    QVERIFY(QFile::remove(tree.user(QStringLiteral("Attributes/MagicList.txt"))));

    QCOMPARE(tree.prepare(prompter, tree.home()), tree.userDir());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    // The edited text differs from the shipped one, so a second copy over it would be noticed. The
    // same holds for the players index, which is shipped empty.
    QCOMPARE(readBytes(tree.user(QStringLiteral("Attributes/Force.txt"))), edited);
    QCOMPARE(readBytes(tree.user(QStringLiteral("Attributes/AllPlayers.txt"))), players);
    QCOMPARE(readBytes(tree.user(QStringLiteral("Characters/masha.txt"))), QByteArray("record"));
    QCOMPARE(readBytes(tree.user(QStringLiteral("Attributes/MagicList.txt"))),
             readBytes(tree.shipped(QStringLiteral("MagicList.txt"))));
}

void TestDataLocation::failureLeavesNoHalfMadeFolders_data()
{
    // What stands in the way, and the message ({user} is the per-user folder, {root} the tree).
    QTest::addColumn<QString>("obstacle");
    // The obstacle text picks the branch in the test by its exact wording. A row whose text
    // matches no branch would leave the tree intact and expect an error that never comes.
    QTest::addColumn<QString>("message");
    const QString noHome =
        QStringLiteral("Не найдена домашняя папка пользователя: персонажей и каталоги негде хранить.");
    QTest::newRow("no home") << "no home" << noHome;
    QTest::newRow("home missing") << "home missing" << noHome;
    QTest::newRow("no shipped catalogues")
        << "no shipped"
        << "Не найдены каталоги правил программы: нет папки «{root}/usr/share/morventa/Attributes».";
    QTest::newRow("a file where the data folder goes") << "file in the way"
                                                       << "Не удалось создать папку «{user}/Attributes».";
    // Found after Attributes was made and filled: both are taken away again.
    QTest::newRow("Characters is a file") << "Characters file"
                                          << "Не удалось создать папку «{user}/Characters».";
    QTest::newRow("read-only share folder") << "read-only share"
                                            << "Не удалось создать папку «{user}/Attributes».";
    QTest::newRow("read-only Characters") << "read-only Characters"
                                          << "Нет права записи в папку «{user}/Characters».";
}

void TestDataLocation::failureLeavesNoHalfMadeFolders()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, message);
    Installed tree;
    QString home = tree.home();
    if (obstacle == QLatin1String("no home")) {
        // An empty path, as opposed to the next branch, where the path is given but nothing exists
        // there.
        home.clear();
    } else if (obstacle == QLatin1String("home missing")) {
        home = tree.root() + QStringLiteral("/nobody");
    } else if (obstacle == QLatin1String("no shipped")) {
        QVERIFY(QDir(tree.shipped()).removeRecursively());
    } else if (obstacle == QLatin1String("file in the way")) {
        // A plain file at .local blocks every folder below it, whatever rights the account has.
        writeBytes(tree.home() + QStringLiteral("/.local"), "not a folder");
    } else if (obstacle == QLatin1String("Characters file")) {
        // The test makes this folder itself, so it belongs to the state before the call and must
        // remain, while an Attributes folder added to it must not.
        QVERIFY(QDir().mkpath(tree.userDir()));
        writeBytes(tree.user(QStringLiteral("Characters")), "not a folder");
    } else if (obstacle.startsWith(QLatin1String("read-only"))) {
        if (!folderPermissionsDoNotHold().isEmpty())
            QSKIP(
                qPrintable(folderPermissionsDoNotHold() + QStringLiteral("; the rows with a file in the way "
                                                                         "cover this")));
        const bool share = obstacle == QLatin1String("read-only share");
        const QString locked =
            share ? tree.home() + QStringLiteral("/.local/share") : tree.user(QStringLiteral("Characters"));
        // Creates the parents too. They are made before the snapshot and so have to outlast the
        // failure.
        QVERIFY(QDir().mkpath(locked));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Taken once the obstacle is in place, so the final comparison leaves out the test's own
    // preparations.
    const QMap<QString, QByteArray> before = tree.snapshot();

    // The only slashes of a message are those of its paths, shown as the platform writes them.
    message.replace(QLatin1String("{user}"), tree.userDir());
    message.replace(QLatin1String("{root}"), tree.root());
    message = QDir::toNativeSeparators(message);
    ScriptedPrompter prompter;
    prompter.expectMessage(MsgType::Error, message + kClosing, MsgButtons::Ok);
    // The result is kept and checked further down: a failing check here would return and leave the
    // folders locked.
    const QString chosen = tree.prepare(prompter, home);
    // Unlocks both places in every row. Where one does not exist the call merely fails, and its
    // result is ignored.
    for (const QString &locked :
         {tree.home() + QStringLiteral("/.local/share"), tree.user(QStringLiteral("Characters"))})
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(chosen.isEmpty());
    QVERIFY2(prompter.ok(), qPrintable(prompter.report()));
    QCOMPARE(tree.snapshot(), before);
}

QTEST_GUILESS_MAIN(TestDataLocation)
#include "tst_datalocation.moc"
