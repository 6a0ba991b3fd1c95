// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Showing the session's state: every control is set with its signals blocked, and only where
// it differs, so a text being typed keeps its cursor.
#include "catalogue/ui/entrylist.h"
#include "common/ui/wrapmode.h"
#include "editablecombobox.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "sheet/ui/typinglimit.h"
#include "storage/storagesession.h"
#include "tmainform.h"
#include "yearbox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
void setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text) {
        const QSignalBlocker blocker(edit);
        setTextByProgram(edit, text);
    }
}
} // namespace

void TMainForm::refresh()
{
    TSheetSession &s = *m_session;
    setWindowTitle(s.WindowTitle);
    if (m_LPriz->text() != s.Sheet.PointsShown) {
        m_LPriz->setText(s.Sheet.PointsShown);
        m_LPriz->adjustSize();
        nameBalance();
    }
    for (int i = 0; i < kAttributeCount; ++i)
        setText(m_attributeEdits[size_t(i)], s.Sheet.Attributes[size_t(i)]);
    for (int i = 0; i < kCategoryCount; ++i)
        m_grids[size_t(i)]->showTable(s.Sheet.Tables[size_t(i)]);

    for (QAction *a : {m_acSaveChar, m_acLoadChar, m_acDeleteChar, m_acPrint, m_mReName})
        a->setEnabled(m_storage->StorageEnabled);

    refreshIdentity();
    refreshPanel();

    if (s.PendingFocus == TFocus::OkButton)
        m_btnOK->setFocus(Qt::OtherFocusReason);
    else if (s.PendingFocus == TFocus::UnitsSpin)
        m_sbUnits->setFocus(Qt::OtherFocusReason);
    s.PendingFocus = TFocus::None;
}

void TMainForm::refreshIdentity()
{
    const TIdentity &id = m_session->Sheet.Identity;
    m_ENameMen->setItemsAndText(m_storage->PlayersList, id.PlayerName);
    m_ENamePers->setItemsAndText(m_storage->CharacterList, id.CharacterName);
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

void TMainForm::refreshPanel()
{
    const TBrowsePanel &p = m_session->Panel;
    m_ListBox1->setItemsAndSelection(p.Items, p.Selected);
    if (m_descriptionShown != p.Description) {
        m_descriptionShown = p.Description;
        QString text = m_descriptionShown;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        fitWrapMode(m_mDescription, text);
        m_mDescription->setPlainText(text);
    }
    setText(m_edUnits, p.Units);
    m_edUnits->setEnabled(p.UnitsEnabled);
    m_sbUnits->setEnabled(p.SpinEnabled);
    m_btnOK->setEnabled(p.OkEnabled);
}
