// A constructed AlarmList on a hidden top-level widget, with the log in a temporary library folder
// and every message box recorded, plus the twips arithmetic the checks need.
#pragma once

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "alarmlist/AlarmList.h"
#include "common/ArchiveFixture.h"
#include "common/TestSupport.h"
#include "platform/framework/Twips.h"

// The control's private procedures and flags, as the tests reach them (a friend of AlarmList).
struct AlarmListInternals {
  static void tick(AlarmList& control) { control.tmrHideAlmIdx_Timer(); }
  static void saveColumnWidths(AlarmList& control) { control.SaveColumnWidths(); }
  static void updateColumnWidths(AlarmList& control) { control.UpdateColumnWidths(); }
  static void updateBackMem(AlarmList& control) { control.UpdateBackMem(); }
  static void armFirstRefresh(AlarmList& control) { control.bFirstRefreshPending = true; }
  static bool firstRefreshPending(const AlarmList& control) {
    return control.bFirstRefreshPending;
  }
};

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

// An AlarmList on a generated archive (one archive for the whole suite), with its time range over
// the archive's day, no registry file, and every NewData counted.
class AlarmListOnArchive : public AlarmListTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  AlarmListOnArchive();
  ~AlarmListOnArchive() override;

  // The result lines the database object gives for the view now (the reference for the grid).
  ResultLinesForGrid linesOfView(qint32 view);
  // Every text of the grid's row.
  QStringList rowTexts(qint32 row) const;

  static testing_support::TemporaryArchive* archive;
  int newData = 0;  // NewData emitted

 private:
  QByteArray previousRegistry_;
  bool hadRegistry_ = false;
};

}  // namespace alarmlist_test
