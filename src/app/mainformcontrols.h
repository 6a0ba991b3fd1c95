// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "sheet/sheettypes.h"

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
};
