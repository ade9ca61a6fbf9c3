// Twips, the unit of every position and size that the controls expose: 1440 twips an inch. A
// widget converts at its own logical DPI, so the same twips give the same physical size on every
// screen: pixels = twips x logicalDpi / 1440 (15 twips a pixel at 96 DPI). Horizontal values use
// the widget's logicalDpiX, vertical values its logicalDpiY. A fraction of a pixel is rounded to
// the nearest pixel, an exact half to the even neighbour.
#pragma once

#include <QtGlobal>

class QWidget;

namespace platform::twips {

constexpr qint32 kPerInch = 1440;

// Pixels of a horizontal (X) or vertical (Y) twips value at the widget's logical DPI.
qint32 toPixelsX(const QWidget* widget, double twips);
qint32 toPixelsY(const QWidget* widget, double twips);

// Twips of a horizontal or vertical pixel value, rounded to whole twips.
qint32 fromPixelsX(const QWidget* widget, double pixels);
qint32 fromPixelsY(const QWidget* widget, double pixels);

// Exact twips of a pixel position (mouse coordinates keep their fraction).
double fromPixelsXExact(const QWidget* widget, double pixels);
double fromPixelsYExact(const QWidget* widget, double pixels);

}  // namespace platform::twips
