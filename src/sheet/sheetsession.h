// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "catalogue/entrygrammar.h"
#include "common/textfile.h"
#include "sheettypes.h"

#include <QStringList>

class IPrompter;

// What the catalogue panel of the main window shows.
struct TBrowsePanel
{
    QStringList Items;                   // ListBox1
    int Selected = -1;                   // selected item, -1 for none
    QString Description;                 // mDescription
    QString Units = QStringLiteral("0"); // edUnits
    bool UnitsEnabled = false;           // edUnits
    bool SpinEnabled = false;            // sbUnits
    bool OkEnabled = false;              // btnOK
};

// Where the window should put the keyboard focus after a command.
enum class TFocus { None, OkButton };

// The main window's state and rules: the sheet, the generation mode, browsing, buying and row
// changes, the identity pickers and the storage commands. The window shows this state and
// forwards its events here; everything modal goes through the prompter.
class TSheetSession
{
public:
    // writeDevice: what the storage commands write their files through (textfile::DeviceFactory).
    TSheetSession(QString appDir, IPrompter &prompter, textfile::DeviceFactory writeDevice = {});

    const QString &appDir() const { return m_appDir; }
    QString attributesDir() const;
    IPrompter &prompter() { return m_prompter; }
    const textfile::DeviceFactory &writeDevice() const { return m_writeDevice; }

    // --- state, named as the rules name it ---
    TCharacterSheet Sheet;
    TGenerationMode CurrentMode = gmStandart;
    TModeLimits Limits;
    QString MagicKinds;
    QString CurrentCatalogue;
    QString SelectedPrice;
    TEntryKind SelectedKind = ekPlain;
    TBrowsePanel Panel;
    QString WindowTitle;
    TFocus PendingFocus = TFocus::None;

    QStringList PlayersList;   // ENameMen's list
    QStringList CharacterList; // ENamePers's list
    QString CurrentPlayerFile;
    bool StorageEnabled = false; // acSaveChar, acLoadChar, acDeleteChar, acPrint, mReName
    bool SilentDelete = false;

    // --- generation modes and start-up ---
    void FormCreate();
    void ResetSheet();
    // Asks the points for gmWithBonus and gmFree; a failed conversion changes nothing.
    void SetMode(TGenerationMode mode);
    void SetModeWithPoints(quint8 mode, qint32 points);
    // acStandart, acWithBonus, acCountBonus, acFree: confirmation, then the mode.
    void ModeCommand(TGenerationMode mode);
    void acNewChar();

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

    // --- browsing and buying ---
    void AttrClick(TCategory category);
    void ListBox1Click(int index);
    static TCategory TableOfCatalogue(const QString &path);
    void btnOKClick();
    // Before the catalogue editor opens: the panel is reset (units paid and not bought are
    // returned). Returns the magic kind count it is given.
    int beforeCatalogueEditor();
    // After it closed: the kinds are read again when the count changed.
    void afterCatalogueEditor(int countGiven, int countReturned);

    // --- row changes (Delete 46, Insert 45) ---
    enum { kKeyInsert = 45, kKeyDelete = 46 };
    void SGridKeyUp(TCategory table, int row, int key);

    // --- identity and players index ---
    void EnableStorageCommands(bool enabled);
    void ClearIdentity();
    void ClearCharacter(bool withPlayer);
    void LoadPlayersList();

    // --- pickers and checks ---
    void LoadCharacterList(const QString &path);
    void ENameMenChange();
    void ENameMenSelect();
    void ENameMenExit();
    void ENamePersChange();
    void ENamePersSelect();
    void ENamePersExit();
    bool CheckBeforeSaving();
    bool CheckBirthDate(qint32 day, qint32 year, const QString &month);

    // --- storage commands ---
    void acSaveCharExecute();
    void acLoadCharExecute();
    void mReNameClick();
    void acDeleteCharExecute();

private:
    // What a purchase may change, kept so that a failed one leaves the sheet as it found it.
    struct TPurchaseSnapshot
    {
        TSheetTable Table;
        qint32 Points;
        QString KnownMagicKinds;
        bool HasPsychicFeature;
    };
    enum class TPurchaseEnd { Bought, Refused, BalanceRefused };

    void askModeLimits(TGenerationMode mode, TModeLimits &limits);
    qint32 balanceAfter(qint32 d) const;
    QString &attributeField(TCategory attribute);
    void clearPanel();
    void refundPendingUnits();
    bool ritualsCatalogueOfChoice(QString &path);
    bool exclusionConflict(const QString &name) const;
    TPurchaseEnd buyGuarded(const QString &name, TCategory category);
    bool chargeFeature(const QString &name, QString &refinement);
    bool refineName(const QString &name, TSheetTable &table, QString &refinement);
    void rollbackPurchase(const TPurchaseSnapshot &before, TCategory table);
    void endPurchase();
    void deleteRow(TCategory table, int row);
    void forgetMagicKind(const QString &kind);
    void removeRitualsOf(const QString &kind);
    void changeUnits(TCategory table, int row);

    QString m_appDir;
    IPrompter &m_prompter;
    textfile::DeviceFactory m_writeDevice;
};
