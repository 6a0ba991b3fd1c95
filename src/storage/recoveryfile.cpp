// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "recoveryfile.h"

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/filefault.h"
#include "common/linescanner.h"
#include "common/numbers.h"
#include "common/platform.h"
#include "common/textfile.h"
#include "storage/characterfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>

namespace {

const QString kOwnName = QStringLiteral(".unsaved.txt");
const QString kPreviousName = QStringLiteral(".unsaved-previous.txt");
// What a file of this version begins with; a Windows-1251 file begins with the player tag's
// first letter, 0xE8.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// The lines before the record, each a tag and a value. None begins with '#', so the record
// reader passes over them.
enum PrologueLine { plPlayer, plYear, plSex, kPrologueLines };
const std::array<QString, kPrologueLines> kTags = {QStringLiteral("игрок$"), QStringLiteral("год$"),
                                                   QStringLiteral("пол$")};

QString sexText(TSex sex)
{
    switch (sex) {
    case TSex::Male:
        return QStringLiteral("м");
    case TSex::Female:
        return QStringLiteral("ж");
    case TSex::None:
        break;
    }
    return {};
}

// The record's year must read as a number; the text as typed is in the prologue, and the
// reader's clamping to the year box's range is undone by it.
QString recordYear(const QString &typed)
{
    qint32 year = 0;
    return tryStrToInt(typed, year) ? QString::number(year) : TIdentity().Year;
}

AppError damagedFile(const QString &path, const QString &detail)
{
    return AppError(QStringLiteral("Несохранённого персонажа восстановить нельзя: файл %1 повреждён или не "
                                   "читается (%2).\n\rФайл оставлен как есть.")
                        .arg(QDir::toNativeSeparators(path), detail));
}

void removeFile(const QString &path)
{
    platform::clearSystemFault();
    QFile f(path);
    if (f.exists() && !f.remove())
        throw filefault::removeFailure(path, filefault::faultOf(f, path));
}

// The prologue's values, in their order; false when the lines are not the prologue.
bool readPrologue(const QString &text, std::array<QString, kPrologueLines> &values, QString &header)
{
    LineScanner scanner(text);
    QString line;
    for (size_t i = 0; i < kTags.size(); ++i) {
        if (!scanner.next(line) || !line.startsWith(kTags[i]))
            return false;
        values[i] = line.mid(kTags[i].size());
    }
    return scanner.next(header) && header.startsWith(QLatin1Char('#'));
}

// Every character as it stands, a second mark too; bytes that are no UTF-8 come back as
// replacement characters, and the comparison of what is read with what was written refuses them.
QString utf8Text(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

RecoveryFile::RecoveryFile(const QString &appDir, textfile::DeviceFactory writeDevice)
    : m_own(datapaths::charactersDir(appDir) + kOwnName),
      m_previous(datapaths::charactersDir(appDir) + kPreviousName), m_writeDevice(std::move(writeDevice)),
      m_previousAt(m_previous)
{
}

void RecoveryFile::adoptPreviousRun()
{
    const QFileInfo found(m_own);
    if (!found.exists())
        return;
    if (!found.isFile())
        throw filefault::renameFailure(m_own, filefault::shapeOf(m_own));
    try {
        // The newer sheet takes the place of an older one not restored. Until the rename the last
        // run's file stays where it is, so an interruption here loses nothing.
        removeFile(m_previous);
        platform::clearSystemFault();
        QFile own(m_own);
        if (!own.rename(m_previous))
            throw filefault::renameFailure(m_own, filefault::faultOf(own, m_own));
    } catch (const AppError &) {
        m_previousAt = m_own;
        throw;
    }
    m_previousAt = m_previous;
}

bool RecoveryFile::canRestore() const
{
    const QFileInfo file(m_previousAt);
    return !m_previousAt.isEmpty() && file.isFile() && file.isReadable();
}

void RecoveryFile::keep(const KeptSheet &now, const TModeLimits &limits)
{
    QByteArray bytes;
    if (!isBlank(now.Sheet, limits)) {
        try {
            bytes = compose(now);
        } catch (const AppError &) {
            // The save command names the field; until it is fixed the last sheet that could be
            // stored is what stays kept.
            return;
        }
        if (bytes == m_saved)
            bytes.clear();
    }
    if (bytes == m_written)
        return;
    if (m_previousAt == m_own) {
        // The last run's sheet still lies in this run's file. Restored, it is this run's own;
        // otherwise it is set aside first, and nothing is written over it while that fails.
        if (QFileInfo(m_own).isFile() && textfile::readBytes(m_own) == bytes) {
            m_previousAt.clear();
            m_written = bytes;
            return;
        }
        adoptPreviousRun();
    }
    if (bytes.isEmpty()) {
        removeFile(m_own);
    } else {
        QDir().mkpath(QFileInfo(m_own).absolutePath());
        textfile::rewrite(m_own, bytes, m_writeDevice);
    }
    m_written = bytes;
}

void RecoveryFile::noteStored(const KeptSheet &now, const QString &playerFile)
{
    noteStored(now, playerFile, ReadPlayerFileIfAny(playerFile));
}

void RecoveryFile::noteStored(const KeptSheet &now, const QString &playerFile,
                              const std::optional<QByteArray> &fileNow)
{
    // What the file held at an earlier look counts no more: a delete may have taken it away.
    m_saved.clear();
    if (!fileNow)
        return;
    try {
        KeptSheet stored;
        const bool found = ReadCharacterBytes(*fileNow, playerFile, now.Sheet.Identity.CharacterName,
                                              stored.Sheet, [&stored](quint8 mode, qint32 startPoints) {
                                                  stored.Sheet = TCharacterSheet{};
                                                  stored.Mode = mode;
                                                  stored.StartPoints = startPoints;
                                              });
        if (!found)
            return;
        // The player is the one thing of the sheet a record does not hold.
        stored.Sheet.Identity.PlayerName = now.Sheet.Identity.PlayerName;
        stored.Sheet.Identity.CharacterName = now.Sheet.Identity.CharacterName;
        m_saved = compose(stored);
    } catch (const AppError &) {
        // A record that cannot be read back or a sheet that cannot be stored is not saved.
    }
}

KeptSheet RecoveryFile::readPrevious() const
{
    return read(m_previousAt.isEmpty() ? m_previous : m_previousAt);
}

void RecoveryFile::dropPrevious()
{
    if (m_previousAt == m_previous)
        removeFile(m_previous);
    m_previousAt.clear();
}

QByteArray RecoveryFile::compose(const KeptSheet &kept, Format format)
{
    const TIdentity &id = kept.Sheet.Identity;
    if (id.PlayerName.contains(QLatin1Char('\r')) || id.PlayerName.contains(QLatin1Char('\n')) ||
        id.Year.contains(QLatin1Char('\r')) || id.Year.contains(QLatin1Char('\n')))
        throw AppError(QStringLiteral("Имя играющего и год рождения не могут содержать перевод строки"));
    TCharacterSheet record = kept.Sheet;
    record.Identity.Year = recordYear(id.Year);
    QStringList lines{kTags[plPlayer] + id.PlayerName, kTags[plYear] + id.Year,
                      kTags[plSex] + sexText(id.Sex)};
    lines += ComposeRecord(record, kept.Mode, kept.StartPoints, storagetext::TextRange::Any);
    if (format == Format::Windows1251)
        return textfile::encodeLines(lines);
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    // Half of a pair of UTF-16 units has no UTF-8 form and would come back otherwise.
    if (!text.isValidUtf16())
        throw AppError(QStringLiteral("Текст содержит половину составного символа"));
    return kUtf8Mark + text.toUtf8();
}

RecoveryFile::Format RecoveryFile::formatOf(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Mark) ? Format::Utf8 : Format::Windows1251;
}

KeptSheet RecoveryFile::read(const QString &path)
{
    KeptSheet kept;
    try {
        const QByteArray bytes = textfile::readBytes(path);
        const Format format = formatOf(bytes);
        const QString text =
            format == Format::Utf8 ? utf8Text(bytes.sliced(kUtf8Mark.size())) : textfile::decode(bytes);
        std::array<QString, kPrologueLines> prologue;
        QString header;
        if (!readPrologue(text, prologue, header))
            throw AppError(QStringLiteral("нет начальных строк или записи персонажа"));
        int modes = 0;
        const bool found = ReadCharacterText(text, path, RecordName(header), kept.Sheet,
                                             [&kept, &modes](quint8 mode, qint32 startPoints) {
                                                 kept.Sheet = TCharacterSheet{};
                                                 kept.Mode = mode;
                                                 kept.StartPoints = startPoints;
                                                 ++modes;
                                             });
        if (!found || modes != 1)
            throw AppError(QStringLiteral("в файле должна быть ровно одна запись персонажа"));
        TIdentity &id = kept.Sheet.Identity;
        id.PlayerName = prologue[plPlayer];
        id.CharacterName = RecordName(header);
        id.Year = prologue[plYear];
        const QString &sex = prologue[plSex];
        id.Sex = sex == sexText(TSex::Male)     ? TSex::Male
                 : sex == sexText(TSex::Female) ? TSex::Female
                                                : TSex::None;
        // Everything the program writes reads back to the very same bytes; anything else has
        // been cut, joined or edited.
        if (compose(kept, format) != bytes)
            throw AppError(QStringLiteral("записанное читается иначе, чем было записано"));
    } catch (const AppError &e) {
        throw damagedFile(path, e.text());
    }
    return kept;
}

bool RecoveryFile::isBlank(const TCharacterSheet &sheet, const TModeLimits &limits)
{
    const TIdentity &id = sheet.Identity;
    const TIdentity cleared;
    if (id.PlayerName != cleared.PlayerName || id.CharacterName != cleared.CharacterName ||
        id.Rank != cleared.Rank || id.Day != cleared.Day || id.Month != cleared.Month ||
        id.Year != cleared.Year || id.Sex != cleared.Sex)
        return false;
    const QString attrMin = QString::number(limits.AttrMin);
    for (const QString &a : sheet.Attributes) {
        if (a != attrMin)
            return false;
    }
    for (const TSheetTable &t : sheet.Tables) {
        if (!t.isEmpty() || t.rowCount() != 1)
            return false;
    }
    return sheet.Points == limits.StartPoints && sheet.PointsShown == QString::number(limits.StartPoints);
}
