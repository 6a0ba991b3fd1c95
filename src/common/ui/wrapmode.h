#pragma once

#include <QString>
#include <QTextOption>

// How a box wraps a text: at word boundaries, as always, unless the text holds a run without a
// blank longer than any box's line. Such a run is broken anywhere in any case, and breaking it
// at word boundaries first costs the layout time that grows with the square of its length.
QTextOption::WrapMode wrapModeFor(const QString &text);
