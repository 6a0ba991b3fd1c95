// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// What the main window tells a screen reader of steps whose result no focused control reads.
#include "common/ui/announcer.h"
#include "common/ui/spokentext.h"
#include "sheet/sheetsession.h"
#include "stepnames.h"
#include "tmainform.h"

#include <QPushButton>

void TMainForm::stepAttribute(TCategory attribute, bool up)
{
    TSheetSession &s = session();
    const QString before = s.Sheet.attribute(attribute);
    bool atLimit = false;
    m_spinTold = m_attributeSpins[size_t(categoryIndex(attribute))];
    m_document->run(
        [&s, &atLimit, attribute, up] {
            atLimit = s.stepAtLimit(attribute, up);
            if (up)
                s.SpinButtonUpClick(attribute);
            else
                s.SpinButtonDownClick(attribute);
        },
        stepnames::attribute(attribute));
    m_spinTold = nullptr;
    const QString caption = categoryCaption(attribute);
    const QString after = s.Sheet.attribute(attribute);
    if (after != before)
        m_announcer->announce(spoken::step(caption, after, s.Sheet.Points));
    else if (atLimit)
        m_announcer->announce(spoken::limit(caption, after, up));
}

void TMainForm::stepUnits(bool up)
{
    TSheetSession &s = session();
    const QString before = s.Panel.Units;
    bool atLimit = false;
    m_document->run([&s, &atLimit, up] {
        atLimit = s.Panel.SpinEnabled && s.unitsAtLimit(up);
        if (up)
            s.sbUnitsUpClick();
        else
            s.sbUnitsDownClick();
    });
    // A step taken sends the focus to OK, whose name tells the units and the balance.
    if (atLimit && s.Panel.Units == before)
        m_announcer->announce(spoken::limit(QStringLiteral("Количество единиц"), before, up));
}

void TMainForm::buyChosen()
{
    const TCategory table = TSheetSession::TableOfCatalogue(session().CurrentCatalogue);
    const TSheetTable before = session().Sheet.table(table);
    m_document->run([this] { session().btnOKClick(); }, stepnames::purchase());
    // A purchase that ran to its end, or was rolled back, disables OK, and the focus goes on to
    // the list, which tells of itself only: the row and the balance come after it. A refusal
    // before that keeps OK and the entry, and its message said enough.
    if (m_btnOK->isEnabled())
        return;
    const TSheetTable &after = session().Sheet.table(table);
    if (!(after == before) && !after.Rows.last().Name.isEmpty())
        m_announcer->announce(spoken::bought(after.Rows.last().Name, session().Sheet.Points));
    else
        m_announcer->announce(spokenBalance());
}

void TMainForm::forwardName(const std::function<void()> &command, const StepName &step,
                            QString TIdentity::*typed, int typingBox)
{
    TCharacterSheet was = session().Sheet;
    m_document->run(command, step, typingBox);
    // Everything but the name itself as it stood: anything else gone is what the name took.
    was.Identity.*typed = session().Sheet.Identity.*typed;
    if (!(was == session().Sheet))
        m_announcer->announceSettled(spoken::emptiedByName());
}

void TMainForm::forwardRowCommand(TCategory table, int row, RowCommand command, const StepName &step)
{
    const TCharacterSheet &sheet = session().Sheet;
    const QString removedRow =
        row >= 0 && row < sheet.table(table).rowCount() ? sheet.table(table).Rows.at(row).Name : QString();
    const qint32 pointsBefore = sheet.Points;
    const QStringList gone = m_document->runRowCommand(table, row, command, step);
    if (!gone.isEmpty())
        m_announcer->announceSettled(
            spoken::ritualsRemoved(removedRow, gone, qAbs(sheet.Points - pointsBefore)));
}
