// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// What a screen reader hears of the main window: each control named by the label beside it,
// tied as its buddy, or by a name of its own where no label stands beside it or one label
// serves several controls. Nothing here changes what the window shows.
#include "catalogue/ui/entrylist.h"
#include "editablecombobox.h"
#include "mainformcontrols.h"
#include "sheet/ui/spinbutton.h"
#include "yearbox.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

void MainFormControls::nameControls()
{
    // The labels have no "&", so a buddy adds no access key and changes no look.
    const std::pair<const char *, QWidget *> buddies[] = {
        {"LNameMen", m_ENameMen}, {"LNamePers", m_ENamePers},   {"Rank", m_CBRank},
        {"LSk", m_ListBox1},      {"LDescrip", m_mDescription}, {"Label1", m_edUnits},
    };
    for (const auto &[labelName, control] : buddies)
        m_client->findChild<QLabel *>(QLatin1String(labelName))->setBuddy(control);

    // "Дата рождения" stands beside the three date boxes; each is named for its part, which a
    // label would be read in place of.
    m_CBDay->setAccessibleName(QStringLiteral("Дата рождения: день"));
    m_CBMonth->setAccessibleName(QStringLiteral("Дата рождения: месяц"));
    m_SEYear->setAccessibleName(QStringLiteral("Дата рождения: год"));
    m_RBM->setAccessibleName(QStringLiteral("Пол: мужской"));
    m_RBW->setAccessibleName(QStringLiteral("Пол: женский"));
    // An item view takes neither its name nor its label from a buddy.
    m_ListBox1->setAccessibleName(QStringLiteral("В наличии"));
    m_sbUnits->setAccessibleSubject(QStringLiteral("Количество единиц"));
    for (int i = 0; i < kAttributeCount; ++i) {
        const QString caption = categoryCaption(categoryAt(i));
        m_attributeEdits[size_t(i)]->setAccessibleName(caption + QStringLiteral(": значение"));
        m_attributeSpins[size_t(i)]->setAccessibleSubject(caption);
    }

    // A box's list is a child of its own to a screen reader: it says whose it is. The box reads
    // its name, then its text (see AccessibleComboBox); its text field has no name of its own,
    // which would be read after the box's.
    const std::pair<EditableComboBox *, QString> boxes[] = {
        {m_ENameMen, QStringLiteral("Имя играющего")},
        {m_ENamePers, QStringLiteral("Имя персонажа")},
        {m_CBRank, QStringLiteral("Звание")},
        {m_CBDay, QStringLiteral("Дата рождения: день")},
        {m_CBMonth, QStringLiteral("Дата рождения: месяц")},
    };
    for (const auto &[box, text] : boxes)
        box->view()->setAccessibleName(text + QStringLiteral(": список"));

    const std::pair<const char *, QString> regions[] = {
        {"ToolBar1", QStringLiteral("Панель инструментов")},
        {"GBPers", QStringLiteral("Персонаж")},
        {"GBAtrib", QStringLiteral("Лист персонажа")},
        {"GroupBox2", QStringLiteral("Каталог")},
        {"GBPriz", QStringLiteral("Плюшки")},
    };
    for (const auto &[name, text] : regions)
        m_client->findChild<QWidget *>(QLatin1String(name))->setAccessibleName(text);
    nameBalance();
}

void MainFormControls::nameBalance()
{
    // The balance alone would be read as a bare number.
    m_LPriz->setAccessibleName(QStringLiteral("Плюшки: ") + m_LPriz->text());
}
