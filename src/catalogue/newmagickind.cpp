// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// "Новый тип магии": a new line in MagicList.txt and an empty rituals catalogue.
#include "catalogueedit.h"
#include "catalogueeditor.h"
#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "magickinds.h"

#include <QDir>
#include <QFile>

namespace {

const QString kListName = QStringLiteral("MagicList.txt");
const QString kRituals = QStringLiteral("Rituals");

QString kindRefusal(const QString &kind)
{
    // '#' would split the line of MagicList.txt, ',' the kinds list: the kind could never be chosen.
    if (kind.contains(QLatin1Char('#')) || kind.contains(QLatin1Char(',')))
        return QStringLiteral("Название типа магии не может содержать символы '#' и ','");
    // A pasted line break would split the line as well.
    if (kind.contains(QLatin1Char('\n')) || kind.contains(QLatin1Char('\r')))
        return QStringLiteral("Название типа магии не может содержать перевод строки");
    try {
        textfile::encode(kind);
    } catch (const AppError &e) {
        return e.text();
    }
    return {};
}

bool onlyFileNameChars(const QString &text)
{
    for (const QChar c : text)
        if (!FileNameChars.contains(c))
            return false;
    return true;
}

} // namespace

QString TCatalogueEditor::btnNewMagicClick()
{
    QString kind;
    if (!m_prompter.inputQuery(QStringLiteral("Новый тип магии"),
                               QStringLiteral("Введите название типа магии"), kind))
        return {};
    const QString refusal = kindRefusal(kind);
    if (!refusal.isEmpty()) {
        m_prompter.error(refusal);
        return {};
    }
    const auto listLines = ReadMagicListLines(m_attributesDir);
    if (!listLines) {
        m_prompter.error(QStringLiteral("Файл MagicList.txt не найден"));
        return {};
    }
    // Readers skip the blanks before a line, so a name typed with leading blanks is read back
    // without them and must not duplicate a listed kind.
    qsizetype lead = 0;
    while (lead < kind.size() && kind[lead].unicode() <= 32)
        ++lead;
    const QString asRead = kind.mid(lead);
    for (const QString &line : *listLines) {
        if (SplitMagicListLine(line).KindName == asRead) {
            m_prompter.error(QStringLiteral("Такой тип магии уже существует"));
            return {};
        }
    }
    QString fileName;
    if (!askRitualsFileName(*listLines, fileName))
        return {};
    createMagicKind(kind, fileName);
    ++m_magicKindCount;
    FillTargets();
    // The loaded target stays selected, so that the box names the file the list shows.
    if (m_lastTarget < m_view.targetItems.size())
        m_view.targetIndex = m_lastTarget;
    return kind;
}

bool TCatalogueEditor::askRitualsFileName(const QStringList &listLines, QString &fileName)
{
    const QString prompt =
        QStringLiteral("Введите имя файла ритуалов этого типа магии.\n\rПримечание: имя файла "
                       "обязательно должно заканчиваться на -Rituals.\n\rПример: EurRituals, "
                       "VuduRituals.");
    QString text;
    for (;;) {
        if (!m_prompter.inputQuery(QStringLiteral("Имя файла"), prompt, text))
            return false;
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            text.truncate(dot);
        if (text.isEmpty())
            continue;
        QString refusal;
        const qsizetype rituals = text.indexOf(kRituals);
        if (!onlyFileNameChars(text))
            refusal = QStringLiteral("Используйте в названии цифры и английские буквы");
        else if (rituals < 0)
            refusal = QStringLiteral("Некорректное название файла");
        else if (fileNameTaken(listLines, text.left(rituals + kRituals.size()) + QStringLiteral(".txt")))
            refusal = QStringLiteral("Придумайте другое название файла");
        if (refusal.isEmpty()) {
            fileName = text.left(rituals + kRituals.size()) + QStringLiteral(".txt");
            return true;
        }
        m_prompter.error(refusal);
        text.clear();
    }
}

// Taken when MagicList.txt mentions the name anywhere, or when Attributes already holds a file
// of that name in any letter case: an existing file is never emptied.
bool TCatalogueEditor::fileNameTaken(const QStringList &listLines, const QString &fileName) const
{
    for (const QString &line : listLines)
        if (line.contains(fileName))
            return true;
    const QStringList present =
        QDir(m_attributesDir)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return present.contains(fileName, Qt::CaseInsensitive);
}

void TCatalogueEditor::createMagicKind(const QString &kind, const QString &fileName)
{
    const QString ritualsPath = datapaths::childPath(m_attributesDir, fileName, kListName);
    const QString listPath = m_attributesDir + kListName;
    const QByteArray list = textfile::readBytes(listPath);
    // The catalogue first: a listed kind without its file would fail whenever it is chosen.
    textfile::create(ritualsPath, {}, m_writeDevice);
    try {
        textfile::rewrite(listPath, catalogueedit::withLines(list, {kind + QLatin1Char('#') + fileName}),
                          m_writeDevice);
    } catch (...) {
        QFile::remove(ritualsPath);
        throw;
    }
}
