// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Showing a state in the controls: each is set with its signals blocked, and only where it
// differs, so a text being typed keeps its cursor.
#include "catalogue/catalogue.h"
#include "catalogue/ui/entrylist.h"
#include "common/apperror.h"
#include "common/ui/wrapmode.h"
#include "editablecombobox.h"
#include "mainformcontrols.h"
#include "sheet/sheetstate.h"
#include "sheet/ui/spinbutton.h"
#include "sheet/ui/typinglimit.h"
#include "yearbox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

bool MainFormControls::showText(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return false;
    const QSignalBlocker blocker(edit);
    setTextByProgram(edit, text);
    return true;
}

void MainFormControls::showIdentity(const TIdentity &id, const QStringList &players,
                                    const QStringList &characters)
{
    m_ENameMen->setItemsAndText(players, id.PlayerName);
    m_ENamePers->setItemsAndText(characters, id.CharacterName);
    m_CBRank->setItemsAndText(m_CBRank->itemTexts(), id.Rank);
    m_CBDay->setItemsAndText(m_CBDay->itemTexts(), id.Day);
    m_CBMonth->setItemsAndText(m_CBMonth->itemTexts(), id.Month);
    {
        const QSignalBlocker blocker(m_SEYear);
        m_SEYear->setYearText(id.Year);
    }
    // Both buttons may be cleared, which an exclusive pair does not allow by itself.
    for (QRadioButton *b : {m_RBM, m_RBW}) {
        const bool checked = (b == m_RBM ? TSex::Male : TSex::Female) == id.Sex;
        if (b->isChecked() != checked) {
            const QSignalBlocker blocker(b);
            b->setAutoExclusive(false);
            b->setChecked(checked);
            b->setAutoExclusive(true);
        }
    }
}

QStringList MainFormControls::itemCosts(const QStringList &items, const QString &catalogue)
{
    // Read again only when the list or its catalogue changed. A catalogue that cannot be read
    // now leaves the entries without their costs, as the list stays as it was.
    if (m_costs.items != items || m_costs.catalogue != catalogue) {
        m_costs = {catalogue, items, {}};
        if (!items.isEmpty()) {
            try {
                m_costs.costs = ListEntryCosts(catalogue, items);
            } catch (const AppError &) {
                m_costs.costs.clear();
            }
        }
    }
    return m_costs.costs;
}

void MainFormControls::showPanel(const TBrowsePanel &p, const QString &catalogue)
{
    m_ListBox1->setItemsAndSelection(p.Items, p.Selected, itemCosts(p.Items, catalogue));
    if (m_descriptionShown != p.Description) {
        m_descriptionShown = p.Description;
        QString text = m_descriptionShown;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        fitWrapMode(m_mDescription, text);
        m_mDescription->setPlainText(text);
    }
    if (showText(m_edUnits, p.Units))
        m_unitsStepped = true;
    m_edUnits->setEnabled(p.UnitsEnabled);
    m_sbUnits->setEnabled(p.SpinEnabled);
    m_btnOK->setEnabled(p.OkEnabled);
}
