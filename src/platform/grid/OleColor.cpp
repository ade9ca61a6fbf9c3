#include "platform/grid/OleColor.h"

namespace platform::olecolor {
namespace {
constexpr quint32 kSystemFlag = 0x80000000u;
constexpr quint32 kLastSystemColour = 24;
}  // namespace

bool isValid(quint32 value) {
  if ((value & 0xFF000000u) == 0) return true;
  return (value & 0xFF000000u) == kSystemFlag && (value & 0x00FFFFFFu) <= kLastSystemColour;
}

QColor toColor(quint32 value, const QPalette& palette) {
  if ((value & 0xFF000000u) == 0)
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  switch (value & 0x00FFFFFFu) {
    case 0: return palette.color(QPalette::Button);           // scroll bar
    case 1: return palette.color(QPalette::Dark);             // desktop
    case 2: return palette.color(QPalette::Highlight);        // active caption
    case 3: return palette.color(QPalette::Mid);              // inactive caption
    case 4: return palette.color(QPalette::Window);           // menu
    case 5: return palette.color(QPalette::Base);             // window
    case 6: return palette.color(QPalette::Shadow);           // window frame
    case 7: return palette.color(QPalette::WindowText);       // menu text
    case 8: return palette.color(QPalette::Text);             // window text
    case 9: return palette.color(QPalette::HighlightedText);  // caption text
    case 10: case 11: return palette.color(QPalette::Button); // borders
    case 12: return palette.color(QPalette::Dark);            // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);          // button face
    case 16: return palette.color(QPalette::Dark);            // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::WindowText);      // inactive caption text
    case 20: return palette.color(QPalette::Light);           // button highlight
    case 21: return palette.color(QPalette::Shadow);          // 3D dark shadow
    case 22: return palette.color(QPalette::Midlight);        // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    default: return palette.color(QPalette::ToolTipBase);     // 24, tooltip background
  }
}

quint32 fromColor(const QColor& color) {
  return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
         (static_cast<quint32>(color.blue()) << 16);
}

}  // namespace platform::olecolor
