// The details collection: case-blind keys, positions, keyless entries, shared records.
#include <gtest/gtest.h>

#include "settings/CColumnDetails.h"
#include "settings/SettingsFixtures.h"

using settings_test::errorOf;

TEST(ColumnDetails, NewRecordHoldsZeroAndEmpty) {
  const CColumnDetails record;
  EXPECT_EQ(record.AttrID, 0);
  EXPECT_TRUE(record.NameMS.isEmpty());
  EXPECT_TRUE(record.Name.isEmpty());
}

TEST(ColumnDetails, KeysIgnoreCaseAndCannotRepeat) {
  ColumnDetailsCollection details = settings_test::detailsOf({{"Tag", "", -1}, {"Node", "", -1}});
  EXPECT_EQ(details.Item("tag")->Name, "Tag");
  EXPECT_EQ(details.Find("TAG"), details.Item(1));
  EXPECT_TRUE(details.Find("Area").isNull());

  auto another = CColumnDetailsPtr::create();
  another->Name = "TAG";
  EXPECT_EQ(errorOf([&] { details.Add(another, another->Name); }).number(),
            ErrorNumber::KeyAlreadyPresent);
  EXPECT_EQ(details.Count(), 2);

  EXPECT_EQ(errorOf([&] { details.Item("Area"); }).number(), ErrorNumber::InvalidArgument);
  EXPECT_EQ(errorOf([&] { details.Item(0); }).number(), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { details.Item(3); }).number(), ErrorNumber::SubscriptOutOfRange);
}

TEST(ColumnDetails, KeylessEntriesAndSharedRecordsKeepOrder) {
  ColumnDetailsCollection details = settings_test::detailsOf({{"Tag", "", -1}});
  auto total = CColumnDetailsPtr::create();
  total->Name = "Total Time";
  details.Add(total);
  details.Add(total);  // without a key, twice is allowed

  ColumnDetailsCollection part = details;  // a copy shares the records
  QStringList names;
  for (const CColumnDetailsPtr& record : part) names << record->Name;
  EXPECT_EQ(names, QStringList({"Tag", "Total Time", "Total Time"}));
  EXPECT_EQ(part.Item(2), total);
  EXPECT_TRUE(part.Find("Total Time").isNull());
}
