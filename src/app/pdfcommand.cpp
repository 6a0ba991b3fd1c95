// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "pdfcommand.h"

#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/prompter.h"
#include "report/sheetreportdata.h"
#include "report/ui/sheetpdf.h"
#include "sheet/sheetsession.h"
#include "storage/characterfile.h"
#include "storage/playersindex.h"
#include "storage/storagesession.h"

#include <QFileInfo>

int runPdfCommand(const QString &dataDir, const QString &pdfFile, const QString &player,
                  const QString &character, IPrompter &prompter)
{
    try {
        TSheetSession session(dataDir, prompter);
        // The names stand in the boxes of the window, not in the record.
        session.Sheet.Identity.PlayerName = player;
        session.Sheet.Identity.CharacterName = character;
        const QString found = FindPlayerFile(dataDir, player, prompter);
        if (found.isEmpty()) {
            // A missing index has told its own message already.
            if (ReadPlayersIndex(dataDir))
                prompter.error(QStringLiteral("Играющий «%1» не найден.").arg(player));
            return 1;
        }
        const QString path = datapaths::charactersDir(dataDir) + datapaths::fileNameOf(found);
        if (!QFileInfo::exists(path)) {
            prompter.error(QStringLiteral("Файл персонажей не найден"));
            return 1;
        }
        if (!ReadCharacter(path, character, session.Sheet, [&session](quint8 mode, qint32 points) {
                session.SetModeWithPoints(mode, points);
            })) {
            prompter.error(QStringLiteral("У играющего «%1» нет персонажа «%2».").arg(player, character));
            return 1;
        }
        // The same identity check as printing: a sheet that could not be printed is not saved.
        if (!StorageSession(session).CheckBeforeSaving())
            return 1;
        QString error;
        if (!writeSheetPdf(makeReportData(session), pdfFile, error)) {
            prompter.error(error);
            return 1;
        }
        return 0;
    } catch (const AppError &e) {
        prompter.error(e.text());
        return 1;
    }
}
