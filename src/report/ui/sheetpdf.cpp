// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetpdf.h"

#include "sheetpainter.h"

#include "common/filefault.h"
#include "common/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

// Read right after the failure, while the system's reason still stands.
QString reasonOf(const QSaveFile &file, const QString &path)
{
    return filefault::reason(filefault::faultOf(file, path), path);
}

// Between the PDF writer and the file: the writer does not look at what a write returns, and a
// disk that takes only part of a block (a file-size limit does) would leave a cut document that
// commits as whole. The first short write is kept with its cause, and nothing more is written.
class CheckedWrites : public QIODevice
{
public:
    CheckedWrites(QSaveFile &file, const QString &path) : m_file(file), m_path(path)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool failed() const { return !m_reason.isEmpty(); }
    const QString &reason() const { return m_reason; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (failed())
            return -1;
        if (m_file.write(data, len) == len)
            return len;
        m_reason = reasonOf(m_file, m_path);
        return -1;
    }

private:
    QSaveFile &m_file;
    const QString &m_path;
    QString m_reason;
};

QString failure(const QString &path, const QString &reason)
{
    // One arg() call fills both places, so a "%2" inside a file name stays plain text.
    return QStringLiteral("Не удалось сохранить лист персонажа в файл «%1»: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString sheetDocumentTitle(const TSheetReportData &data)
{
    return data.frxReportGetValue(QStringLiteral("pers"), 0) + QStringLiteral(" — ") +
           data.frxReportGetValue(QStringLiteral("player"), 0);
}

QString sheetDocumentCreator()
{
    return QStringLiteral("Морвента. Генерация персонажа " MORVENTA_VERSION);
}

void labelSheetDocument(QPrinter &printer, const TSheetReportData &data)
{
    printer.setDocName(sheetDocumentTitle(data));
    printer.setCreator(sheetDocumentCreator());
}

bool writeSheetPdf(const TSheetReportData &data, const QString &path, QString &error)
{
    platform::clearSystemFault();
    QSaveFile file(path);
    // Into the folder named, never into the file a link points to elsewhere.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        error = failure(path, reasonOf(file, path));
        return false;
    }
    {
        CheckedWrites checked(file, path);
        bool printed;
        {
            QPdfWriter writer(&checked);
            writer.setResolution(1200);
            setSheetPageLayout(writer);
            writer.setTitle(sheetDocumentTitle(data));
            writer.setCreator(sheetDocumentCreator());
            printed = printSheet(data, writer);
        }
        if (!printed || checked.failed()) {
            error = failure(path, checked.failed() ? checked.reason() : reasonOf(file, path));
            file.cancelWriting();
            return false;
        }
    }
    // The last buffered bytes meet the disk here, with nothing in between.
    platform::clearSystemFault();
    if (!file.commit()) {
        error = failure(path, reasonOf(file, path));
        return false;
    }
    return true;
}
