// Host arguments of the settings collections: the values a host script passes through the
// meta-object become the integers the items hold, with the error numbers the host expects.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QVariant>

#include "common/TestSupport.h"
#include "platform/QxError.h"
#include "settings/Conversion.h"
#include "settings/Enums.h"
#include "settings/Filter.h"
#include "settings/SettingsFixtures.h"
#include "settings/SortOrder.h"

namespace {

struct IntCase {
  const char* name;
  QVariant value;
  qint32 expected;  // the integer, or the error number when error is set
  bool error;
};

}  // namespace

TEST(HostArguments, IntegersFromEveryKindOfValue) {
  const IntCase cases[] = {
      {"int", QVariant(6), 6, false},
      {"double, half to even", QVariant(2.5), 2, false},
      {"numeric text", QVariant(QStringLiteral(" 10 ")), 10, false},
      {"boolean true", QVariant(true), -1, false},
      // The enumerations of the type library are 32-bit integers.
      {"FilterCondition", QVariant::fromValue(FilterCond_DoesNotContain), 11, false},
      {"SortOrderDir", QVariant::fromValue(SortOrderDir_Descending), 1, false},
      {"AEViews", QVariant::fromValue(AEView_EventStatistics), 5, false},
      {"text that is no number", QVariant(QStringLiteral("abc")), ErrorNumber::TypeMismatch, true},
      {"beyond 32 bits", QVariant(3e9), ErrorNumber::Overflow, true},
      {"null", QVariant(), ErrorNumber::InvalidUseOfNull, true},
  };
  for (const IntCase& c : cases) {
    if (c.error)
      EXPECT_EQ(settings_test::errorOf([&] { settings_conversion::VariantToInt32(c.value); }).number(),
                c.expected)
          << c.name;
    else
      EXPECT_EQ(settings_conversion::VariantToInt32(c.value), c.expected) << c.name;
  }
}

TEST(HostArguments, CollectionsTakeTheirEnumerationsByName) {
  testing_support::LibraryFolder folder;  // an error would be logged here
  Filter filter;
  QObject* added = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(
      &filter, "Add", Q_RETURN_ARG(QObject*, added), Q_ARG(QVariant, QStringLiteral("Tag")),
      Q_ARG(QVariant, QVariant::fromValue(FilterCond_BeginsWith)),
      Q_ARG(QVariant, QStringLiteral("x"))));
  settings_test::Held(added).reset();
  ASSERT_EQ(filter.Count(), 1);
  EXPECT_EQ(filter.Item(1)->Condition, FilterCond_BeginsWith);

  SortOrder sortOrder;
  ASSERT_TRUE(QMetaObject::invokeMethod(
      &sortOrder, "Add", Q_RETURN_ARG(QObject*, added), Q_ARG(QVariant, QStringLiteral("Tag")),
      Q_ARG(QVariant, QVariant::fromValue(SortOrderDir_Descending))));
  settings_test::Held(added).reset();
  ASSERT_EQ(sortOrder.Count(), 1);
  EXPECT_EQ(sortOrder.Item(1)->OrderDirection, SortOrderDir_Descending);
  EXPECT_EQ(folder.logText(), QString());
}
