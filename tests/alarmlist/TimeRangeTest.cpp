// The time range: the StartTime and EndTime properties by name and by call, the two boxes (Enter,
// leaving an edited box, texts that are no date-time) and the "..." buttons with the picker.
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

#include "AlarmListFixture.h"
#include "common/ModalDriver.h"
#include "alarmlist/frmTimeSelect.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "platform/Locale.h"
#include "platform/grid/FlexGrid.h"

// Sets the flags that decide whether a change refreshes, as the property phase and AutoRefresh do.
class AlarmListTimeRangeTest {
 public:
  static void setAutoRefresh(AlarmList& control, bool on) { control.bAutoRefresh = on; }
  static void setLoading(AlarmList& control, bool on) { control.bLoading = on; }
};

namespace alarmlist_test {
namespace {

using testing_support::whenModal;

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, double ms = 0) {
  return DateTime::fromFields(y, mo, d, h, mi, s, ms);
}

// One side of the range: its box, button, property and message title.
struct Side {
  const char* name;
  QLineEdit* AlarmList::*box;
  QPushButton* AlarmList::*button;
  DateTime (AlarmList::*get)() const;
  void (AlarmList::*set)(DateTime);
  const char* title;
};
const Side kSides[] = {
    {"StartTime", &AlarmList::txtStartTime, &AlarmList::cmdStartTime, &AlarmList::StartTime,
     &AlarmList::setStartTime, "Start Time"},
    {"EndTime", &AlarmList::txtEndTime, &AlarmList::cmdEndTime, &AlarmList::EndTime,
     &AlarmList::setEndTime, "End Time"},
};

class TimeRange : public AlarmListTest {
 protected:
  TimeRange() {
    top.resize(1000, 600);
    top.show();
    top.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    control->show();
    for (const Side& s : kSides) (control.get()->*s.set)(at(2026, 12, 27, 8));
    changes.clear();
  }
  QLineEdit* box(const Side& s) { return control.get()->*s.box; }
  DateTime value(const Side& s) { return (control.get()->*s.get)(); }
  // Types text into the box as the operator does: focus, select all, type.
  void type(const Side& s, const QString& text) {
    box(s)->setFocus(Qt::MouseFocusReason);
    box(s)->selectAll();
    QTest::keyClick(box(s), Qt::Key_Backspace);
    QTest::keyClicks(box(s), text);
  }
  // The operator clicks the grid: the box loses the focus to it.
  void clickAway() { control->grdAlarmList->setFocus(Qt::MouseFocusReason); }
};

TEST_F(TimeRange, PropertiesByNameAndBySetterShowTheWholeSecondAndReport) {
  for (const Side& s : kSides) {
    changes.clear();
    const DateTime before = value(s);
    ASSERT_TRUE(control->setProperty(s.name, QVariant::fromValue(at(2026, 12, 27, 23, 59, 54, 400))));
    EXPECT_EQ(control->property(s.name).value<DateTime>(), at(2026, 12, 27, 23, 59, 54)) << s.name;
    EXPECT_EQ(box(s)->text(), QStringLiteral("12/27/2026 11:59:54 PM")) << s.name;
    EXPECT_EQ(changes, QStringList{QLatin1String(s.name)});
    // The newest Back entry holds the state before the change.
    const CBackMem& entry = *control->backMem().last();
    EXPECT_EQ(std::string(s.name) == "StartTime" ? entry.StartTime : entry.EndTime, before);

    const QByteArray setter = "set" + QByteArray(s.name);
    const int index = control->metaObject()->indexOfMethod(setter + "(DateTime)");
    ASSERT_GE(index, 0) << setter.constData();
    EXPECT_EQ(control->metaObject()->method(index).parameterNames(),
              QList<QByteArray>{"New_" + QByteArray(s.name)});
    ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), setter.constData(),
                                          Q_ARG(DateTime, at(2027, 1, 2))));
    EXPECT_EQ(value(s), at(2027, 1, 2));
    EXPECT_EQ(box(s)->text(), QStringLiteral("1/2/2027")) << "midnight shows the date alone";
    // The setter rewrote the box: leaving it applies nothing.
    changes.clear();
    box(s)->setFocus(Qt::MouseFocusReason);
    clickAway();
    EXPECT_TRUE(changes.isEmpty()) << s.name;
  }
  // No order is enforced between start and end.
  control->setEndTime(at(2020, 1, 1));
  EXPECT_EQ(control->EndTime(), at(2020, 1, 1));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TimeRange, EnterAppliesTheTypedTimeAndWritesItBackWithSeconds) {
  const struct {
    const char* name;
    const char* locale;
    const char* typed;
    DateTime expected;
    const char* shown;
  } cases[] = {
      {"without seconds", "en_US", "12/28/2026 10:05 PM", at(2026, 12, 28, 22, 5),
       "12/28/2026 10:05:00 PM"},
      {"with seconds", "en_US", "12/28/2026 10:05:07 AM", at(2026, 12, 28, 10, 5, 7),
       "12/28/2026 10:05:07 AM"},
      {"a date alone is midnight", "en_US", "12/28/2026", at(2026, 12, 28), "12/28/2026"},
      {"German without seconds", "de_DE", "28.12.2026 22:05", at(2026, 12, 28, 22, 5),
       "28.12.2026 22:05:00"},
  };
  for (const Side& s : kSides)
    for (const auto& c : cases) {
      testing_support::LocaleAndZone locale{QString::fromLatin1(c.locale), "Europe/Berlin"};
      changes.clear();
      type(s, QLatin1String(c.typed));
      QTest::keyClick(box(s), Qt::Key_Return);
      EXPECT_EQ(value(s), c.expected) << s.name << ": " << c.name;
      EXPECT_EQ(box(s)->text(), QLatin1String(c.shown)) << s.name << ": " << c.name;
      EXPECT_EQ(changes, QStringList{QLatin1String(s.name)}) << c.name;
    }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TimeRange, LeavingAnEditedBoxAppliesItLeavingAnUneditedOneDoesNot) {
  for (const Side& s : kSides) {
    changes.clear();
    type(s, QStringLiteral("12/29/2026 6:00 AM"));
    clickAway();
    EXPECT_EQ(value(s), at(2026, 12, 29, 6)) << s.name;
    EXPECT_EQ(changes, QStringList{QLatin1String(s.name)});
    changes.clear();
    box(s)->setFocus(Qt::MouseFocusReason);
    clickAway();
    EXPECT_TRUE(changes.isEmpty()) << s.name;
    // Another window taking the focus is not leaving the box.
    type(s, QStringLiteral("12/30/2026 6:00 AM"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(value(s), at(2026, 12, 29, 6)) << s.name;
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    QTest::keyClick(box(s), Qt::Key_Return);
    EXPECT_EQ(value(s), at(2026, 12, 30, 6)) << s.name;
  }
}

TEST_F(TimeRange, EnterInAnUneditedBoxAppliesItsTextAgain) {
  for (const Side& s : kSides) {
    changes.clear();
    const qsizetype entries = control->backMem().size();
    control->grdAlarmList->setRow(1);
    box(s)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box(s), Qt::Key_Return);
    EXPECT_EQ(changes, QStringList{QLatin1String(s.name)});
    EXPECT_EQ(control->backMem().size(), entries);
    EXPECT_EQ(control->backMem().last()->Row, 1) << "the Back entry was recorded again";
  }
}

TEST_F(TimeRange, AnInvalidTimeKeepsTheTextAndTheFocusAndTriesAgainOnLeaving) {
  for (const Side& s : kSides)
    for (const char* text : {"12/32/2026 10:00", "soon", ""}) {
      boxes.clear();
      changes.clear();
      const DateTime before = value(s);
      type(s, QLatin1String(text));
      QTest::keyClick(box(s), Qt::Key_Return);
      ASSERT_EQ(boxes.boxes().size(), 1) << s.name << " " << text;
      const auto& shown = boxes.boxes()[0];
      EXPECT_EQ(shown.text, QStringLiteral("Invalid time entered!"));
      EXPECT_EQ(shown.flags, 48);
      EXPECT_EQ(shown.title, QLatin1String(s.title));
      EXPECT_TRUE(shown.hasOwner);
      EXPECT_TRUE(shown.centred);
      EXPECT_EQ(box(s)->text(), QLatin1String(text));
      EXPECT_EQ(QApplication::focusWidget(), box(s)) << s.name << " " << text;
      EXPECT_EQ(value(s), before);
      EXPECT_TRUE(changes.isEmpty());
      // Still marked as edited: clicking elsewhere shows the message again and keeps the focus.
      clickAway();
      EXPECT_EQ(boxes.boxes().size(), 2) << s.name << " " << text;
      EXPECT_EQ(QApplication::focusWidget(), box(s)) << s.name << " " << text;
      EXPECT_EQ(box(s)->text(), QLatin1String(text));
      // A script's setter rewrites the box and ends the edit.
      (control.get()->*s.set)(before);
    }
  EXPECT_EQ(library.logText(), QString()) << "nothing is logged";
}

TEST_F(TimeRange, AnAppliedBoxRefreshesOnlyWithAutoRefreshOutsideLoading) {
  // CheckRefresh ends by giving the grid the focus; without a refresh the focus stays in the box.
  const struct {
    const char* name;
    bool autoRefresh;
    bool loading;
    bool refreshes;
  } cases[] = {
      {"AutoRefresh on", true, false, true},
      {"AutoRefresh off", false, false, false},
      {"loading", true, true, false},
  };
  for (const Side& s : kSides)
    for (const auto& c : cases) {
      AlarmListTimeRangeTest::setAutoRefresh(*control, c.autoRefresh);
      AlarmListTimeRangeTest::setLoading(*control, c.loading);
      type(s, QStringLiteral("12/29/2026 6:00 AM"));
      QTest::keyClick(box(s), Qt::Key_Return);
      EXPECT_EQ(value(s), at(2026, 12, 29, 6));
      EXPECT_EQ(QApplication::focusWidget() == control->grdAlarmList, c.refreshes)
          << s.name << ": " << c.name;
    }
}

TEST_F(TimeRange, TheEllipsisButtonsEditTheValueInForce) {
  AlarmListTimeRangeTest::setAutoRefresh(*control, true);
  for (const Side& s : kSides) {
    // An unapplied text in the box is not what the picker opens on.
    box(s)->setText(QStringLiteral("1/1/2030"));
    changes.clear();
    QString openedDate, openedTime;
    whenModal<frmTimeSelect>([&](frmTimeSelect* d) {
      openedDate = d->txtDate->text();
      openedTime = d->txtTime->text();
      d->txtTime->setText(QStringLiteral("9:15 PM"));
      d->cmdOK->click();
    });
    (control.get()->*s.button)->click();
    EXPECT_EQ(openedDate, QStringLiteral("12/27/2026")) << s.name;
    EXPECT_EQ(openedTime, QStringLiteral("8:00:00 AM")) << s.name;
    EXPECT_EQ(value(s), at(2026, 12, 27, 21, 15)) << s.name;
    EXPECT_EQ(box(s)->text(), QStringLiteral("12/27/2026 9:15:00 PM"));
    EXPECT_EQ(changes, QStringList{QLatin1String(s.name)});
    // The picker has closed; the control's window may not be active again yet.
    EXPECT_EQ(top.focusWidget(), control->grdAlarmList) << "refreshed";

    changes.clear();
    box(s)->setFocus(Qt::MouseFocusReason);
    whenModal<frmTimeSelect>([](frmTimeSelect* d) {
      d->txtDate->setText(QStringLiteral("1/1/2031"));
      d->cmdCancel->click();
    });
    (control.get()->*s.button)->click();
    EXPECT_EQ(value(s), at(2026, 12, 27, 21, 15)) << s.name;
    EXPECT_TRUE(changes.isEmpty()) << s.name;
  }
  // The picked start lies after the end for a while, which the refresh rightly reports; nothing
  // else may show a box.
  for (const auto& b : boxes.boxes())
    EXPECT_EQ(b.text, QStringLiteral("Start Time must be before End Time")) << b.title.toStdString();
}

// Destroying the control is not leaving the box: with a typed, unapplied text in a focused box,
// however the control goes away, no handler of the half-destroyed control runs (no box, no log
// line; the handler on a destroyed control crashed the host).
TEST_F(TimeRange, DestroyingTheControlWithATypedTimeInAFocusedBoxRunsNoHandler) {
  const struct {
    const char* name;
    void (*destroy)(std::unique_ptr<AlarmList>& control, std::unique_ptr<QWidget>& host);
  } ways[] = {
      {"deleted", [](std::unique_ptr<AlarmList>& c, std::unique_ptr<QWidget>&) { c.reset(); }},
      {"Destroy()",
       [](std::unique_ptr<AlarmList>& c, std::unique_ptr<QWidget>&) { c.release()->Destroy(); }},
      {"its host window destroyed",
       [](std::unique_ptr<AlarmList>& c, std::unique_ptr<QWidget>& host) {
         c.release();  // the window owns it
         host.reset();
       }},
  };
  control.reset();
  for (const Side& s : kSides)
    for (const char* text : {"12/29/2026 6:00 AM", "soon"})
      for (const auto& way : ways) {
        SCOPED_TRACE(std::string(s.name) + ", \"" + text + "\", " + way.name);
        auto host = std::make_unique<QWidget>();
        host->resize(1000, 600);
        std::unique_ptr<AlarmList> shown(platform::UserControl::create<AlarmList>(host.get()));
        AlarmListTimeRangeTest::setAutoRefresh(*shown, true);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        QLineEdit* typedInto = shown.get()->*s.box;
        typedInto->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(typedInto, QLatin1String(text));
        ASSERT_EQ(QApplication::focusWidget(), typedInto);
        boxes.clear();
        way.destroy(shown, host);
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.boxes().isEmpty());
      }
  EXPECT_EQ(library.logText(), QString()) << "nothing is logged";
}

}  // namespace
}  // namespace alarmlist_test

namespace alarmlist_test {
namespace {

TEST_F(TimeRange, ByNameTakesEveryKindOfDateTimeAndRefusesOthers) {
  struct Case {
    const char* name;
    QVariant value;
    qint32 error;  // 0: accepted, giving expected
    DateTime expected;
  };
  const DateTime eight = at(2026, 12, 27, 8);
  const Case cases[] = {
      {"date-time", QVariant::fromValue(at(2026, 12, 1, 6)), 0, at(2026, 12, 1, 6)},
      {"QDateTime", QDateTime(QDate(2026, 12, 2), QTime(7, 30)), 0, at(2026, 12, 2, 7, 30)},
      {"days", QVariant(46000.25), 0, DateTime(46000.25)},
      {"text", QVariant(QStringLiteral("12/3/2026 9:15:00 PM")), 0, at(2026, 12, 3, 21, 15)},
      {"no date text", QVariant(QStringLiteral("tomorrow")), 13, eight},
      {"boolean, a number of days as the host's own conversion reads it", QVariant(true), 0, DateTime(-1.0)},
      {"list", QVariant(QVariantList{1}), 13, eight},
      {"null", QVariant(), 94, eight},
  };
  for (const Side& s : kSides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + " " + c.name);
      (control.get()->*s.set)(eight);
      const qint32 error = testing_support::errorOf([&] { control->setProperty(s.name, c.value); });
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(value(s), c.expected);
    }
  }
}

}  // namespace
}  // namespace alarmlist_test
