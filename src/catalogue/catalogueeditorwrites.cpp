// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The editor's commands that change a catalogue file. Every change is one atomic rewrite, so a
// failure part-way leaves the catalogue as it was.
#include "catalogue.h"
#include "catalogueedit.h"
#include "catalogueeditor.h"
#include "common/apperror.h"
#include "common/datapaths.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "entrygrammar.h"

#include <QRegularExpression>

namespace {

// Shows why a text cannot be stored in Windows-1251; true when it cannot.
bool refusedByEncoding(IPrompter &prompter, const QString &text)
{
    // Encoding is run only to see whether it throws; the bytes are dropped, and the write encodes
    // the lines again.
    try {
        textfile::encode(text);
        return false;
    } catch (const AppError &e) {
        prompter.error(e.text());
        return true;
    }
}

} // namespace

// Builds the lines to be stored from the view: the entry line first, then the description. A skill
// named N, with difficulty 0, cbSpec set and price 2, gives "#N*простой, специальный$2". The class
// is that of m_lastTarget, not of the target box's current index.
QStringList TCatalogueEditor::composeEntry() const
{
    QString tags;
    switch (loadedClass()) {
    case TargetClass::Feature:
        tags = m_view.cbConcretika ? QStringLiteral("особенность^") : QStringLiteral("особенность");
        break;
    case TargetClass::Ritual:
        tags = QStringLiteral("ритуал");
        break;
    case TargetClass::Skill:
        // value() gives an empty string for an index outside the list, where at() would be out of
        // bounds.
        tags = difficultyItems().value(m_view.difficulty);
        if (m_view.cbSpec)
            tags += QStringLiteral(", специальный");
        if (m_view.cbBanch)
            tags += QStringLiteral(", разветвленный");
        break;
    case TargetClass::None:
        break;
    }
    QStringList lines{QLatin1Char('#') + m_view.name + QLatin1Char('*') + tags + QLatin1Char('$') +
                      m_view.price};
    // CR LF stands first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
    // not three. An empty description still gives one empty line, so the line directly after the
    // entry line is its own and not the next entry.
    lines += m_view.description.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    return lines;
}

// What the entry-line grammar cannot hold is refused before anything is written.
bool TCatalogueEditor::refuseUnwritable(const QStringList &entry)
{
    static const QRegularExpression markers(QStringLiteral("[*$^]"));
    if (m_view.name.contains(markers)) {
        m_prompter.error(QStringLiteral("В названии недопустимы символы '*', '$' и '^'"));
        return true;
    }
    // A pasted line break would split the entry line, and its name would never be read.
    if (m_view.name.contains(QLatin1Char('\n')) || m_view.name.contains(QLatin1Char('\r'))) {
        m_prompter.error(QStringLiteral("Название не может содержать перевод строки"));
        return true;
    }
    for (qsizetype i = 1; i < entry.size(); ++i) {
        if (TrimBlanks(entry.at(i)).startsWith(QLatin1Char('#'))) {
            m_prompter.error(QStringLiteral("Строка описания не может начинаться с символа '#'"));
            return true;
        }
    }
    for (const QString &line : entry)
        if (refusedByEncoding(m_prompter, line))
            return true;
    return false;
}

void TCatalogueEditor::writeCatalogue(const QByteArray &content)
{
    BusyScope busy(m_prompter);
    textfile::rewrite(m_editedFile, content, m_writeDevice);
}

// Composes the entry from the view again and checks neither grammar nor encoding, so
// refuseUnwritable has to pass first, as in btnAddClick.
void TCatalogueEditor::AppendEntry(const QString &path)
{
    if (!textfile::exists(path)) {
        m_prompter.error(QStringLiteral("Файл %1 не найден").arg(datapaths::fileNameOf(path)));
        return;
    }
    const QStringList entry = composeEntry();
    BusyScope busy(m_prompter);
    textfile::rewrite(path, catalogueedit::withLines(textfile::readBytes(path), entry), m_writeDevice);
}

bool TCatalogueEditor::btnAddClick()
{
    if (!ValidateFields())
        return false;
    const QStringList entry = composeEntry();
    if (refuseUnwritable(entry) || editedFileMissing())
        return false;
    const QByteArray content = textfile::readBytes(m_editedFile);
    // The name is looked up in the bytes just read, not in the list shown, so an entry missing
    // from the list still counts as a duplicate. The match is exact, letter case included.
    if (!EntryNamesIn(textfile::decode(content)).contains(m_view.name)) {
        AppendEntry(m_editedFile);
        LoadEntryList(m_editedFile);
        return true;
    }
    const MsgAnswer answer = m_prompter.message(
        MsgType::Warning, QStringLiteral("Такое уже имеется. Заменить?"), MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return false;
    m_view.entryIndex = m_view.entryItems.indexOf(m_view.name);
    // The old entries go and the new one comes in the same rewrite: never both, never neither.
    writeCatalogue(catalogueedit::withLines(catalogueedit::withoutEntries(content, m_view.name), entry));
    return true;
}

void TCatalogueEditor::btnDelClick(bool silent)
{
    if (m_view.entryIndex < 0 || m_view.entryIndex >= m_view.entryItems.size())
        return;
    if (!ValidateFields())
        return;
    // What is deleted is the name selected in the list, whatever the name field now holds. It is
    // copied because the list is reloaded below.
    const QString item = m_view.entryItems.at(m_view.entryIndex);
    if (!silent) {
        const TargetClass c = loadedClass();
        const QString word = c == TargetClass::Skill     ? QStringLiteral("навык")
                             : c == TargetClass::Feature ? QStringLiteral("особенность")
                                                         : QStringLiteral("ритуал");
        // Both arguments go in one arg() call, so a "%1" or "%2" inside the entry's name is not
        // substituted.
        const QString question = QStringLiteral("Вы действительно хотите удалить %1 '%2'?").arg(word, item);
        if (m_prompter.message(MsgType::Confirm, question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
    }
    // Every entry of that name goes, duplicates included, each with its description lines.
    if (textfile::exists(m_editedFile))
        writeCatalogue(catalogueedit::withoutEntries(textfile::readBytes(m_editedFile), item));
    // A silent call leaves the fields and the list as they were, so the view still shows the
    // deleted entry until the caller reloads it.
    if (silent)
        return;
    btnClearClick();
    LoadEntryList(m_editedFile);
}
