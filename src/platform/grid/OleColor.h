// OLE colours as the controls' colour properties carry them: 0x00BBGGRR is a colour by its red,
// green and blue bytes; 0x800000NN is system colour NN (0..24), taken from the widget's palette:
// 5 window -> Base, 8 window text -> Text, 12 application workspace -> Dark, 13 highlight ->
// Highlight, 14 highlighted text -> HighlightedText, 15 button face -> Button, 18 button text ->
// ButtonText, and the others to the nearest palette role (see the .cpp).
#pragma once

#include <QColor>
#include <QPalette>

namespace platform::olecolor {

// Whether value is an RGB colour or one of the system colours.
bool isValid(quint32 value);

// The colour of value under palette. REQUIRES: isValid(value).
QColor toColor(quint32 value, const QPalette& palette);

// The RGB OLE colour of a colour (its alpha is dropped).
quint32 fromColor(const QColor& color);

}  // namespace platform::olecolor
