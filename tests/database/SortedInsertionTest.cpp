// Placing statistics lines by the sort order: halving, walk back, forward scan, stability.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "database/CAlarmDatabase.h"
#include "platform/QxError.h"

namespace {

const QString kHeader = QStringLiteral("\tNode\tCount");

QString line(const QString& node, int count) {
  return u'\t' + node + u'\t' + QString::number(count);
}

class SortedInsertion : public ::testing::Test {
 protected:
  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "UTC"};
  CAlarmDatabase db;
  SortOrder order;

  QStringList insertAll(const QList<QString>& lines) {
    QStringList collection;
    for (const QString& l : lines) db.AddSortedToCollection(collection, kHeader, l, order);
    return collection;
  }
};

TEST_F(SortedInsertion, WorkedExampleGoesAfterItsEquals) {
  order.Add(QStringLiteral("Count"), 1);
  QStringList collection = {line("a", 9), line("b", 7), line("c", 7), line("d", 3)};
  db.AddSortedToCollection(collection, kHeader, line("new", 7), order);
  EXPECT_EQ(collection, QStringList({line("a", 9), line("b", 7), line("c", 7), line("new", 7),
                                     line("d", 3)}));
}

TEST_F(SortedInsertion, CountsDescendingKeepTheOrderOfProduction) {
  order.Add(QStringLiteral("Count"), 1);
  EXPECT_EQ(insertAll({line("a", 3), line("b", 9), line("c", 7), line("d", 7)}),
            QStringList({line("b", 9), line("c", 7), line("d", 7), line("a", 3)}));
}

TEST_F(SortedInsertion, ItemsThatNameNoHeaderFieldAreIgnored) {
  // An empty order, a name in another case and the empty name all keep the order of production.
  for (const char* name : {"", "count", "Nothing"}) {
    order.Clear();
    if (*name) order.Add(QString::fromLatin1(name), 1);
    EXPECT_EQ(insertAll({line("a", 1), line("b", 3), line("c", 2)}),
              QStringList({line("a", 1), line("b", 3), line("c", 2)}))
        << name;
  }
}

TEST_F(SortedInsertion, SecondItemOrdersWithinTheFirst) {
  order.Add(QStringLiteral("Count"), 1);
  order.Add(QStringLiteral("Node"), 0);
  EXPECT_EQ(insertAll({line("b", 2), line("z", 5), line("a", 2), line("c", 2)}),
            QStringList({line("z", 5), line("a", 2), line("b", 2), line("c", 2)}));
}

TEST_F(SortedInsertion, MatchesAFullSortOnLargerCollections) {
  // Sizes that exercise every halving path; the result must be the stable order.
  order.Add(QStringLiteral("Count"), 0);
  for (int n : {1, 2, 3, 6, 7, 100, 257}) {
    QList<QString> lines;
    for (int i = 0; i < n; ++i) lines << line(QString::number(i), (i * 7919) % 13);
    QList<QString> expected = lines;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
      return a.section(u'\t', 2).toInt() < b.section(u'\t', 2).toInt();
    });
    EXPECT_EQ(insertAll(lines), QStringList(expected)) << n;
  }
}

TEST_F(SortedInsertion, FirstAndLastPlaces) {
  order.Add(QStringLiteral("Count"), 0);
  QStringList collection = {line("a", 5), line("b", 6), line("c", 7), line("d", 8), line("e", 9)};
  db.AddSortedToCollection(collection, kHeader, line("first", 1), order);
  EXPECT_EQ(collection.first(), line("first", 1));
  db.AddSortedToCollection(collection, kHeader, line("last", 10), order);
  EXPECT_EQ(collection.last(), line("last", 10));
}

TEST_F(SortedInsertion, PositionsAreSixteenBit) {
  order.Add(QStringLiteral("Count"), 0);
  QStringList full;
  for (int i = 0; i < 32767; ++i) full << line("x", 5);
  // A line after all 32767 lines overflows; one that goes before them still fits.
  QStringList collection = full;
  try {
    db.AddSortedToCollection(collection, kHeader, line("after", 6), order);
    FAIL() << "no error";
  } catch (const QxError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::Overflow);
  }
  EXPECT_EQ(collection.size(), 32767);
  db.AddSortedToCollection(collection, kHeader, line("before", 1), order);
  EXPECT_EQ(collection.first(), line("before", 1));
  try {
    db.AddSortedToCollection(collection, kHeader, line("more", 1), order);
    FAIL() << "no error";
  } catch (const QxError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::Overflow);
  }
  // Without a sort order no position is computed.
  SortOrder none;
  db.AddSortedToCollection(collection, kHeader, line("appended", 1), none);
  EXPECT_EQ(collection.last(), line("appended", 1));
}

}  // namespace
