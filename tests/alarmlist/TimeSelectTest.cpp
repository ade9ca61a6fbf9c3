// The date and time picker: its texts at opening, what OK returns after typing or clicking a day,
// the refusal of texts that are no date-time, the ways of ending it that change nothing, and its
// layout around the calendar.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ModalDriver.h"
#include "alarmlist/frmTimeSelect.h"
#include "common/TestSupport.h"
#include "platform/calendar/MonthView.h"
#include "platform/framework/Twips.h"

namespace alarmlist_test {
namespace {

using testing_support::LocaleAndZone;
using testing_support::MessageBoxRecorder;
using testing_support::clickDay;
using testing_support::tabOrder;
using testing_support::whenModal;
namespace twips = platform::twips;

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, double ms = 0) {
  return DateTime::fromFields(y, mo, d, h, mi, s, ms);
}

class TimeSelect : public ::testing::Test {
 protected:
  testing_support::LibraryFolder library;
  MessageBoxRecorder boxes;
  QWidget owner;
};

TEST_F(TimeSelect, OpensOnTheDateTheTimeWithSecondsAndTheCalendarDay) {
  const struct {
    const char* locale;
    const char* date;
    const char* time;
  } cases[] = {{"en_US", "12/27/2026", "11:59:54 PM"}, {"de_DE", "27.12.2026", "23:59:54"}};
  for (const auto& c : cases) {
    LocaleAndZone zone{QString::fromLatin1(c.locale), "Europe/Berlin"};
    DateTime dt = at(2026, 12, 27, 23, 59, 54, 300);
    QString date, time;
    QDate shown;
    whenModal<frmTimeSelect>([&](frmTimeSelect* dialog) {
      date = dialog->txtDate->text();
      time = dialog->txtTime->text();
      shown = dialog->MonthView1->Value();
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Time"));
      dialog->cmdOK->click();
    });
    EXPECT_TRUE(frmTimeSelect::Edit(dt, &owner)) << c.locale;
    EXPECT_EQ(date, QLatin1String(c.date)) << c.locale;
    EXPECT_EQ(time, QLatin1String(c.time)) << c.locale;
    EXPECT_EQ(shown, QDate(2026, 12, 27)) << c.locale;
    // Confirmed unchanged: the value comes back to the whole second.
    EXPECT_EQ(dt, at(2026, 12, 27, 23, 59, 54)) << c.locale;
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TimeSelect, OkReturnsWhatWasTyped) {
  const struct {
    const char* name;
    const char* locale;
    const char* date;
    const char* time;
    DateTime expected;
  } cases[] = {
      {"both edited", "en_US", "1/2/2027", "8:05:09 AM", at(2027, 1, 2, 8, 5, 9)},
      {"time without seconds", "en_US", "12/27/2026", "10:05 PM", at(2026, 12, 27, 22, 5)},
      {"24-hour clock", "en_US", "12/27/2026", "22:05", at(2026, 12, 27, 22, 5)},
      {"German", "de_DE", "2.1.2027", "08:05", at(2027, 1, 2, 8, 5)},
      {"midnight", "de_DE", "02.01.2027", "00:00:00", at(2027, 1, 2)},
  };
  for (const auto& c : cases) {
    LocaleAndZone zone{QString::fromLatin1(c.locale), "Europe/Berlin"};
    DateTime dt = at(2026, 12, 27, 23, 59, 54);
    whenModal<frmTimeSelect>([&](frmTimeSelect* dialog) {
      dialog->txtDate->setText(QLatin1String(c.date));
      dialog->txtTime->setText(QLatin1String(c.time));
      // Enter in a box presses the default button, OK.
      QTest::keyClick(dialog->txtTime, Qt::Key_Return);
    });
    EXPECT_TRUE(frmTimeSelect::Edit(dt, &owner)) << c.name;
    EXPECT_EQ(dt, c.expected) << c.name;
  }
}

TEST_F(TimeSelect, ClickingADayWritesOnlyTheDateBoxAndOkKeepsTheTimeOfDay) {
  LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  DateTime dt = at(2026, 12, 27, 14, 30, 15);
  whenModal<frmTimeSelect>([&](frmTimeSelect* dialog) {
    dialog->txtTime->setFocus();
    ASSERT_TRUE(clickDay(dialog->MonthView1, 15));
    EXPECT_EQ(dialog->txtDate->text(), QStringLiteral("12/15/2026"));
    EXPECT_EQ(dialog->txtTime->text(), QStringLiteral("2:30:15 PM"));
    EXPECT_EQ(dialog->focusWidget(), dialog->txtDate);
    // Typing in the date box does not move the calendar.
    dialog->txtDate->setText(QStringLiteral("3/1/2027"));
    EXPECT_EQ(dialog->MonthView1->monthShown(), 12);
    dialog->cmdOK->click();
  });
  EXPECT_TRUE(frmTimeSelect::Edit(dt, &owner));
  EXPECT_EQ(dt, at(2027, 3, 1, 14, 30, 15));

  DateTime clicked = at(2026, 12, 27, 14, 30, 15);
  whenModal<frmTimeSelect>([&](frmTimeSelect* dialog) {
    ASSERT_TRUE(clickDay(dialog->MonthView1, 11));
    dialog->cmdOK->click();
  });
  EXPECT_TRUE(frmTimeSelect::Edit(clicked, &owner));
  EXPECT_EQ(clicked, at(2026, 12, 11, 14, 30, 15));
}

TEST_F(TimeSelect, TextsThatAreNoDateTimeShowTheMessageAndKeepTheDialogOpen) {
  LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  const struct {
    const char* name;
    const char* date;
    const char* time;
  } cases[] = {
      {"not a date", "12/32/2026", "10:00:00 AM"},
      {"not a time", "12/27/2026", "25:61"},
      {"letters", "tomorrow", "10:00:00 AM"},
      {"date and time in the date box", "12/27/2026 10:00", "10:00:00 AM"},
  };
  for (const auto& c : cases) {
    boxes.clear();
    const DateTime before = at(2026, 12, 27, 23, 59, 54);
    DateTime dt = before;
    whenModal<frmTimeSelect>([&](frmTimeSelect* dialog) {
      dialog->txtDate->setText(QLatin1String(c.date));
      dialog->txtTime->setText(QLatin1String(c.time));
      dialog->cmdOK->click();
      EXPECT_TRUE(dialog->isVisible()) << c.name;
      EXPECT_EQ(dialog->txtDate->text(), QLatin1String(c.date)) << c.name;
      EXPECT_EQ(dialog->txtTime->text(), QLatin1String(c.time)) << c.name;
      // Enter tries again.
      QTest::keyClick(dialog->txtDate, Qt::Key_Return);
      EXPECT_TRUE(dialog->isVisible()) << c.name;
      dialog->cmdCancel->click();
    });
    EXPECT_FALSE(frmTimeSelect::Edit(dt, &owner)) << c.name;
    EXPECT_EQ(dt, before) << c.name;
    ASSERT_EQ(boxes.boxes().size(), 2) << c.name;
    const MessageBoxRecorder::Box& box = boxes.boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("Invalid time entered!"));
    EXPECT_EQ(box.flags, 48);
    EXPECT_EQ(box.title, QStringLiteral("Select Time"));
    EXPECT_TRUE(box.hasOwner);
    EXPECT_TRUE(box.centred);
  }
}

TEST_F(TimeSelect, CancelEscAndTheCloseBoxChangeNothingAfterAConfirmedShowing) {
  LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  const struct {
    const char* name;
    std::function<void(frmTimeSelect*)> end;
  } cases[] = {
      {"Cancel", [](frmTimeSelect* d) { d->cmdCancel->click(); }},
      {"Esc", [](frmTimeSelect* d) { QTest::keyClick(d->txtTime, Qt::Key_Escape); }},
      {"close box", [](frmTimeSelect* d) { d->close(); }},
  };
  for (const auto& c : cases) {
    DateTime dt = at(2026, 12, 27, 23, 59, 54);
    whenModal<frmTimeSelect>([](frmTimeSelect* d) { d->cmdOK->click(); });
    ASSERT_TRUE(frmTimeSelect::Edit(dt, &owner));
    whenModal<frmTimeSelect>([&](frmTimeSelect* d) {
      d->txtDate->setText(QStringLiteral("1/1/2030"));
      c.end(d);
    });
    EXPECT_FALSE(frmTimeSelect::Edit(dt, &owner)) << c.name;
    EXPECT_EQ(dt, at(2026, 12, 27, 23, 59, 54)) << c.name;
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TimeSelect, IsAFixedWindowWithTheControlsInTabOrder) {
  frmTimeSelect dialog;
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_TRUE(dialog.cmdOK->isDefault());
  EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Time:"));
  EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Date:"));
  EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(tabOrder(dialog.txtTime), QList<QWidget*>({dialog.txtTime, dialog.txtDate,
                                                        dialog.MonthView1, dialog.cmdOK,
                                                        dialog.cmdCancel}));
}

TEST_F(TimeSelect, LayoutFollowsTheCalendarAtEveryFontSize) {
  for (const double points : {8.25, 14.0, 20.0}) {
    frmTimeSelect dialog;
    QFont font = dialog.font();
    font.setPointSizeF(points);
    dialog.setFont(font);
    dialog.show();
    const int gap = twips::toPixelsX(&dialog, 150);
    const QRect calendar = dialog.MonthView1->geometry();
    EXPECT_EQ(calendar.topLeft(), QPoint(twips::toPixelsX(&dialog, 1020), twips::toPixelsY(&dialog, 840)));
    EXPECT_EQ(calendar.size(), dialog.MonthView1->sizeHint()) << points;
    EXPECT_EQ(dialog.frameGeometry().width(), calendar.x() + calendar.width() + gap) << points;
    EXPECT_EQ(dialog.txtDate->width(), calendar.width()) << points;
    EXPECT_EQ(dialog.txtTime->width(), calendar.width()) << points;
    EXPECT_EQ(dialog.cmdCancel->geometry().right(), calendar.right()) << points;
    EXPECT_EQ(dialog.cmdOK->geometry().right() + 1 + gap, dialog.cmdCancel->x()) << points;
    EXPECT_EQ(dialog.cmdOK->y(), dialog.cmdCancel->y());
    // The buttons stand at their designed top while the calendar ends above it, else below it.
    const int designedTop = twips::toPixelsY(&dialog, 3300);
    const int below = calendar.bottom() + 1 + twips::toPixelsY(&dialog, 90);
    EXPECT_EQ(dialog.cmdOK->y(), std::max(designedTop, below)) << points;
    EXPECT_EQ(dialog.height(), twips::toPixelsY(&dialog, 3675) + dialog.cmdOK->y() - designedTop)
        << points;
    EXPECT_EQ(dialog.txtTime->y(), twips::toPixelsY(&dialog, 60));
    EXPECT_EQ(dialog.txtDate->y(), twips::toPixelsY(&dialog, 480));
  }
  // The designed font keeps the designed height and the buttons' designed top.
  frmTimeSelect dialog;
  EXPECT_EQ(dialog.cmdOK->y(), twips::toPixelsY(&dialog, 3300));
  EXPECT_EQ(dialog.height(), twips::toPixelsY(&dialog, 3675));
}

}  // namespace
}  // namespace alarmlist_test
