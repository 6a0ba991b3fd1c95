// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "textfile.h"

#include "apperror.h"
#include "filefault.h"
#include "platform.h"

#include <optional>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char *const kCodePage = "windows-1251";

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

// Windows-1251 has one byte per character, so Qt's converter is asked once for every byte and
// its answers are kept in tables: a whole file then costs a look-up per character instead of a
// converter run. A character counts as encodable only when the converter turns it into a byte
// without error and that byte reads back as the same character, so nothing is ever replaced.
struct CodePage
{
    char16_t toUnicode[256];
    std::vector<qint16> fromUnicode; // per UTF-16 code unit its byte, or -1
};

const CodePage &codePage()
{
    static const std::optional<CodePage> page = []() -> std::optional<CodePage> {
        QStringDecoder decoder(kCodePage);
        if (!decoder.isValid())
            return std::nullopt;
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString chars = decoder(all);
        if (decoder.hasError() || chars.size() != 256)
            return std::nullopt;
        CodePage p;
        p.fromUnicode.assign(0x10000, -1);
        for (int b = 0; b < 256; ++b) {
            p.toUnicode[b] = chars[b].unicode();
            QStringEncoder encoder(kCodePage);
            const QByteArray back = encoder(QString(chars[b]));
            if (!encoder.hasError() && back.size() == 1 && quint8(back[0]) == b)
                p.fromUnicode[chars[b].unicode()] = qint16(b);
        }
        return p;
    }();
    if (!page)
        throw AppError(QStringLiteral("Кодировка Windows-1251 недоступна"));
    return *page;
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
    for (const QString &l : lines)
        size += l.size() + 2;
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
