// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

#include <QString>
#include <QStringList>

#include <array>

class CategoryLabel;
class EditableComboBox;
class EntryList;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class SheetGrid;
class SpinButton;
class YearBox;
struct TBrowsePanel;

// The main window's controls, built at their places in the client area and named for a screen
// reader; the window shows the document in them and wires their events.
class MainFormControls
{
public:
    enum { kClientWidth = 788, kClientHeight = 533 };

protected:
    // Into m_client, which the window made.
    void buildIdentityBox();
    void buildSheetBox();
    void buildCataloguePanel();
    void buildTabOrder();
    void nameControls();
    void nameBalance();

    // Sets the text where it differs; true when it did.
    static bool showText(QLineEdit *edit, const QString &text);
    void showIdentity(const TIdentity &id, const QStringList &players, const QStringList &characters);
    void showPanel(const TBrowsePanel &p, const QString &catalogue);

    QWidget *m_client = nullptr;
    EditableComboBox *m_ENameMen = nullptr;
    EditableComboBox *m_ENamePers = nullptr;
    EditableComboBox *m_CBRank = nullptr;
    EditableComboBox *m_CBDay = nullptr;
    EditableComboBox *m_CBMonth = nullptr;
    YearBox *m_SEYear = nullptr;
    QRadioButton *m_RBM = nullptr;
    QRadioButton *m_RBW = nullptr;
    QLabel *m_LPriz = nullptr;

    std::array<CategoryLabel *, kCategoryCount> m_categoryLabels{};
    std::array<SheetGrid *, kCategoryCount> m_grids{};
    std::array<QLineEdit *, kAttributeCount> m_attributeEdits{};
    std::array<SpinButton *, kAttributeCount> m_attributeSpins{};

    EntryList *m_ListBox1 = nullptr;
    QPlainTextEdit *m_mDescription = nullptr;
    QLineEdit *m_edUnits = nullptr;
    SpinButton *m_sbUnits = nullptr;
    QPushButton *m_btnOK = nullptr;
    // The units changed in this refresh, told of once the balance is set.
    bool m_unitsStepped = false;

private:
    // What each entry listed costs, as a screen reader tells it with the entry.
    QStringList itemCosts(const QStringList &items, const QString &catalogue);

    QString m_descriptionShown;
    struct
    {
        QString catalogue;
        QStringList items;
        QStringList costs;
    } m_costs;
};
