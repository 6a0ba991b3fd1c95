// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetsession.h"

#include "catalogue/catalogue.h"
#include "catalogue/magickinds.h"
#include "common/datapaths.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "sheetrules.h"

using namespace sheetrules;

void TSheetSession::clearPanel()
{
    Panel.Items.clear();
    Panel.Selected = -1;
    Panel.Description.clear();
    Panel.Units = QStringLiteral("0");
    Panel.SpinEnabled = false;
    Panel.OkEnabled = false;
}

// The units field cannot be typed into, so it always holds what the spin steps charged.
void TSheetSession::refundPendingUnits()
{
    qint32 units = 0;
    if (Panel.Selected < 0 || !isAttributeCatalogue(CurrentCatalogue) || !tryStrToInt(Panel.Units, units) ||
        units <= 0)
        return;
    const qint32 newBalance = balanceAfter(checkedMul(units, StrToInt(SelectedPrice)));
    Sheet.Points = newBalance;
    Panel.Units = QStringLiteral("0");
    showPoints();
}

bool TSheetSession::ritualsCatalogueOfChoice(QString &path)
{
    if (Sheet.KnownMagicKinds.isEmpty()) {
        m_prompter.confirmOk(QStringLiteral("Ваш персонаж не знаком с магией"));
        return false;
    }
    QString kind;
    if (!m_prompter.chooseMagicKind(MagicKinds, kind))
        return false;
    if (!containsText(Sheet.KnownMagicKinds, kind)) {
        m_prompter.confirmOk(QStringLiteral("Ваш персонаж не знаком с этим видом магии."));
        return false;
    }
    path = RitualsFileOf(attributesDir(), kind, m_prompter);
    return !path.isEmpty();
}

bool TSheetSession::AttrClick(TCategory category)
{
    QString path;
    if (category == TCategory::Rituals) {
        if (!ritualsCatalogueOfChoice(path))
            return false;
    } else {
        path = attributesDir() + categoryName(category) + QStringLiteral(".txt");
    }
    refundPendingUnits();
    CurrentCatalogue = path;
    const QString units = Panel.Units;
    clearPanel();
    Panel.Units = units;
    Panel.Items = ListEntryNames(CurrentCatalogue);
    // A catalogue that cannot be read leaves the units field as it was.
    Panel.UnitsEnabled = isAttributeCatalogue(CurrentCatalogue);
    return true;
}

void TSheetSession::ListBox1Click(int index)
{
    if (index < 0 || index >= Panel.Items.size())
        return;
    refundPendingUnits();
    Panel.Selected = index;
    // Until the entry is read, OK and the spin button would act on the previous one.
    Panel.OkEnabled = false;
    Panel.SpinEnabled = false;
    const auto entry = FindEntry(CurrentCatalogue, Panel.Items.at(index));
    if (entry) {
        SelectedPrice = entry->PriceText;
        SelectedKind = entry->Kind;
        Panel.Description = entry->Tags + QStringLiteral("\r\n") + QStringLiteral("(цена: ") +
                            entry->PriceText + QStringLiteral(")") + QStringLiteral("\r\n\r\n") +
                            entry->Description;
    }
    const bool attribute = isAttributeCatalogue(CurrentCatalogue);
    Panel.Units = attribute ? QStringLiteral("0") : QStringLiteral("1");
    Panel.SpinEnabled = attribute;
    Panel.OkEnabled = true;
    PendingFocus = TFocus::OkButton;
}

void TSheetSession::ListBox1KeySelect(int index)
{
    ListBox1Click(index);
    PendingFocus = TFocus::None;
}

void TSheetSession::ListBox1Enter()
{
    if (Panel.Selected < 0 || !Panel.OkEnabled)
        return;
    // A skill is bought with at least one unit, so its units come next; a feature or ritual
    // has its one unit already and goes straight to OK.
    PendingFocus = Panel.SpinEnabled ? TFocus::UnitsSpin : TFocus::OkButton;
}

TCategory TSheetSession::TableOfCatalogue(const QString &path)
{
    const QString name = datapaths::fileNameOf(path);
    for (int i = 0; i < kAttributeCount; ++i) {
        const TCategory c = categoryAt(i);
        if (name == categoryName(c) + QStringLiteral(".txt"))
            return c;
    }
    return name == QLatin1String("Features.txt") ? TCategory::Features : TCategory::Rituals;
}

int TSheetSession::beforeCatalogueEditor()
{
    refundPendingUnits();
    clearPanel();
    Panel.UnitsEnabled = false;
    return int(MagicKinds.count(QLatin1Char(','))) + 1;
}

void TSheetSession::afterCatalogueEditor(int countGiven, int countReturned)
{
    if (countReturned != countGiven)
        MagicKinds = LoadMagicKinds(attributesDir(), m_prompter);
}
