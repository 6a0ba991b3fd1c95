// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "sheetstate.h"

// Compares sheet states by value, member by member, so that two kept states can be told apart. The
// comparisons build on one another: rows make up tables, and tables, identity and points make up
// the character sheet. sheetDiffers adds mode, limits and title, and full equality adds the
// catalogue, the selection and the panel. A member added to one of these types must be added to
// its comparison too, or a change in it goes unnoticed.
bool operator==(const TSheetRow &a, const TSheetRow &b)
{
    return a.Price == b.Price && a.Name == b.Name && a.Units == b.Units;
}

bool operator==(const TSheetTable &a, const TSheetTable &b)
{
    return a.Rows == b.Rows;
}

bool operator==(const TIdentity &a, const TIdentity &b)
{
    return a.PlayerName == b.PlayerName && a.CharacterName == b.CharacterName && a.Rank == b.Rank &&
           a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Sex == b.Sex;
}

// PointsShown is compared beside Points because the two can part: the unit spin changes the points
// and leaves the shown text.
bool operator==(const TCharacterSheet &a, const TCharacterSheet &b)
{
    return a.Identity == b.Identity && a.Attributes == b.Attributes && a.Tables == b.Tables &&
           a.Points == b.Points && a.PointsShown == b.PointsShown && a.KnownMagicKinds == b.KnownMagicKinds &&
           a.HasPsychicFeature == b.HasPsychicFeature;
}

bool operator==(const TModeLimits &a, const TModeLimits &b)
{
    return a.StartPoints == b.StartPoints && a.AttrMin == b.AttrMin && a.AttrMax == b.AttrMax &&
           a.SkillMax == b.SkillMax;
}

bool operator==(const TBrowsePanel &a, const TBrowsePanel &b)
{
    return a.Items == b.Items && a.Selected == b.Selected && a.Description == b.Description &&
           a.Units == b.Units && a.UnitsEnabled == b.UnitsEnabled && a.SpinEnabled == b.SpinEnabled &&
           a.OkEnabled == b.OkEnabled;
}

// Paying for a unit in the panel still counts as a difference, since it moves Sheet.Points.
bool sheetDiffers(const SheetState &a, const SheetState &b)
{
    return !(a.Sheet == b.Sheet) || a.CurrentMode != b.CurrentMode || !(a.Limits == b.Limits) ||
           a.WindowTitle != b.WindowTitle;
}

bool operator==(const SheetState &a, const SheetState &b)
{
    return !sheetDiffers(a, b) && a.CurrentCatalogue == b.CurrentCatalogue &&
           a.SelectedPrice == b.SelectedPrice && a.SelectedKind == b.SelectedKind && a.Panel == b.Panel;
}
