// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "characterfile.h"

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/linescanner.h"
#include "common/numbers.h"
#include "common/textfile.h"
#include "storagetext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

const QChar kHeaderMark = QLatin1Char('#');
const QChar kField = QLatin1Char('$');
const QChar kDate = QLatin1Char('.');
const QChar kCell = QLatin1Char(',');
const QChar kRowEnd = QLatin1Char(';');
const QChar kMale = QChar(0x043C);                  // "м"
const QChar kFemale = QChar(0x0436);                // "ж"
const QString kFeaturesValue = QStringLiteral("о"); // fixed value fields of tables 9 and 10
const QString kRitualsValue = QStringLiteral("р");
const QString kHeaderMarks = QStringLiteral("$#");

constexpr qint32 kYearMin = 1500;
constexpr qint32 kYearMax = 5000;

bool isHeader(const QString &line)
{
    return line.startsWith(kHeaderMark);
}

// Where a line read directly starts a header: the scanning readers skip the blanks before a '#',
// so every reader must take such a line as the start of the next record. -1 if it is none. Over
// the decoded text or the file's bytes alike.
template <typename Unit> qsizetype directHeaderAt(const Unit *d, LineSpan line)
{
    qsizetype i = line.from;
    while (i < line.to && d[i] <= 32)
        ++i;
    return i < line.to && d[i] == kHeaderMark.unicode() ? i : -1;
}

qsizetype directHeaderAt(const QString &line)
{
    return directHeaderAt(line.utf16(), {0, line.size()});
}

QString tableField(const QString &what, TCategory c)
{
    return QStringLiteral("%1 в таблице «%2»").arg(what, categoryCaption(c));
}

void checkTable(const TSheetTable &table, TCategory c, storagetext::TextRange range)
{
    if (table.isEmpty())
        return;
    for (const TSheetRow &row : table.Rows) {
        storagetext::checkStorable(row.Price, tableField(QStringLiteral("Цена"), c), QString(kCell), range);
        storagetext::checkStorable(row.Name, tableField(QStringLiteral("Название"), c), QString(kCell),
                                   range);
        if (hasUnits(c))
            storagetext::checkStorable(row.Units, tableField(QStringLiteral("Количество единиц"), c),
                                       QString(kRowEnd), range);
    }
}

void checkSheet(const TCharacterSheet &sheet, storagetext::TextRange range)
{
    const TIdentity &id = sheet.Identity;
    storagetext::checkStorable(id.CharacterName, QStringLiteral("Имя персонажа"), kHeaderMarks, range);
    storagetext::checkStorable(id.Rank, QStringLiteral("Звание"), kHeaderMarks, range);
    storagetext::checkStorable(id.Day, QStringLiteral("День рождения"), kHeaderMarks + kDate, range);
    storagetext::checkStorable(id.Month, QStringLiteral("Месяц рождения"), kHeaderMarks + kDate, range);
    storagetext::checkStorable(id.Year, QStringLiteral("Год рождения"), kHeaderMarks, range);
    storagetext::checkStorable(sheet.PointsShown, QStringLiteral("Баланс плюшек"), kHeaderMarks, range);
    for (int i = 0; i < kCategoryCount; ++i) {
        const TCategory c = categoryAt(i);
        if (hasUnits(c))
            storagetext::checkStorable(sheet.attribute(c),
                                       QStringLiteral("Значение атрибута «%1»").arg(categoryCaption(c)),
                                       QString(kField), range);
        checkTable(sheet.table(c), c, range);
    }
}

QString composeHeader(const TCharacterSheet &sheet, quint8 mode, qint32 startPoints)
{
    const TIdentity &id = sheet.Identity;
    return kHeaderMark + id.CharacterName + kField + id.Rank + kField + id.Day + kDate + id.Month + kDate +
           id.Year + kField + (id.Sex == TSex::Male ? kMale : kFemale) + kField + sheet.PointsShown +
           kHeaderMark + QString::number(mode) + kField + QString::number(startPoints);
}

QString composeTableLine(const TCharacterSheet &sheet, TCategory c)
{
    const int code = categoryIndex(c) + 1;
    const QString value = hasUnits(c)                ? sheet.attribute(c)
                          : c == TCategory::Features ? kFeaturesValue
                                                     : kRitualsValue;
    QString line = QString::number(code) + kField + value + kField;
    const TSheetTable &table = sheet.table(c);
    if (!table.isEmpty())
        line += SerialiseTable(table, hasUnits(c));
    return line;
}

// The text from pos up to the next end marker, and pos moved past that marker.
bool takeUntil(const QString &text, qsizetype &pos, QChar end, QString &field)
{
    const qsizetype at = text.indexOf(end, pos);
    if (at < 0)
        return false;
    field = text.mid(pos, at - pos);
    pos = at + 1;
    return true;
}

struct HeaderFields
{
    QString Rank, Day, Month, Year, Sex, Balance, Mode, StartPoints;
};

// Splits what follows the name's '$'. The mode sits after the first '#'; the identity is split
// field by field from the start. false when a marker is missing.
bool splitHeader(const QString &rest, HeaderFields &f)
{
    const qsizetype hash = rest.indexOf(kHeaderMark);
    if (hash < 0)
        return false;
    const QString tail = rest.mid(hash + 1);
    const qsizetype dollar = tail.indexOf(kField);
    if (dollar < 0)
        return false;
    f.Mode = tail.left(dollar);
    f.StartPoints = tail.mid(dollar + 1);
    qsizetype pos = 0;
    return takeUntil(rest, pos, kField, f.Rank) && takeUntil(rest, pos, kDate, f.Day) &&
           takeUntil(rest, pos, kDate, f.Month) && takeUntil(rest, pos, kField, f.Year) &&
           takeUntil(rest, pos, kField, f.Sex) && takeUntil(rest, pos, kHeaderMark, f.Balance);
}

AppError damaged(const QString &path, const QString &name, const QString &detail)
{
    return AppError(QStringLiteral("Запись персонажа «%1» в файле %2 повреждена: %3.")
                        .arg(name, datapaths::fileNameOf(path), detail));
}

// Applies one header in the order that a bad number leaves visible: nothing after a bad mode or
// start points, the reset and the date texts after a bad year, and so on.
void applyHeader(const QString &path, const QString &header, const QString &name, TCharacterSheet &sheet,
                 const std::function<void(quint8, qint32)> &setModeWithPoints)
{
    HeaderFields f;
    const qsizetype nameEnd = header.indexOf(kField);
    if (nameEnd < 0 || !splitHeader(header.mid(nameEnd + 1), f))
        throw damaged(path, name, QStringLiteral("в заголовке не хватает разделителей"));
    const qint32 mode = StrToInt(f.Mode);
    const qint32 startPoints = StrToInt(f.StartPoints);
    if (mode < gmStandart || mode > gmFree)
        throw damaged(path, name, QStringLiteral("неизвестный тип генерации %1").arg(mode));
    setModeWithPoints(quint8(mode), startPoints);

    TIdentity &id = sheet.Identity;
    id.Rank = f.Rank;
    id.Day = f.Day;
    id.Month = f.Month;
    id.Year = QString::number(std::clamp(StrToInt(f.Year), kYearMin, kYearMax));
    id.Sex = f.Sex == QString(kMale) ? TSex::Male : TSex::Female;
    sheet.PointsShown = f.Balance;
    sheet.Points = StrToInt(f.Balance);
}

void collectMagicKinds(const QString &line, QString &known)
{
    static const QString magic = QStringLiteral("Магия");
    qsizetype from = 0;
    qsizetype at;
    while ((at = line.indexOf(magic, from)) >= 0) {
        const qsizetype open = line.indexOf(QLatin1Char('('), at);
        const qsizetype close = line.indexOf(QLatin1Char(')'), at);
        if (close < 0)
            return;
        QString kind;
        if (open < 0)
            kind = line.mid(at, close - at);
        else if (close > open)
            kind = line.mid(open + 1, close - open - 1);
        known = known.isEmpty() ? kind : known + QLatin1Char(',') + kind;
        from = close + 1;
    }
}

// The next line as it stands; empty at the end of the file.
QString nextDirect(LineScanner &scanner)
{
    QString line;
    if (!scanner.nextDirect(line))
        line.clear();
    return line;
}

// Reads the table lines that follow a loaded header. The line that ends the loop, a header of
// the next record, is taken here and never compared. A header straight after a header ends the
// record too, as it does for removal, which would otherwise drop lines this load counts as its own.
void readTables(LineScanner &scanner, TCharacterSheet &sheet)
{
    sheet.HasPsychicFeature = false;
    sheet.KnownMagicKinds.clear();
    QString line = nextDirect(scanner);
    while (!line.isEmpty() && directHeaderAt(line) < 0) {
        if (line.contains(QStringLiteral("Экстрасенс")))
            sheet.HasPsychicFeature = true;
        collectMagicKinds(line, sheet.KnownMagicKinds);
        ReadTableLine(line, sheet);
        line = nextDirect(scanner);
    }
}

// Whether a header's bytes name name, as RecordName of the decoded header would: every byte is
// compared through the code page's table, so a character the code page cannot write back still
// matches as it did.
class NameMatcher
{
public:
    explicit NameMatcher(const QString &name) : m_name(name)
    {
        static const QString table = [] {
            QByteArray all(256, Qt::Uninitialized);
            for (int b = 0; b < 256; ++b)
                all[b] = char(b);
            return textfile::decode(all);
        }();
        m_table = table.constData();
    }

    bool matches(const quint8 *d, LineSpan header) const
    {
        const quint8 *from = d + header.from + 1;
        const void *dollar = memchr(from, '$', size_t(header.to - header.from - 1));
        if (!dollar)
            return m_name.isEmpty();
        const qsizetype len = static_cast<const quint8 *>(dollar) - from;
        if (len != m_name.size())
            return false;
        const QChar *n = m_name.constData();
        for (qsizetype i = 0; i < len; ++i) {
            if (m_table[from[i]] != n[i])
                return false;
        }
        return true;
    }

private:
    const QString &m_name;
    const QChar *m_table;
};

// The name in a header's bytes, decoded, as RecordName gives it from the decoded header.
QString headerName(const quint8 *d, LineSpan header)
{
    const auto *from = reinterpret_cast<const char *>(d + header.from + 1);
    const void *dollar = memchr(from, '$', size_t(header.to - header.from - 1));
    if (!dollar)
        return {};
    return textfile::decode(QByteArray::fromRawData(from, static_cast<const char *>(dollar) - from));
}

// Where the first header of name begins in the bytes; -1 when there is none.
qsizetype firstRecordAt(const QByteArray &bytes, const QString &name)
{
    ByteLineScanner scanner(bytes);
    const quint8 *d = scanner.units();
    const NameMatcher named(name);
    LineSpan line;
    while (scanner.next(line)) {
        if (d[line.from] == '#' && named.matches(d, line))
            return line.from;
    }
    return -1;
}

} // namespace

QString RecordName(const QString &headerLine)
{
    const qsizetype dollar = headerLine.indexOf(kField);
    return dollar < 1 ? QString() : headerLine.mid(1, dollar - 1);
}

QString SerialiseTable(const TSheetTable &table, bool withUnits)
{
    QString text;
    for (const TSheetRow &row : table.Rows)
        text +=
            row.Price + kCell + row.Name + kCell + (withUnits ? row.Units : QStringLiteral("1")) + kRowEnd;
    return text;
}

QStringList ComposeRecord(const TCharacterSheet &sheet, quint8 mode, qint32 startPoints,
                          storagetext::TextRange range)
{
    checkSheet(sheet, range);
    QStringList lines{composeHeader(sheet, mode, startPoints)};
    for (int i = 0; i < kCategoryCount; ++i)
        lines << composeTableLine(sheet, categoryAt(i));
    return lines;
}

void WriteCharacter(bool create, const QString &path, const QStringList &record,
                    const textfile::DeviceFactory &device)
{
    if (!create) {
        storagetext::appendWhole(path, record, device);
        return;
    }
    const QByteArray content = textfile::encodeLines(record);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A new player's file never takes the place of one that is there already.
    if (QFileInfo::exists(path))
        throw AppError(QStringLiteral("Файл %1 уже существует и не будет перезаписан.")
                           .arg(datapaths::fileNameOf(path)));
    textfile::rewrite(path, content, device);
}

bool FindCharacterRecord(const QString &path, const QString &name)
{
    return HoldsCharacterRecord(textfile::readBytes(path), name);
}

std::optional<QByteArray> ReadPlayerFileIfAny(const QString &path)
{
    if (path.isEmpty() || !textfile::exists(path))
        return std::nullopt;
    try {
        return textfile::readBytes(path);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

QStringList ReadRecordNames(const QString &path)
{
    return RecordNamesIn(textfile::readBytes(path));
}

bool HoldsCharacterRecord(const QByteArray &bytes, const QString &name)
{
    return firstRecordAt(bytes, name) >= 0;
}

QStringList RecordNamesIn(const QByteArray &bytes)
{
    ByteLineScanner scanner(bytes);
    const quint8 *d = scanner.units();
    QStringList names;
    LineSpan line;
    while (scanner.next(line)) {
        if (d[line.from] == '#')
            names << headerName(d, line);
    }
    return names;
}

// A record ends with its Rituals line; a damaged one without it ends at the next header or at
// the end of the file.
CharacterRemoval::CharacterRemoval(QByteArray bytes, const QString &name, Names names)
    : m_bytes(std::move(bytes))
{
    ByteLineScanner scanner(m_bytes);
    const quint8 *d = scanner.units();
    const NameMatcher named(name);
    // A line that follows the last one kept after a CR LF joins its run: a file of whole records
    // is then copied in a few long runs, each ended by CR LF as every line is.
    LineSpan run{-1, -1};
    const auto keep = [&](LineSpan kept) {
        if (run.from >= 0 && kept.from == run.to + 2 && d[run.to] == '\r' && d[run.to + 1] == '\n') {
            run.to = kept.to;
            return;
        }
        if (run.from >= 0)
            m_kept.append(run);
        run = kept;
    };
    bool copying = false;
    LineSpan line{0, 0};
    LineSpan next{0, 0};
    bool pending = false;
    while (pending || scanner.next(line)) {
        pending = false;
        if (line.to > line.from && d[line.from] == '#') {
            copying = !named.matches(d, line);
            m_found = m_found || !copying;
            if (copying && names == Names::Kept)
                m_keptNames << headerName(d, line);
        }
        if (!copying)
            continue;
        keep(line);
        while (scanner.nextDirect(next)) {
            if (const qsizetype at = directHeaderAt(d, next); at >= 0) {
                line = {at, next.to};
                pending = true;
                break;
            }
            keep(next);
            if (next.to > next.from && d[next.from] == '9')
                break;
        }
    }
    if (run.from >= 0)
        m_kept.append(run);
}

QByteArray CharacterRemoval::result(const QStringList &record) const
{
    return CharacterRemoval(*this).take(record);
}

QByteArray CharacterRemoval::take(const QStringList &record)
{
    // The kept lines are copied as they stand, each run of them ended by CR LF, so a large file
    // is neither converted back nor built line by line. Where every run moves down or stays, they
    // are moved within the bytes themselves, and a file of thousands of records is not copied
    // again when nobody else holds its bytes.
    const QByteArray added = textfile::encodeLines(record);
    QByteArray bytes = std::move(m_bytes);
    m_bytes = QByteArray();
    qsizetype size = 0;
    bool inPlace = true;
    for (const LineSpan &s : m_kept) {
        inPlace = inPlace && size <= s.from;
        size += s.to - s.from + 2;
    }
    QByteArray copy;
    if (!inPlace)
        copy = QByteArray(size, Qt::Uninitialized);
    QByteArray &out = inPlace ? bytes : copy;
    char *o = out.data();
    const char *from = inPlace ? o : bytes.constData();
    for (const LineSpan &s : m_kept) {
        memmove(o, from + s.from, size_t(s.to - s.from));
        o += s.to - s.from;
        *o++ = '\r';
        *o++ = '\n';
    }
    out.resize(size + added.size());
    if (!added.isEmpty())
        memcpy(out.data() + size, added.constData(), size_t(added.size()));
    m_kept.clear();
    return out;
}

bool ReadCharacter(const QString &path, const QString &name, TCharacterSheet &sheet,
                   const std::function<void(quint8 mode, qint32 startPoints)> &setModeWithPoints)
{
    return ReadCharacterBytes(textfile::readBytes(path), path, name, sheet, setModeWithPoints);
}

bool ReadCharacterBytes(const QByteArray &bytes, const QString &path, const QString &name,
                        TCharacterSheet &sheet,
                        const std::function<void(quint8 mode, qint32 startPoints)> &setModeWithPoints)
{
    // Nothing before the first record of the name counts, so only the rest is decoded: from a
    // line's start on, the text scans into the same lines.
    const qsizetype at = firstRecordAt(bytes, name);
    if (at < 0)
        return false;
    return ReadCharacterText(
        textfile::decode(QByteArray::fromRawData(bytes.constData() + at, bytes.size() - at)), path, name,
        sheet, setModeWithPoints);
}

bool ReadCharacterText(const QString &text, const QString &path, const QString &name, TCharacterSheet &sheet,
                       const std::function<void(quint8 mode, qint32 startPoints)> &setModeWithPoints)
{
    LineScanner scanner(text);
    bool found = false;
    QString line;
    while (scanner.next(line)) {
        if (!isHeader(line) || RecordName(line) != name)
            continue;
        found = true;
        applyHeader(path, line, name, sheet, setModeWithPoints);
        readTables(scanner, sheet);
    }
    return found;
}

void ReadTableLine(const QString &line, TCharacterSheet &sheet)
{
    const QChar code = line.isEmpty() ? QChar() : line[0];
    const bool attribute = code >= QLatin1Char('1') && code <= QLatin1Char('7');
    const TCategory c = attribute                  ? categoryAt(code.unicode() - '1')
                        : code == QLatin1Char('8') ? TCategory::Features
                                                   : TCategory::Rituals;
    const QString text = line.mid(2);
    qsizetype pos = 0;
    QString value;
    if (!takeUntil(text, pos, kField, value)) {
        value = text;
        pos = text.size();
    }
    if (attribute)
        sheet.attribute(c) = value;

    TSheetTable &table = sheet.table(c);
    bool first = true;
    QString price, name, units;
    while (pos < text.size()) {
        // A row cut short of its two commas is dropped; one without its ';' ends the line.
        if (!takeUntil(text, pos, kCell, price) || !takeUntil(text, pos, kCell, name))
            break;
        if (!takeUntil(text, pos, kRowEnd, units)) {
            units = text.mid(pos);
            pos = text.size();
        }
        const TSheetRow row{price, name, attribute ? units : QString()};
        if (first)
            table.Rows.last() = row;
        else
            table.Rows.append(row);
        first = false;
    }
}

void RemoveCharacter(const QString &path, const QString &name, const textfile::DeviceFactory &device)
{
    textfile::rewrite(path, CharacterRemoval(textfile::readBytes(path), name).take(), device);
}

void ReplaceCharacter(const QString &path, const QString &oldName, const QStringList &record,
                      const textfile::DeviceFactory &device)
{
    textfile::rewrite(path, CharacterRemoval(textfile::readBytes(path), oldName).take(record), device);
}
