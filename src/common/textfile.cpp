// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "textfile.h"

#include "apperror.h"
#include "filefault.h"
#include "platform.h"

#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

textfile::ReadObserver &readObserver()
{
    static textfile::ReadObserver observer;
    return observer;
}

// Through the device the caller chose, or straight into the file.
bool writeBytes(QIODevice &file, const QByteArray &bytes, const textfile::DeviceFactory &device)
{
    if (!device)
        return file.write(bytes) == bytes.size();
    const std::unique_ptr<QIODevice> through = device(file);
    return through->write(bytes) == bytes.size();
}

// Windows-1251's upper half; the lower 128 bytes are ASCII. 0x98 has no letter in the code page
// and stands for U+0098, as Windows' own converter and ICU read it, so every byte reads back as
// it was. The program's own table: a Qt built without ICU has no converter for this code page.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Both directions as look-ups, one per character: a character the code page lacks maps to -1,
// so nothing is ever replaced.
struct CodePage
{
    char16_t toUnicode[256];
    std::vector<qint16> fromUnicode; // per UTF-16 code unit its byte, or -1
};

const CodePage &codePage()
{
    static const CodePage page = [] {
        CodePage p;
        p.fromUnicode.assign(0x10000, -1);
        for (int b = 0; b < 256; ++b) {
            p.toUnicode[b] = b < 0x80 ? char16_t(b) : kUpperHalf[b - 0x80];
            p.fromUnicode[p.toUnicode[b]] = qint16(b);
        }
        return p;
    }();
    return page;
}

// Writes one byte per character of text at out; a character the code page lacks is refused
// before the caller's content is used.
void encodeInto(const CodePage &page, const QString &text, char *out)
{
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint16 b = page.fromUnicode[in[i].unicode()];
        if (b < 0) {
            const qsizetype len = in[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            throw AppError(QStringLiteral("Символ «%1» нельзя сохранить в кодировке Windows-1251. "
                                          "Используйте русские или латинские буквы, цифры и знаки.")
                               .arg(text.mid(i, len)));
        }
        out[i] = char(b);
    }
}

// A read that fails: numbers as the platform reports them, 2 not found, 5 access denied,
// 100 read failure.
AppError readError(const QFileDevice &f)
{
    if (f.error() == QFileDevice::OpenError && !QFileInfo::exists(f.fileName()))
        return AppError::fileNotFound();
    switch (f.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return AppError::ioError(5);
    case QFileDevice::ReadError:
        return AppError::ioError(100);
    default:
        return AppError::ioError(103);
    }
}

// A write that fails, named with its cause; called right after the failure, before anything
// else touches the file system.
AppError writeError(const QFileDevice &f, const QString &path)
{
    return filefault::writeFailure(path, filefault::faultOf(f, path));
}

// Only regular files are read or written: a pipe would hold the program until someone writes
// into it, a device never ends, a folder is no file. What stands there is named instead.
void requireRegular(const QString &path, bool writing)
{
    const filefault::Fault shape = filefault::shapeOf(path);
    if (shape == filefault::Fault::Other)
        return;
    throw writing ? filefault::writeFailure(path, shape) : filefault::readFailure(path, shape);
}

// Up to a code 26 that stands where a line begins, after nothing but blanks.
template <typename Unit> qsizetype markedLength(const Unit *d, qsizetype n)
{
    bool lineStart = true;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned c = d[i];
        if (c == 26 && lineStart)
            return i;
        if (c == '\r' || c == '\n')
            lineStart = true;
        else if (c > 32)
            lineStart = false;
    }
    return n;
}

} // namespace

namespace textfile {

QString decode(const QByteArray &bytes)
{
    const CodePage &page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.toUnicode[quint8(bytes[i])]);
    return text;
}

QByteArray encode(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeInto(codePage(), text, bytes.data());
    return bytes;
}

bool canEncode(const QString &text)
{
    try {
        encode(text);
        return true;
    } catch (const AppError &) {
        return false;
    }
}

QByteArray encodeLines(const QStringList &lines)
{
    const CodePage &page = codePage();
    qsizetype size = 0;
    for (const QString &l : lines) {
        // A line that starts with the end-of-file mark (a pasted Ctrl+Z) would end the file for
        // every reader, and the next rewrite would drop whatever follows it: it is refused.
        if (l.contains(QChar(26)) && markedLength(l.utf16(), l.size()) < l.size())
            throw AppError(
                QStringLiteral("Строка «%1» начинается со знака конца файла (Ctrl+Z): всё, что "
                               "стоит в файле после неё, перестало бы читаться. Уберите этот знак.")
                    .arg(QString(l).remove(QChar(26)).trimmed()));
        size += l.size() + 2;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QString &l : lines) {
        encodeInto(page, l, out);
        out += l.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return bytes;
}

qsizetype readableLength(const QString &text)
{
    // Most files hold no mark at all, and that is found far faster than lines are followed.
    if (!text.contains(QChar(26)))
        return text.size();
    return markedLength(text.utf16(), text.size());
}

qsizetype readableLength(const QByteArray &bytes)
{
    if (!bytes.contains('\x1a'))
        return bytes.size();
    return markedLength(reinterpret_cast<const quint8 *>(bytes.constData()), bytes.size());
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

QByteArray readBytes(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw AppError::fileNotFound();
    requireRegular(path, false);
    if (const ReadObserver &observer = readObserver())
        observer(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw readError(f);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw readError(f);
    return bytes;
}

void setReadObserver(ReadObserver observer)
{
    readObserver() = std::move(observer);
}

QString readAll(const QString &path)
{
    return decode(readBytes(path));
}

void append(const QString &path, const QStringList &lines, const DeviceFactory &device)
{
    const QByteArray bytes = encodeLines(lines);
    if (!exists(path))
        throw AppError::fileNotFound();
    requireRegular(path, true);
    platform::clearSystemFault();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw writeError(f, path);
    if (!writeBytes(f, bytes, device) || !f.flush())
        throw writeError(f, path);
}

void create(const QString &path, const QStringList &lines, const DeviceFactory &device)
{
    const QByteArray bytes = encodeLines(lines);
    requireRegular(path, true);
    platform::clearSystemFault();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw writeError(f, path);
    if (!writeBytes(f, bytes, device) || !f.flush())
        throw writeError(f, path);
}

void rewrite(const QString &path, const QByteArray &content, const DeviceFactory &device)
{
    requireRegular(path, true);
    platform::clearSystemFault();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw writeError(f, path);
    // A short write is only buffered; the disk may refuse it when it is flushed, and a failing
    // flush inside commit() is not reported by every Qt (the empty file would replace the old
    // one), so the flush is made and checked here.
    if (!writeBytes(f, content, device) || !f.flush()) {
        const AppError failure = writeError(f, path);
        f.cancelWriting();
        throw failure;
    }
    if (!f.commit())
        throw writeError(f, path);
}

} // namespace textfile
