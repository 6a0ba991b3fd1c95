// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "catalogue/entrygrammar.h"
#include "sheetstate.h"
#include "sheettypes.h"

#include <QStringList>

#include <functional>

class IPrompter;

// Where the window should put the keyboard focus after a command.
enum class TFocus { None, OkButton, UnitsSpin };

// The main window's state and rules: the sheet, the generation mode, browsing, buying and row
// changes (the players' files are StorageSession's). The window shows this state and
// forwards its events here; everything modal goes through the prompter.
//
// The state a player changes is one SheetState, held as the session's base so that its fields
// keep the names the rules give them, and kept and put back whole.
class TSheetSession : public SheetState
{
public:
    TSheetSession(QString appDir, IPrompter &prompter);

    const QString &appDir() const { return m_appDir; }
    QString attributesDir() const;
    IPrompter &prompter() { return m_prompter; }

    // --- state besides the SheetState, named as the rules name it ---
    QString MagicKinds;
    TFocus PendingFocus = TFocus::None;

    // Run once a new mode's points are known and before they apply (the players list is read then).
    std::function<void()> BeforeModeApplies;

    // The sheet as one value, and the value put back whole (the catalogues are not read again).
    SheetState state() const;
    void restore(const SheetState &state);

    // --- generation modes and start-up ---
    void FormCreate();
    void ResetSheet();
    // Asks the points for gmWithBonus and gmFree; a failed conversion changes nothing.
    void SetMode(TGenerationMode mode);
    void SetModeWithPoints(quint8 mode, qint32 points);
    // acStandart, acWithBonus, acCountBonus, acFree: confirmation, then the mode.
    void ModeCommand(TGenerationMode mode);

    // --- points ---
    // true when the change is refused.
    bool CheckBalance(qint32 newBalance);
    // d applied with the mode's sign: in gmCountBonus purchases add.
    qint32 charged(qint32 d) const;
    void showPoints();
    void SpinButtonUpClick(TCategory attribute);
    void SpinButtonDownClick(TCategory attribute);
    void sbUnitsUpClick();
    void sbUnitsDownClick();
    // A step that stands at its limit does nothing, and no message says so.
    bool stepAtLimit(TCategory attribute, bool up) const;
    bool unitsAtLimit(bool up) const;

    // --- browsing and buying ---
    // False when the rituals were asked for and none could be shown.
    bool AttrClick(TCategory category);
    void ListBox1Click(int index);
    // The entry reached with the keys shows as a click shows it, but the focus stays in the list
    // so that the entry can be heard; Enter then moves on to what the purchase needs next.
    void ListBox1KeySelect(int index);
    void ListBox1Enter();
    static TCategory TableOfCatalogue(const QString &path);
    void btnOKClick();
    // What OK would charge for the chosen feature or ritual, and the balance each price leaves:
    // one price, or one a level. None for a skill, whose units are paid step by step, or
    // while OK is disabled.
    struct PurchaseOutcome
    {
        qint32 Price;
        qint32 Balance;
    };
    QList<PurchaseOutcome> purchaseOutcomes() const;
    // Before the catalogue editor opens: the panel is reset (units paid and not bought are
    // returned). Returns the magic kind count it is given.
    int beforeCatalogueEditor();
    // After it closed: the kinds are read again when the count changed.
    void afterCatalogueEditor(int countGiven, int countReturned);

    // --- row changes ---
    // The row's units change only where the table has units; a row out of range is left alone.
    void rowCommand(TCategory table, int row, RowCommand command);

    // --- identity ---
    void ClearIdentity();

private:
    // What a purchase may change, kept so that a failed one leaves the sheet as it found it.
    struct PurchaseSnapshot
    {
        TSheetTable Table;
        qint32 Points;
        QString KnownMagicKinds;
        bool HasPsychicFeature;
    };
    enum class PurchaseEnd { Bought, Refused, BalanceRefused };

    void askModeLimits(TGenerationMode mode, TModeLimits &limits);
    qint32 balanceAfter(qint32 d) const;
    static TCategory steppedAttribute(TCategory attribute);
    QString &attributeField(TCategory attribute);
    void clearPanel();
    void refundPendingUnits();
    bool ritualsCatalogueOfChoice(QString &path);
    bool exclusionConflict(const QString &name) const;
    PurchaseEnd buyGuarded(const QString &name, TCategory category);
    bool chargeFeature(const QString &name, QString &refinement);
    bool refineName(const QString &name, TSheetTable &table, QString &refinement);
    void rollbackPurchase(const PurchaseSnapshot &before, TCategory table);
    void endPurchase();
    void deleteRow(TCategory table, int row);
    void forgetMagicKind(const QString &kind);
    void removeRitualsOf(const QString &kind);
    void changeUnits(TCategory table, int row);

    QString m_appDir;
    IPrompter &m_prompter;
};
