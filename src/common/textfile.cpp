#include "textfile.h"

#include "apperror.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char *const kCodePage = "windows-1251";
qint64 g_writeBudget = -1;

// Writes through the test budget: a write beyond it fails part-way, as a full disk would.
bool writeBytes(QIODevice &dev, const QByteArray &bytes)
{
    if (g_writeBudget >= 0 && bytes.size() > g_writeBudget) {
        dev.write(bytes.constData(), g_writeBudget);
        g_writeBudget = 0;
        return false;
    }
    if (g_writeBudget >= 0)
        g_writeBudget -= bytes.size();
    return dev.write(bytes) == bytes.size();
}

// creating: the file is meant to be new, so only a missing directory makes it "not found".
AppError fileError(const QFileDevice &f, bool creating = false)
{
    const QString needed = creating ? QFileInfo(f.fileName()).absolutePath() : f.fileName();
    if (f.error() == QFileDevice::OpenError && !QFileInfo::exists(needed))
        return AppError::fileNotFound();
    // Numbers as the platform reports them: 2 not found, 5 access denied, 101 write failure.
    switch (f.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return AppError::ioError(5);
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return AppError::ioError(101);
    case QFileDevice::ReadError:
        return AppError::ioError(100);
    default:
        return AppError::ioError(103);
    }
}

} // namespace

namespace textfile {

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    if (!decoder.isValid())
        throw AppError(QStringLiteral("Кодировка Windows-1251 недоступна"));
    return decoder(bytes);
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(kCodePage);
    if (!encoder.isValid())
        throw AppError(QStringLiteral("Кодировка Windows-1251 недоступна"));
    QByteArray bytes = encoder(text);
    if (!encoder.hasError() && decode(bytes) == text)
        return bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        QStringEncoder one(kCodePage);
        const QByteArray b = one(ch);
        if (one.hasError() || decode(b) != ch)
            throw AppError(QStringLiteral("Символ «%1» нельзя сохранить в кодировке Windows-1251. "
                                          "Используйте русские или латинские буквы, цифры и знаки.")
                               .arg(ch));
        i += len - 1;
    }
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
    // One conversion for the whole text: setting up a converter costs more than a line does.
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return encode(text);
}

qsizetype readableLength(const QString &text)
{
    // Most files hold no mark at all, and that is found far faster than lines are followed.
    if (!text.contains(QChar(26)))
        return text.size();
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 26 && lineStart)
            return i;
        if (c == '\r' || c == '\n')
            lineStart = true;
        else if (c > 32)
            lineStart = false;
    }
    return text.size();
}

bool exists(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

QString readAll(const QString &path)
{
    QFile f(path);
    if (!QFileInfo::exists(path))
        throw AppError::fileNotFound();
    if (!f.open(QIODevice::ReadOnly))
        throw fileError(f);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw fileError(f);
    return decode(bytes);
}

void append(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = encodeLines(lines);
    if (!exists(path))
        throw AppError::fileNotFound();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw fileError(f);
    if (!writeBytes(f, bytes) || !f.flush())
        throw AppError::ioError(101);
}

void create(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = encodeLines(lines);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(f, true);
    if (!writeBytes(f, bytes) || !f.flush())
        throw AppError::ioError(101);
}

void rewrite(const QString &path, const QByteArray &content)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw fileError(f, true);
    if (!writeBytes(f, content)) {
        f.cancelWriting();
        throw AppError::ioError(101);
    }
    if (!f.commit())
        throw AppError::ioError(101);
}

void setWriteBudgetForTests(qint64 bytes) { g_writeBudget = bytes; }

} // namespace textfile

// Cut at the end mark once, so that a direct read cannot step past it either.
LineScanner::LineScanner(QString text) : m_text(std::move(text))
{
    m_text.truncate(textfile::readableLength(m_text));
}

bool LineScanner::next(QString &line)
{
    const QChar *d = m_text.constData();
    const qsizetype n = m_text.size();
    while (m_pos < n && d[m_pos].unicode() <= 32) {
        if (d[m_pos].unicode() == 26) {
            m_pos = n;
            return false;
        }
        ++m_pos;
    }
    if (m_pos >= n)
        return false;
    takeLine(line);
    return true;
}

bool LineScanner::nextDirect(QString &line)
{
    if (m_pos >= m_text.size())
        return false;
    takeLine(line);
    return true;
}

// The line is copied into the caller's string, whose buffer a scan that only looks at each
// line reuses: no allocation per line.
void LineScanner::takeLine(QString &line)
{
    const QChar *d = m_text.constData();
    const qsizetype n = m_text.size();
    qsizetype end = m_pos;
    while (end < n && d[end] != QLatin1Char('\r') && d[end] != QLatin1Char('\n'))
        ++end;
    line.resize(end - m_pos);
    std::copy(d + m_pos, d + end, line.data());
    m_pos = end;
    if (m_pos < n && d[m_pos] == QLatin1Char('\r'))
        ++m_pos;
    if (m_pos < n && d[m_pos] == QLatin1Char('\n'))
        ++m_pos;
}
