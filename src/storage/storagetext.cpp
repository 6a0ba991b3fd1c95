// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "storagetext.h"

#include "common/apperror.h"
#include "common/textfile.h"

namespace storagetext {

// Vets text bound for the Windows-1251 files and adds lines to them. checkStorable throws at the
// first broken rule: forbidden characters, then line breaks, then characters the encoding lacks,
// which checkEncodable looks up for the message. appendWhole checks no fields itself, so that has
// to be done before the lines are built.
static void checkEncodable(const QString &value, const QString &field)
{
    if (textfile::canEncode(value))
        return;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A surrogate pair is tested as one character, so the message shows the whole symbol. A
        // pair at index 3 gives len 2, and the next pass starts at 5.
        const qsizetype len = value[i].isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QString ch = value.mid(i, len);
        if (!textfile::canEncode(ch))
            throw AppError(QStringLiteral("%1 содержит символ «%2», которого нет в кодировке Windows-1251: "
                                          "такой текст нельзя сохранить.")
                               .arg(field, ch));
        i += len - 1;
    }
}

void checkStorable(const QString &value, const QString &field, const QString &forbidden, TextRange range)
{
    for (const QChar c : forbidden) {
        if (value.contains(c))
            throw AppError(QStringLiteral("%1 не может содержать символ \"%2\"").arg(field, c));
    }
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
        throw AppError(QStringLiteral("%1 не может содержать перевод строки").arg(field));
    if (range == TextRange::Windows1251)
        checkEncodable(value, field);
}

QByteArray withLinesAppended(QByteArray content, const QStringList &lines)
{
    const QByteArray added = textfile::encodeLines(lines);
    // Lines added behind an end-of-file mark would never be read: the mark and what follows go.
    // The bytes are kept as they stand.
    content.truncate(textfile::readableLength(content));
    if (!content.isEmpty() && !content.endsWith('\n') && !content.endsWith('\r'))
        content += "\r\n";
    // Within the bytes given when no one else holds them: a large file is not copied again.
    content += added;
    return content;
}

void appendWhole(const QString &path, const QStringList &lines, const textfile::DeviceFactory &device)
{
    textfile::rewrite(path, withLinesAppended(textfile::readBytes(path), lines), device);
}

} // namespace storagetext
