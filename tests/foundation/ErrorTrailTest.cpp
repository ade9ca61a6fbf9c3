// The error trail: entries, the five kinds, and CErrHandler.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/TestSupport.h"
#include "foundation/CErrHandler.h"
#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"

namespace {

using testing_support::LibraryFolder;
using testing_support::LocaleAndZone;
using testing_support::MessageBoxRecorder;

QxError raised(const std::function<void()>& call) { return testing_support::raisedError(call); }

// Three procedures that pass the error on: A calls B calls C, C fails.
void procedureC(const QString& description) { raiseError(1234, description); }
void procedureB(const QString& description) {
  trail::passOn(u"CB::Two", [&](QString& sLocation) {
    sLocation = QStringLiteral("Save");
    procedureC(description);
  });
}
void procedureA(const QString& description) {
  trail::passOn(u"CA::One", [&] {
    trail::passOn(u"CC::Three", [&] { procedureB(description); });
  });
}

TEST(PassOn, ThreeProceduresKeepTheNumberAndReadOutermostFirst) {
  const struct {
    const char* name;
    const char* first;
    const char* expected;
  } cases[] = {
      {"description", "Disk full", "CA::One() CC::Three() CB::Two(Save) Disk full"},
      {"empty description: one blank after the last entry", "", "CA::One() CC::Three() CB::Two(Save) "},
  };
  for (const auto& c : cases) {
    const QxError error = raised([&] { procedureA(QString::fromLatin1(c.first)); });
    EXPECT_EQ(error.number(), 1234) << c.name;
    EXPECT_EQ(error.description(), QString::fromLatin1(c.expected)) << c.name;
  }
}

TEST(PassOn, PropertyEntriesCarryTheirBracketBeforeTheParentheses) {
  const char* names[] = {"Columns::Item[Get]", "ColumnWidth::ColumnName[Let]", "AlarmList::Font[Set]",
                         "Columns::Class_Initialize"};
  for (const char* name : names) {
    const QString entry = QString::fromLatin1(name);
    const QxError error = raised([&] {
      trail::passOn(entry, [] { raiseError(ErrorNumber::SubscriptOutOfRange); });
    });
    EXPECT_EQ(error.number(), 9);
    EXPECT_EQ(error.description(), entry + QStringLiteral("() Subscript out of range"));
  }
}

TEST(PassOn, StandardExceptionsTravelWithTheirNumbers) {
  const QxError error = raised([] {
    trail::passOn(u"X::Y", [] { throw std::out_of_range("position 0"); });
  });
  EXPECT_EQ(error.number(), 9);
  EXPECT_EQ(error.description(), QStringLiteral("X::Y() position 0"));
}

TEST(PassOn, ResultsComeBackWhenNothingFails) {
  EXPECT_EQ(trail::passOn(u"X::Y", [] { return 42; }), 42);
}

TEST(CErrHandlerTest, PassOnErrorWithNothingSavedAndNothingPendingReturns) {
  CErrHandler handler;
  EXPECT_NO_THROW(handler.PassOnError(QStringLiteral("X::Y()")));
  handler.Number = 5;
  handler.Description = QStringLiteral("bad");
  const QxError error = raised([&] { handler.PassOnError(QStringLiteral("X::Y()")); });
  EXPECT_EQ(error.number(), 5);
  EXPECT_EQ(error.description(), QStringLiteral("X::Y() bad"));
}

TEST(CErrHandlerTest, SaveErrorKeepsNumberAndDescription) {
  CErrHandler handler;
  try {
    raiseError(457);
  } catch (...) {
    handler.SaveError();
  }
  EXPECT_EQ(handler.Number, 457);
  EXPECT_EQ(handler.Description, QxError::standardDescription(457));
}

class Kinds : public ::testing::Test {
 protected:
  LocaleAndZone fixed_{QStringLiteral("en_US"), "UTC"};
  LibraryFolder folder_;
  MessageBoxRecorder boxes_;
};

TEST_F(Kinds, LogAndPassOnWritesTheEntryThenRaises) {
  const QxError error = raised([] {
    trail::logAndPassOn(u"Columns::Add", [] { raiseError(457, QStringLiteral("Key exists")); });
  });
  EXPECT_EQ(error.number(), 457);
  EXPECT_EQ(error.description(), QStringLiteral("Columns::Add() Key exists"));
  EXPECT_TRUE(folder_.logText().endsWith(QStringLiteral(": Error: Columns::Add() Key exists\r\n")));
  EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(Kinds, OnlyLogEndsNormallyKeepingThePartResult) {
  int result = 0;
  trail::onlyLog(u"Columns::Class_Terminate", [&] {
    result = 1;
    raiseError(91);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(folder_.logText().endsWith(
      QStringLiteral(": Error: Columns::Class_Terminate() Object variable not set\r\n")));
  EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(Kinds, EndTrailLogsAndShowsTheErrorBox) {
  trail::endTrail(nullptr, u"AlarmList::cmdRefresh_Click", [](QString& sLocation) {
    sLocation = QStringLiteral("SQL");
    trail::passOn(u"CAlarmDatabase::GetAlarmList", [] { raiseError(-1, QStringLiteral("Timeout")); });
  });
  const QString trailText =
      QStringLiteral("AlarmList::cmdRefresh_Click(SQL) CAlarmDatabase::GetAlarmList() Timeout");
  EXPECT_TRUE(folder_.logText().endsWith(QStringLiteral(": HandleError: ") + trailText + QStringLiteral("\r\n")));
  ASSERT_EQ(boxes_.boxes().size(), 1);
  const MessageBoxRecorder::Box& box = boxes_.boxes().first();
  EXPECT_EQ(box.text, QStringLiteral("Error: ") + trailText);
  EXPECT_EQ(box.flags, 16);
  EXPECT_EQ(box.title, QStringLiteral("Quarlex"));
  EXPECT_FALSE(box.hasOwner);
  EXPECT_FALSE(box.centred);
}

TEST_F(Kinds, IgnoreSkipsOneStatementAndGoesOn) {
  int reached = 0;
  trail::ignore([] { raiseError(5); });
  trail::ignore([&] { reached = 1; });
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(folder_.logText().isEmpty());
}

}  // namespace
