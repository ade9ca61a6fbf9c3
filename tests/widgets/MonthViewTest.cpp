// The month calendar: its selected date, the DateClick event of a mouse click on a day only, and
// its place and natural size in twips.
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/calendar/MonthView.h"
#include "platform/framework/Twips.h"

namespace {

using platform::MonthView;
namespace twips = platform::twips;

QModelIndex dayIndex(QTableView* view, int day) {
  QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column)
      if (model->data(model->index(row, column)).toString() == QString::number(day))
        return model->index(row, column);
  return {};
}

TEST(MonthView, AMouseClickOnADayRaisesDateClickAndNothingElseDoes) {
  QWidget window;
  MonthView calendar(&window);
  window.show();
  QSignalSpy clicks(&calendar, &MonthView::DateClick);
  calendar.setValue(QDate(2026, 12, 27));
  EXPECT_EQ(calendar.Value(), QDate(2026, 12, 27));
  EXPECT_EQ(calendar.monthShown(), 12);
  auto* view = calendar.findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  QTest::keyClick(view, Qt::Key_Right);  // the selection moves by the keyboard
  calendar.setCurrentPage(2027, 1);      // paging
  EXPECT_EQ(clicks.count(), 0);

  calendar.setValue(QDate(2026, 12, 27));
  const QModelIndex index = dayIndex(view, 15);
  ASSERT_TRUE(index.isValid());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0][0].toDate(), QDate(2026, 12, 15));
  EXPECT_EQ(calendar.Value(), QDate(2026, 12, 15));
}

TEST(MonthView, TakesItsNaturalSizeWithItsFontAndIsPlacedInTwips) {
  QWidget window;
  MonthView calendar(&window);
  calendar.setLeft(1020);
  calendar.setTop(840);
  EXPECT_EQ(calendar.pos(), QPoint(twips::toPixelsX(&calendar, 1020), twips::toPixelsY(&calendar, 840)));
  EXPECT_EQ(calendar.Left(), twips::fromPixelsX(&calendar, calendar.x()));
  EXPECT_EQ(calendar.size(), calendar.sizeHint());
  EXPECT_EQ(calendar.Width(), twips::fromPixelsX(&calendar, calendar.width()));
  EXPECT_EQ(calendar.Height(), twips::fromPixelsY(&calendar, calendar.height()));
  const qint32 width = calendar.Width();
  QFont larger = calendar.font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  calendar.setFont(larger);
  EXPECT_GT(calendar.Width(), width);
  EXPECT_EQ(calendar.size(), calendar.sizeHint());
  EXPECT_EQ(calendar.pos(), QPoint(twips::toPixelsX(&calendar, 1020), twips::toPixelsY(&calendar, 840)));
}

}  // namespace

TEST(MonthView, NamesMonthsAndDaysInTheUsersLocale) {
  struct Case {
    const char* locale;
    const char* month;          // December
    Qt::DayOfWeek firstDay;
  } const cases[] = {{"de_DE", "Dezember", Qt::Monday}, {"en_US", "December", Qt::Sunday}};
  for (const Case& c : cases) {
    testing_support::LocaleAndZone locale(QString::fromLatin1(c.locale), "UTC");
    platform::MonthView view;
    EXPECT_EQ(view.locale().monthName(12), QString::fromUtf8(c.month)) << c.locale;
    EXPECT_EQ(view.firstDayOfWeek(), c.firstDay) << c.locale;
  }
}
