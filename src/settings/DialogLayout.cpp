#include "settings/DialogLayout.h"

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <algorithm>

#include "platform/QxError.h"
#include "platform/framework/Twips.h"

namespace dialoglayout {

namespace twips = platform::twips;

void place(QWidget* widget, qint32 left, qint32 top, qint32 width, qint32 height) {
  widget->setGeometry(twips::toPixelsX(widget, left), twips::toPixelsY(widget, top),
                      twips::toPixelsX(widget, width), twips::toPixelsY(widget, height));
}

void setClientSize(QWidget* dialog, qint32 width, qint32 height) {
  dialog->setFixedSize(twips::toPixelsX(dialog, width), twips::toPixelsY(dialog, height));
}

void applyDialogFont(QWidget* dialog) {
  QFont font = QApplication::font();
  if (font.pointSizeF() > 0) font.setPointSizeF(std::min(font.pointSizeF(), 8.25));
  font.setStretch(QFont::SemiCondensed);
  dialog->setFont(font);
}

qint16 toListIndex(qint32 nValue) {
  if (nValue < -32768 || nValue > 32767) raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(nValue);
}

}  // namespace dialoglayout
