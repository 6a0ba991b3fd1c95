// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "catalogueeditor.h"

#include "catalogue.h"
#include "common/datapaths.h"
#include "common/prompter.h"
#include "common/textfile.h"
#include "entrygrammar.h"
#include "magickinds.h"

namespace {

// Keeps the state behind the catalogue editor's controls in one view record: which targets can be
// chosen, which entries the chosen catalogue holds, and what stands in the fields. FormShow fills
// the targets and turns editing off, ComEditExit then finds the file of the chosen target and
// loads its names, and lbListClick reads the selected entry back into the fields. m_lastTarget
// remembers the target that was loaded, and ValidateFields picks its rules by it, not by what the
// target box shows now.
struct FixedTarget
{
    const char *item;
    const char *file;
};

// The order matters: a row's position is its target index, and classOf tells the class from that
// number alone.
const FixedTarget kFixedTargets[] = {
    {"атрибут 'Сила'", "Force.txt"},
    {"атрибут 'Выносливость'", "Endurance.txt"},
    {"атрибут 'Ловкость'", "Dexterity.txt"},
    {"атрибут 'Мышление'", "Thinking.txt"},
    {"атрибут 'Образование'", "Education.txt"},
    {"атрибут 'Уверенность'", "Reliance.txt"},
    {"атрибут 'Везение'", "GoodLuck.txt"},
    {"Особенности", "Features.txt"},
};
// Position of the Features row above. Lower indexes are skills and higher ones are the rituals
// FillTargets appends, so a row added or moved in the table must be matched here.
constexpr int kFeatureTarget = 7;

const QString kListName = QStringLiteral("MagicList.txt");

// Searches the whole line, the entry's name included, and minds the case.
bool has(const QString &line, const char *word)
{
    return line.contains(QString::fromUtf8(word));
}

// The feature price as the user meant it: trailing '/' and blanks go, however they are mixed.
QString cleanedPrice(QString price)
{
    // One pass is not enough for mixed endings: "3/5/ " loses its blank in the first pass and its
    // '/' in the second, giving "3/5". A text of slashes alone ends up empty, which isPriceText
    // refuses.
    do {
        if (price.endsWith(QLatin1Char('/')))
            price.chop(1);
        price = TrimBlanks(price);
    } while (price.endsWith(QLatin1Char('/')));
    return price;
}

// Looks at the characters only, not at their order: "3/5" and "-2" pass, "2.5" and an empty text
// do not.
bool isPriceText(const QString &price)
{
    static const QString allowed = QStringLiteral("-0123456789/");
    if (price.isEmpty())
        return false;
    for (const QChar c : price)
        if (!allowed.contains(c))
            return false;
    return true;
}

} // namespace

// Reads no catalogue yet; the targets come with FillTargets. The prompter is held by reference and
// must outlive the editor.
TCatalogueEditor::TCatalogueEditor(const QString &appDir, IPrompter &prompter, int magicKindCount,
                                   textfile::DeviceFactory writeDevice)
    : m_attributesDir(datapaths::attributesDir(appDir)), m_prompter(prompter),
      m_writeDevice(std::move(writeDevice)), m_magicKindCount(magicKindCount)
{
}

// The position is the difficulty index. composeEntry writes these words into the entry line and
// applyEntryLine searches for them, so a changed word must be changed there too.
QStringList TCatalogueEditor::difficultyItems()
{
    return {QStringLiteral("простой"), QStringLiteral("сложный"), QStringLiteral("очень сложный")};
}

TargetClass TCatalogueEditor::classOf(int targetIndex)
{
    if (targetIndex < 0)
        return TargetClass::None;
    if (targetIndex < kFeatureTarget)
        return TargetClass::Skill;
    return targetIndex == kFeatureTarget ? TargetClass::Feature : TargetClass::Ritual;
}

void TCatalogueEditor::setName(const QString &name)
{
    // An unchanged name must not count as an edit, or it would turn the editing buttons on.
    if (name == m_view.name)
        return;
    m_view.name = name;
    leNameChange();
}

void TCatalogueEditor::setDifficulty(int index)
{
    // The price follows the difficulty, so a price set earlier is replaced even when the index
    // stays the same.
    m_view.difficulty = qBound(0, index, 2);
    rgDifClick();
}

void TCatalogueEditor::FillTargets()
{
    const auto list = ReadMagicList(m_attributesDir);
    // Without the list the earlier targets stay as they were, since nothing has been cleared yet.
    if (!list) {
        m_prompter.error(QStringLiteral("Файл MagicList.txt не найден"));
        return;
    }
    // Both lists grow in step: ComEditExit uses the index chosen in targetItems to look up the
    // file in m_targetFiles.
    m_targetFiles.clear();
    m_view.targetItems.clear();
    for (const FixedTarget &t : kFixedTargets) {
        m_view.targetItems.append(QString::fromUtf8(t.item));
        m_targetFiles.append(QString::fromUtf8(t.file));
    }
    for (const MagicListLine &l : *list) {
        m_view.targetItems.append(QStringLiteral("Ритуалы магии (") + l.KindName + QLatin1Char(')'));
        m_targetFiles.append(TrimBlanks(l.RitualsFileName));
    }
    m_view.targetIndex = -1;
}

void TCatalogueEditor::FormShow()
{
    FillTargets();
    // Repeated here because FillTargets returns early when the list is missing.
    m_view.targetIndex = -1;
    enterNoTarget();
}

void TCatalogueEditor::enterNoTarget()
{
    m_view.entryItems.clear();
    m_view.entryIndex = -1;
    m_view.name.clear();
    m_view.description.clear();
    m_view.example.clear();
    m_view.entryListEnabled = m_view.nameEnabled = m_view.descriptionEnabled = false;
    m_view.difficultyEnabled = m_view.additionalEnabled = false;
    m_view.specEnabled = m_view.banchEnabled = m_view.concretikaEnabled = false;
    m_view.priceEnabled = false;
    setEditing(false);
    m_editedFile.clear();
    // With no loaded target, loadedClass gives None, and the next ComEditExit reads the file even
    // for the target chosen before.
    m_lastTarget = -1;
}

void TCatalogueEditor::setEditing(bool on)
{
    m_view.addEnabled = m_view.delEnabled = m_view.clearEnabled = on;
}

void TCatalogueEditor::ComEditExit()
{
    const int index = m_view.targetIndex;
    // An index past the end counts as no target; a negative one passes this comparison and is
    // turned into None by classOf.
    const TargetClass c = index < m_view.targetItems.size() ? classOf(index) : TargetClass::None;
    // Without a target nothing may be written, so the editing controls stay off.
    if (c == TargetClass::None) {
        enterNoTarget();
        return;
    }
    m_view.entryListEnabled = m_view.nameEnabled = m_view.descriptionEnabled = true;
    setName(QString());
    m_view.description.clear();
    m_view.example.clear();
    applyClassStates(c);
    // Must come after setName above: clearing a filled name runs leNameChange, which turns the
    // buttons on.
    setEditing(false);
    // Leaving the box with the same target keeps the loaded list and does not read the file again.
    if (index != m_lastTarget) {
        try {
            m_editedFile = datapaths::childPath(m_attributesDir, m_targetFiles.value(index), kListName);
            LoadEntryList(m_editedFile);
        } catch (...) {
            // A path or file that fails must not leave the editor half switched to the new target:
            // everything is reset before the caller gets the exception.
            enterNoTarget();
            throw;
        }
    }
    m_lastTarget = index;
}

void TCatalogueEditor::applyClassStates(TargetClass c)
{
    const bool skill = c == TargetClass::Skill;
    m_view.difficultyEnabled = m_view.additionalEnabled = skill;
    m_view.specEnabled = m_view.banchEnabled = skill;
    m_view.cbConcretika = false;
    m_view.concretikaEnabled = c == TargetClass::Feature;
    m_view.priceEnabled = c == TargetClass::Feature;
    m_view.price = c == TargetClass::Ritual ? QStringLiteral("2") : QStringLiteral("1");
    if (skill)
        return;
    // Features and rituals have no difficulty or additional marks, so values left by a skill are
    // reset.
    m_view.difficulty = 0;
    m_view.cbSpec = m_view.cbBanch = false;
    if (c == TargetClass::Feature)
        m_view.example =
            QStringLiteral("Если особенность может быть различной 'мощности', то соответствующие цены "
                           "разделяются символом '/' ");
}

bool TCatalogueEditor::editedFileMissing()
{
    if (textfile::exists(m_editedFile))
        return false;
    m_prompter.error(QStringLiteral("Файл %1 не найден").arg(datapaths::fileNameOf(m_editedFile)));
    return true;
}

void TCatalogueEditor::LoadEntryList(const QString &path)
{
    // Cleared before the test, so that a missing file leaves an empty list instead of the names of
    // the previous catalogue.
    m_view.entryItems.clear();
    m_view.entryIndex = -1;
    if (!textfile::exists(path)) {
        m_prompter.error(QStringLiteral("Файл %1 не найден").arg(datapaths::fileNameOf(path)));
        return;
    }
    m_view.entryItems = ListEntryNames(path);
}

void TCatalogueEditor::rgDifClick()
{
    static const char *const prices[] = {"1", "2", "4"};
    // Index 0, 1 or 2 gives the price 1, 2 or 4; the bound keeps the lookup inside the table.
    m_view.price = QString::fromLatin1(prices[qBound(0, m_view.difficulty, 2)]);
}

void TCatalogueEditor::leNameChange()
{
    setEditing(true);
}

void TCatalogueEditor::lbListClick()
{
    // The index is -1 while nothing is selected.
    if (m_view.entryIndex < 0 || m_view.entryIndex >= m_view.entryItems.size())
        return;
    if (editedFileMissing())
        return;
    // Every entry of the name fills the fields in turn, so the last one wins.
    const auto found = FindEntryLines(m_editedFile, m_view.entryItems.at(m_view.entryIndex));
    for (const EntryLines &e : found) {
        applyEntryLine(e.EntryLine);
        m_view.description = ParseEntryDescription(e.DescriptionLine);
    }
}

void TCatalogueEditor::applyEntryLine(const QString &line)
{
    setName(ParseEntryName(line));
    const bool feature = has(line, "особенность");
    if (!feature && !has(line, "ритуал")) {
        // The middle difficulty is the fallback, so a line with no known difficulty word also
        // gives 1. The field is set directly, since setDifficulty would put its own price in.
        m_view.difficulty = has(line, "очень сложный") ? 2 : has(line, "простой") ? 0 : 1;
        m_view.cbSpec = has(line, "специальный");
        m_view.cbBanch = has(line, "разветвленный");
    }
    if (feature)
        m_view.cbConcretika = line.contains(QLatin1Char('^'));
    // Taken from the line, so a stored price may differ from the one its difficulty would give.
    m_view.price = ParseEntryPrice(line);
}

void TCatalogueEditor::btnClearClick()
{
    m_view.description.clear();
    setName(QString());
    m_view.price = QStringLiteral("1");
}

bool TCatalogueEditor::ValidateFields()
{
    // All complaints are gathered and shown in one message; those after the first begin with a
    // small letter because they continue the sentence.
    QStringList parts;
    if (TrimBlanks(m_view.name).isEmpty() || TrimBlanks(m_view.description).isEmpty())
        parts << QStringLiteral("Не все поля описания заполнены");
    if (loadedClass() == TargetClass::Feature) {
        if (TrimBlanks(m_view.name).contains(QLatin1Char('/')))
            parts << (parts.isEmpty() ? QStringLiteral("В названии недопустимый символ '/'")
                                      : QStringLiteral("в названии недопустимый символ '/'"));
        // The cleaned price goes back into the view, so composeEntry writes that text and not the
        // one typed.
        m_view.price = cleanedPrice(m_view.price);
        if (!isPriceText(m_view.price))
            parts << (parts.isEmpty() ? QStringLiteral("Недопустимые символы в поле цены")
                                      : QStringLiteral("недопустимые символы в поле цены"));
    }
    if (parts.isEmpty())
        return true;
    m_prompter.error(parts.join(QStringLiteral(";\n\r")));
    return false;
}
