// A constructed AlarmList on a hidden top-level widget, with the log in a temporary library folder
// and every message box recorded, plus the twips arithmetic the checks need.
#pragma once

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "alarmlist/AlarmList.h"
#include "common/TestSupport.h"
#include "platform/framework/Twips.h"

namespace alarmlist_test {

namespace twips = platform::twips;

// The pixel rectangle that a twips rectangle becomes on widget's screen.
inline QRect pixelsOf(const QWidget* widget, qint32 left, qint32 top, qint32 width,
                      qint32 height) {
  return QRect(twips::toPixelsX(widget, left), twips::toPixelsY(widget, top),
               twips::toPixelsX(widget, width), twips::toPixelsY(widget, height));
}

// A twips value as it reads back after a trip through the screen's pixels.
inline qint32 roundTripX(const QWidget* widget, qint32 value) {
  return twips::fromPixelsX(widget, twips::toPixelsX(widget, value));
}
inline qint32 roundTripY(const QWidget* widget, qint32 value) {
  return twips::fromPixelsY(widget, twips::toPixelsY(widget, value));
}

class AlarmListTest : public ::testing::Test {
 protected:
  AlarmListTest() : control(platform::UserControl::create<AlarmList>(&top)) {
    QObject::connect(control.get(), &platform::UserControl::PropertyChangedReported,
                     [this](const QString& name) { changes << name; });
  }

  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  testing_support::MessageBoxRecorder boxes;
  QWidget top;
  std::unique_ptr<AlarmList> control;
  QStringList changes;  // properties reported to the container
};

}  // namespace alarmlist_test
