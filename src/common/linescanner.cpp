// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "linescanner.h"

#include "textfile.h"

#include <algorithm>

ByteLineScanner::ByteLineScanner(const QByteArray &bytes)
    : LineSpanScanner(reinterpret_cast<const quint8 *>(bytes.constData()), textfile::readableLength(bytes))
{
}

namespace {

// Cut at the end mark once, so that a direct read cannot step past it either.
QString readablePart(QString text)
{
    text.truncate(textfile::readableLength(text));
    return text;
}

} // namespace

LineScanner::LineScanner(QString text)
    : m_text(readablePart(std::move(text))), m_spans(m_text.utf16(), m_text.size())
{
}

bool LineScanner::next(QString &line)
{
    LineSpan span;
    return m_spans.next(span) && takeLine(span, line);
}

bool LineScanner::nextDirect(QString &line)
{
    LineSpan span;
    return m_spans.nextDirect(span) && takeLine(span, line);
}

// The line is copied into the caller's string, whose buffer a scan that only looks at each
// line reuses: no allocation per line. Always true, so that a read ends in it.
bool LineScanner::takeLine(const LineSpan &span, QString &line)
{
    const QChar *d = m_text.constData();
    m_lineStart = span.from;
    if (line.isDetached()) {
        line.resize(span.to - span.from);
        std::copy(d + span.from, d + span.to, line.data());
    } else {
        // The caller kept the previous line: a buffer of its own, without copying that one.
        line = QString(d + span.from, span.to - span.from);
    }
    return true;
}
