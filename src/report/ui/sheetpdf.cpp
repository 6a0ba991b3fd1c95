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

QString failure(const QString &path, const QString &reason)
{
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
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        setSheetPageLayout(writer);
        writer.setTitle(sheetDocumentTitle(data));
        writer.setCreator(sheetDocumentCreator());
        if (!printSheet(data, writer)) {
            error = failure(path, reasonOf(file, path));
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        error = failure(path, reasonOf(file, path));
        return false;
    }
    return true;
}
