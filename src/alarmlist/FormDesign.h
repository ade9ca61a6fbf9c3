// The look the library's dialogs were designed for: their font and the placing of their controls
// at design positions in twips.
#pragma once

#include <QFont>
#include <QWidget>

#include "platform/framework/Twips.h"

namespace FormDesign {

// The dialogs' font: "MS Sans Serif" 8.25 pt, or the system's sans-serif face of that size where
// the family is missing. The designed heights of labels and boxes hold one line of it.
inline QFont DialogFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  return font;
}

// Places a child widget at a rectangle given in twips of its parent's client area.
inline void Place(QWidget* widget, qint32 left, qint32 top, qint32 width, qint32 height) {
  namespace twips = platform::twips;
  widget->setGeometry(twips::toPixelsX(widget, left), twips::toPixelsY(widget, top),
                      twips::toPixelsX(widget, width), twips::toPixelsY(widget, height));
}

}  // namespace FormDesign
