// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>

#include <utility>
#include <vector>

class QAbstractButton;
class QFrame;
class QLabel;
class QStyleOptionViewItem;
class QWidget;

// The look every window of the program shares: an 8-point sans face at 11 pixels, the size the
// fixed layouts are measured for, on the button-face background. Fonts are sized in pixels
// because the layouts are in pixels.
namespace formlook {

QFont sansFont(int pixelSize = 11, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);
// Sets the default font and the button-face background on a top-level form; the background
// follows the palette when the desktop's colour scheme changes while the form is open.
void applyFormLook(QWidget *form);
// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it, from 1
// (the same) to 21 (black on white).
qreal contrastRatio(const QColor &a, const QColor &b);
// The least contrast of text against its background that the guidelines' level AA allows.
constexpr qreal kLeastTextContrast = 4.5;
// The accent colour itself where it stands out from the background by kLeastTextContrast, else
// the same colour lightened (on a dark background) or darkened until it clears it with a little
// to spare: the classic navy and maroon stay as they are on the light button face, and turn light
// in a dark colour scheme.
QColor readableOn(const QColor &accent, const QColor &background);
// Gives a widget's text an accent colour, made readable on the background it stands on, and made
// so again whenever the palette changes (a switch of the desktop's colour scheme).
void setAccentText(QWidget *widget, const QColor &accent);
// The same with the accent taken from a role of the widget's own palette, so that it follows a
// new palette too.
void setAccentText(QWidget *widget, QPalette::ColorRole accent);
// Keeps all four sides of a list's, grid's or text box's frame at a fractional screen scale, where
// the styles lose the ones that fall between two screen pixels.
void keepFrameWhole(QFrame *box);
// Makes the whole placed area of a check box or radio button take the click and be what a screen
// reader reports, as the fixed layouts expect; the styles limit both to the mark and its text.
void clickAcrossWidth(QAbstractButton *button);
// The least a label set at a fixed place keeps from the control it stands before, and the
// smallest size it is set in to fit its box.
constexpr int kLabelGap = 4;
constexpr int kSmallestLabelPixels = 7;
// Keeps the whole text of a label that does not wrap within width, its box in the fixed layout:
// where a substitute face makes the text wider (a system without the layout's own), the label is
// set smaller, down to kSmallestLabelPixels, and no wider than its box, which cuts what still does
// not fit. Its place, its height and its text (what a screen reader hears) stay as they are; a
// label that fits is not touched.
void fitLabel(QLabel *label, int width);
// The same for labels that read as one column, each with its box: where one of them must be set
// smaller, all are set in the size it needs (none larger than it was), so the column keeps one size.
void fitLabels(const std::vector<std::pair<QLabel *, int>> &boxes);
// The same for labels beside their controls, each box ending kLabelGap before its control.
void fitBefore(const std::vector<std::pair<QLabel *, const QWidget *>> &rows);
// The icon of a picture among the program's resources (":/name.png"), with its rendering at twice
// the size (":/name@2x.png") for screens of twice the density, whatever screen the program
// started on. Read once per process: a window made again (or a second window) reuses it.
QIcon picture(const QString &resource);
// The most characters of a cell's text that a list or grid lays out: far more than its widest
// cell shows, so the style elides the text as before, and few enough that a damaged catalogue's
// line of megabytes does not hold the window up for seconds at every repaint.
constexpr qsizetype kDrawnCellChars = 1000;
// Cuts the text an item delegate is about to draw to kDrawnCellChars; the item keeps it whole.
void limitDrawnText(QStyleOptionViewItem *option);

} // namespace formlook
