#pragma once

#include <QFont>

class QWidget;

// The look every window of the program shares: the classic 8-point sans face at 11 pixels,
// the button-face background. Fonts are sized in pixels because the layouts are in pixels.
namespace formlook {

QFont sansFont(int pixelSize = 11, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);
// Sets the default font and the button-face background on a top-level form.
void applyFormLook(QWidget *form);

} // namespace formlook
