// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// Showing the session's state: every control is set with its signals blocked, and only where
// it differs, so a text being typed keeps its cursor.
#include "catalogue/catalogue.h"
#include "catalogue/ui/entrylist.h"
#include "common/apperror.h"
#include "common/ui/announcer.h"
#include "common/ui/spokentext.h"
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
#include <utility>

namespace {
// True when the text changed.
bool setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return false;
    const QSignalBlocker blocker(edit);
    setTextByProgram(edit, text);
    return true;
}
} // namespace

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
        if (!setText(edit, s.Sheet.Attributes[size_t(i)]))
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

    refreshIdentity();
    refreshPanel();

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

void TMainForm::announceBalance()
{
    m_announcer->announce(spokenBalance());
}

void TMainForm::refreshIdentity()
{
    const TIdentity &id = session().Sheet.Identity;
    m_ENameMen->setItemsAndText(storage().PlayersList, id.PlayerName);
    m_ENamePers->setItemsAndText(storage().CharacterList, id.CharacterName);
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

QStringList TMainForm::itemCosts()
{
    // Read again only when the list or its catalogue changed. A catalogue that cannot be read
    // now leaves the entries without their costs, as the list stays as it was.
    const TSheetSession &s = session();
    if (m_costs.items != s.Panel.Items || m_costs.catalogue != s.CurrentCatalogue) {
        m_costs = {s.CurrentCatalogue, s.Panel.Items, {}};
        if (!s.Panel.Items.isEmpty()) {
            try {
                m_costs.costs = ListEntryCosts(s.CurrentCatalogue, s.Panel.Items);
            } catch (const AppError &) {
                m_costs.costs.clear();
            }
        }
    }
    return m_costs.costs;
}

void TMainForm::refreshPanel()
{
    const TBrowsePanel &p = session().Panel;
    m_ListBox1->setItemsAndSelection(p.Items, p.Selected, itemCosts());
    if (m_descriptionShown != p.Description) {
        m_descriptionShown = p.Description;
        QString text = m_descriptionShown;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        fitWrapMode(m_mDescription, text);
        m_mDescription->setPlainText(text);
    }
    if (setText(m_edUnits, p.Units))
        m_unitsStepped = true;
    m_edUnits->setEnabled(p.UnitsEnabled);
    m_sbUnits->setEnabled(p.SpinEnabled);
    m_btnOK->setEnabled(p.OkEnabled);
}
