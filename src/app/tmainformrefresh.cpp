// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Showing the session's state: every control is set with its signals blocked, and only where
// it differs, so a text being typed keeps its cursor.
#include "catalogue/ui/entrylist.h"
#include "common/ui/announcer.h"
#include "common/ui/spokentext.h"
#include "editablecombobox.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "storage/storagesession.h"
#include "tmainform.h"
#include "yearbox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

void TMainForm::refresh()
{
    TSheetSession &s = session();
    QList<SpinButton *> stepped;
    SheetGrid *changedGrid = nullptr;
    setWindowTitle(s.WindowTitle);
    if (m_LPriz->text() != s.Sheet.PointsShown) {
        m_LPriz->setText(s.Sheet.PointsShown);
        m_LPriz->adjustSize();
        nameBalance();
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        QLineEdit *edit = m_attributeEdits[size_t(i)];
        if (!showText(edit, s.Sheet.Attributes[size_t(i)]))
            continue;
        stepped << m_attributeSpins[size_t(i)];
        // A box stepped by Up or Down holds its new value selected, as a spin box does: a screen
        // reader reads a selected insertion aloud.
        if (edit->hasFocus())
            edit->selectAll();
    }
    // A row deleted from one table may take rows of another with it: the table in focus tells.
    for (int i = 0; i < kCategoryCount; ++i)
        if (m_grids[size_t(i)]->showTable(s.Sheet.Tables[size_t(i)]) &&
            (!changedGrid || !changedGrid->hasFocus()))
            changedGrid = m_grids[size_t(i)];

    for (QAction *a : {m_actions->acSaveChar, m_actions->acLoadChar, m_actions->acDeleteChar,
                       m_actions->acPrint, m_actions->acSavePdf, m_actions->mReName})
        a->setEnabled(storage().StorageEnabled);

    showIdentity(s.Sheet.Identity, storage().PlayersList, storage().CharacterList);
    showPanel(s.Panel, s.CurrentCatalogue);

    if (s.PendingFocus == TFocus::OkButton)
        m_btnOK->setFocus(Qt::OtherFocusReason);
    else if (s.PendingFocus == TFocus::UnitsSpin)
        m_sbUnits->setFocus(Qt::OtherFocusReason);
    s.PendingFocus = TFocus::None;
    tellBalance();
    if (std::exchange(m_unitsStepped, false))
        stepped << m_sbUnits;
    for (SpinButton *spin : stepped)
        if (spin != m_spinTold)
            spin->announceValue();
    // A row deleted or changed from its table is heard with the balance it left.
    if (changedGrid)
        changedGrid->tellAfterChange(spokenBalance());
}

void TMainForm::tellBalance()
{
    // Orca speaks the text of the focused spin pair when its value changes: each pair carries
    // the balance, so every step is heard with what it left. The balance is the one the rules
    // hold, which runs ahead of LPriz while units are being paid for.
    const QString balance = spokenBalance();
    for (SpinButton *spin : m_attributeSpins)
        spin->setAfterStep(balance);
    m_sbUnits->setAfterStep(balance);
    // A step of the units sends the focus to OK, which then says what it would buy.
    // A feature or a ritual is paid on OK: OK says what it costs and what it leaves.
    const TBrowsePanel &p = session().Panel;
    QList<qint32> prices, balances;
    for (const TSheetSession::PurchaseOutcome &o : session().purchaseOutcomes()) {
        prices << o.Price;
        balances << o.Balance;
    }
    const QString ok =
        !prices.isEmpty() ? spoken::okBeforePaying(prices, balances)
        : p.OkEnabled ? QStringLiteral("ОК. Количество единиц: ") + p.Units + QStringLiteral(". ") + balance
                      : QStringLiteral("ОК");
    if (m_btnOK->accessibleName() != ok)
        m_btnOK->setAccessibleName(ok);
}

QString TMainForm::spokenBalance() const
{
    return spoken::balance(session().Sheet.Points);
}
