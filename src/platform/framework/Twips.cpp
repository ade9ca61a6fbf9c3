#include "platform/framework/Twips.h"

#include <QWidget>
#include <cmath>

namespace platform::twips {
namespace {
// std::nearbyint rounds in the default mode, to nearest with halves to even.
qint32 round(double value) { return static_cast<qint32>(std::nearbyint(value)); }
int dpiX(const QWidget* widget) { return widget ? widget->logicalDpiX() : 96; }
int dpiY(const QWidget* widget) { return widget ? widget->logicalDpiY() : 96; }
}  // namespace

qint32 toPixelsX(const QWidget* widget, double twips) {
  return round(twips * dpiX(widget) / kPerInch);
}
qint32 toPixelsY(const QWidget* widget, double twips) {
  return round(twips * dpiY(widget) / kPerInch);
}
qint32 fromPixelsX(const QWidget* widget, double pixels) {
  return round(fromPixelsXExact(widget, pixels));
}
qint32 fromPixelsY(const QWidget* widget, double pixels) {
  return round(fromPixelsYExact(widget, pixels));
}
double fromPixelsXExact(const QWidget* widget, double pixels) {
  return pixels * kPerInch / dpiX(widget);
}
double fromPixelsYExact(const QWidget* widget, double pixels) {
  return pixels * kPerInch / dpiY(widget);
}

}  // namespace platform::twips
