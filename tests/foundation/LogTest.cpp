// The log file beside the library file, and the error box that ends a trail.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/TestSupport.h"
#include "foundation/modQuarlex.h"
#include "platform/Clock.h"

namespace {

using testing_support::LibraryFolder;
using testing_support::LocaleAndZone;
using testing_support::MessageBoxRecorder;

// Fixes the clock for the lifetime of the object.
class FixedClock {
 public:
  explicit FixedClock(DateTime now) { platform::clock::setFixedNow(now); }
  ~FixedClock() { platform::clock::setFixedNow(std::nullopt); }
};

TEST(Log, LinesHoldDateTimeColonTextAndCrLf) {
  const struct {
    const char* name;
    const char* locale;
    DateTime now;
    void (*write)(const QString&);
    const char* expected;
  } cases[] = {
      {"LogError en", "en_US", DateTime::fromFields(2026, 12, 18, 7, 5, 9), &modQuarlex::LogError,
       "12/18/2026 7:05:09 AM: Error: Columns::Add() Key exists\r\n"},
      {"LogError de", "de_DE", DateTime::fromFields(2026, 12, 18, 19, 5, 9), &modQuarlex::LogError,
       "18.12.2026 19:05:09: Error: Columns::Add() Key exists\r\n"},
      {"midnight: the date alone", "de_DE", DateTime::fromFields(2026, 12, 18), &modQuarlex::LogError,
       "18.12.2026: Error: Columns::Add() Key exists\r\n"},
      {"HandleError", "en_US", DateTime::fromFields(2026, 1, 2, 15, 0, 0), &modQuarlex::HandleError,
       "1/2/2026 3:00:00 PM: HandleError: Columns::Add() Key exists\r\n"},
      {"WriteLog", "en_US", DateTime::fromFields(2026, 1, 2, 15, 0, 0), &modQuarlex::WriteLog,
       "1/2/2026 3:00:00 PM: Columns::Add() Key exists\r\n"},
  };
  for (const auto& c : cases) {
    LocaleAndZone fixed(QString::fromLatin1(c.locale), "UTC");
    LibraryFolder folder;
    MessageBoxRecorder boxes;
    FixedClock clock(c.now);
    c.write(QStringLiteral("Columns::Add() Key exists"));
    EXPECT_EQ(folder.logText(), QString::fromLatin1(c.expected)) << c.name;
  }
}

TEST(Log, AppendsLineAfterLineToQuarlexLog) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  LibraryFolder folder;
  FixedClock clock(DateTime::fromFields(2026, 12, 18, 7, 5, 9));
  modQuarlex::WriteLog(QStringLiteral("one"));
  modQuarlex::LogError(QStringLiteral("two"));
  EXPECT_EQ(folder.logText(), QStringLiteral("12/18/2026 7:05:09 AM: one\r\n"
                                             "12/18/2026 7:05:09 AM: Error: two\r\n"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Quarlex.log")});
}

TEST(Log, HandleErrorShowsTheErrorBoxWithoutOwnerOrCentring) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  LibraryFolder folder;
  MessageBoxRecorder boxes;
  modQuarlex::HandleError(QStringLiteral("AlarmList::Load() File not found"));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Error: AlarmList::Load() File not found"));
  EXPECT_EQ(boxes.boxes()[0].flags, 16);
  EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Quarlex"));
  EXPECT_FALSE(boxes.boxes()[0].hasOwner);
  EXPECT_FALSE(boxes.boxes()[0].centred);
}

TEST(Log, AFolderBelowAnOrdinaryFileLosesEveryLineSilently) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  LibraryFolder folder;
  {
    QFile plain(folder.file(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  const QByteArray previous = qgetenv("QUARLEX_LIBRARY_DIR");
  qputenv("QUARLEX_LIBRARY_DIR", folder.file(QStringLiteral("plain/lib")).toLocal8Bit());
  MessageBoxRecorder boxes;
  EXPECT_NO_THROW(modQuarlex::WriteLog(QStringLiteral("lost")));
  EXPECT_NO_THROW(modQuarlex::LogError(QStringLiteral("lost")));
  EXPECT_NO_THROW(modQuarlex::HandleError(QStringLiteral("lost")));
  qputenv("QUARLEX_LIBRARY_DIR", previous);
  // Only the box of HandleError; nothing about the lost lines.
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Error: lost"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("plain")});
}

}  // namespace
