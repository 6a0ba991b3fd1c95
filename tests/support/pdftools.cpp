// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// Runs the poppler-utils programs on a PDF and turns what they print into text, fields and word
// boxes. The readers build an argument list and go through runTool, which folds a missing program,
// a time-out and a non-zero exit into an empty string, so a caller cannot tell these from empty
// output. pdfToolsMissing depends only on the platform the code was built for and does not look
// for the programs.
QString pdfToolsMissing()
{
#ifdef Q_OS_WIN
    return QStringLiteral("needs poppler-utils (pdftotext, pdfinfo, pdffonts), which Windows has not");
#else
    return {};
#endif
}

QString runTool(const QString &program, const QStringList &args)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        qWarning("%s is missing: tools/setup.sh installs poppler-utils", qPrintable(program));
        return QString();
    }
    QProcess process;
    process.start(path, args);
    // The wait is limited to 60000 ms, one minute; after a time-out the QProcess destructor kills
    // the program still running.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &pdf, int page)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Page 3 gives "-f 3 -l 3", first and last page the same; 0 or less adds no range and so reads
    // the whole file.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The closing "-" sends the text to standard output, where runTool reads it; without it
    // pdftotext would write a file.
    return runTool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

int pdfPages(const QString &pdf)
{
    const QString count = pdfInfoField(pdf, QStringLiteral("Pages"));
    return count.isEmpty() ? -1 : count.toInt();
}

QString pdfInfoField(const QString &pdf, const QString &field)
{
    const QString info =
        runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
    // The multiline option lets ^ match at the start of each line, not only of the whole output,
    // so "Pages:   12" gives "12".
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QVector<PdfWord> pdfWords(const QString &pdf, int page)
{
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<PdfWord> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The corners 10, 20 and 50, 32 give a box at (10, 20), 40 wide and 12 high.
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
