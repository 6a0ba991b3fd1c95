// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// «Сохранить в PDF…»: the printed sheet's pages into a file the user picks.
#include "common/prompter.h"
#include "common/ui/announcer.h"
#include "common/ui/spokentext.h"
#include "report/sheetreportdata.h"
#include "report/ui/sheetpdf.h"
#include "sheet/sheetsession.h"
#include "storage/storagesession.h"
#include "tmainform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The character's name as a file name: no folder separators, no control characters.
QString pdfFileName(const QString &character)
{
    QString name;
    for (const QChar c : character)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                    ? QLatin1Char('_')
                    : c;
    name = name.trimmed();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Персонаж"));
    return name + QStringLiteral(".pdf");
}

} // namespace

void TMainForm::acSavePdfExecute()
{
    m_document->run([this] {
        if (!storage().CheckBeforeSaving())
            return;
        const TSheetReportData data = makeReportData(session());
        QString folder = m_pdfFolder;
        if (folder.isEmpty()) {
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            // An account without a documents folder starts at home.
            if (!QDir(folder).exists())
                folder = QDir::homePath();
        }
        const QString proposed = QDir(folder).filePath(pdfFileName(session().Sheet.Identity.CharacterName));
        const QString path = m_prompter->saveFileName(QStringLiteral("Сохранить в PDF"), proposed,
                                                      QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        QString error;
        bool written;
        {
            BusyScope busy(*m_prompter);
            written = writeSheetPdf(data, path, error);
        }
        if (written) {
            m_pdfFolder = QFileInfo(path).absolutePath();
            m_announcer->announce(spoken::pdfSaved(path));
        } else
            m_prompter->error(error);
    });
}
