#include "settings/DialogLayout.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "platform/QxError.h"
#include "platform/framework/ControlCollection.h"
#include "platform/framework/Twips.h"
#include "platform/framework/VBControlExtender.h"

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

QLabel* newLabel(QWidget* parent, const char* name, const char* caption) {
  auto* widget = new QLabel(QString::fromUtf8(caption), parent);
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

QPushButton* newButton(QWidget* parent, const char* name, const char* caption) {
  auto* widget = new QPushButton(QString::fromUtf8(caption), parent);
  widget->setObjectName(QString::fromUtf8(name));
  // A button that has the focus takes Enter, as on the system's own dialogs: Enter on a focused
  // Cancel cancels rather than confirming the edit.
  widget->setAutoDefault(true);
  return widget;
}

QWidget* addControl(platform::ControlCollection& controls, const QString& classId,
                    const QString& name, qint32 left, qint32 top, qint32 width, qint32 height) {
  platform::VBControlExtender* control = controls.Add(classId, name);
  control->setLeft(left);
  control->setTop(top);
  control->setWidth(width);
  control->setHeight(height);
  control->setVisible(true);
  return control->object();
}

void chainTabOrder(const QList<QWidget*>& widgets) {
  for (qsizetype i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

qint16 toListIndex(qint32 nValue) {
  if (nValue < -32768 || nValue > 32767) raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(nValue);
}

}  // namespace dialoglayout
