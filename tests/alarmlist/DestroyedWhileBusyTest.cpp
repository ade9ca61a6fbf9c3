// A host closes the display while the control is busy: it deletes the control (at once, later, or
// with its host window) while one of the control's windows is open, or in its slot of NewData.
// The windows are real and modal, driven from timers inside their own loops. Whatever the window
// and the way, nothing crashes, the window closes with the control, and nothing more of the
// control opens or runs.
#include <QApplication>
#include <QComboBox>
#include <QJSEngine>
#include <QJSValue>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "GridOnScreen.h"
#include "database/CAlarmDatabase.h"
#include "listcontrols/VEZSafeCombo.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/grid/FlexGrid.h"
#include "settings/SettingsFixtures.h"

namespace alarmlist_test {
namespace {

namespace messagebox = platform::messagebox;

class DestroyedWhileBusy : public GridOnScreen {
 protected:
  DestroyedWhileBusy() {
    // The boxes are real: shown modally, as the operator sees them.
    previousHook_ = messagebox::setHook([this](messagebox::Request& request) {
      shownBoxes << request.text;
      return messagebox::runModal(request);
    });
  }
  ~DestroyedWhileBusy() override {
    messagebox::setHook(previousHook_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A control of its own on a shown top window of its own, on the suite's archive, showing the
  // alarm list with automatic refresh on.
  void placeAnew() {
    control.reset();
    host = std::make_unique<QWidget>();
    host->resize(1000, 560);
    control.reset(platform::UserControl::create<AlarmList>(host.get()));
    QObject::connect(control.get(), &AlarmList::NewData, [this] { ++newData; });
    control->setConnectionString(archive->connectionString());
    CAlarmDatabase& db = *control->alarmDatabase();
    db.setStartTimeClient(DateTime::fromFields(2026, 12, 17, 6, 0, 0));
    db.setEndTimeClient(DateTime::fromFields(2026, 12, 19, 0, 0, 0));
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    show(AEView_AlarmList, true);
    shownBoxes.clear();
  }

  std::unique_ptr<QWidget> host;
  QStringList shownBoxes;  // every box shown, in order

 private:
  messagebox::Hook previousHook_;
};

// The ways a host closes the display.
struct Way {
  const char* name;
  void (*close)(std::unique_ptr<AlarmList>& control, std::unique_ptr<QWidget>& host);
};
const Way kWays[] = {
    {"deleted", [](std::unique_ptr<AlarmList>& c, std::unique_ptr<QWidget>&) { c.reset(); }},
    {"deleteLater",
     [](std::unique_ptr<AlarmList>& c, std::unique_ptr<QWidget>&) { c.release()->deleteLater(); }},
    {"its host window deleted",
     [](std::unique_ptr<AlarmList>& c, std::unique_ptr<QWidget>& h) {
       c.release();  // the window owns it
       h.reset();
     }},
};

// The control's window open now: a modal window or a popup menu.
QWidget* openWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activePopupWidget();
}

TEST_F(DestroyedWhileBusy, AWindowOfTheControlClosesWithItAndNothingMoreRuns) {
  struct Window {
    const char* name;
    std::function<void()> open;  // opens the window as the operator does
  };
  const auto press = [this](auto member) {
    return [this, member] { QTest::mouseClick(this->control.get()->*member, Qt::LeftButton); };
  };
  const auto rightPress = [this](qint32 row, const char* columnName,
                                 qint32 view = AEView_AlarmList) {
    return [this, row, columnName, view] {
      if (view != AEView_AlarmList) show(view, true);
      const qint32 col = columnName ? this->column(QString::fromLatin1(columnName)) : 0;
      const auto [target, at] = this->where(row, col);
      QTest::mouseClick(target, Qt::RightButton, {}, at);
    };
  };
  const auto enterInSettingsList = [this](const char* name) {
    return [this, name] {
      auto* list = this->control->cboFileName->findChild<QComboBox*>();
      ASSERT_NE(list, nullptr);
      list->setFocus(Qt::MouseFocusReason);
      list->setEditText(QString::fromLatin1(name));
      QTest::keyClick(list, Qt::Key_Return);
    };
  };
  const Window windows[] = {
      {"the Start Time calendar", press(&AlarmList::cmdStartTime)},
      {"the End Time calendar", press(&AlarmList::cmdEndTime)},
      {"the \"Invalid time entered!\" box",
       [this] {
         this->control->txtStartTime->setFocus(Qt::MouseFocusReason);
         this->control->txtStartTime->selectAll();
         QTest::keyClicks(this->control->txtStartTime, QStringLiteral("soon"));
         QTest::keyClick(this->control->txtStartTime, Qt::Key_Return);
       }},
      {"the file-name picker of Save Settings",
       [this] {
         this->control->setFileName(QString());
         QTest::mouseClick(this->control->cmdSave, Qt::LeftButton);
       }},
      {"the filter dialog", press(&AlarmList::cmdFilter)},
      {"the sort-order dialog", press(&AlarmList::cmdSortOrder)},
      {"the column chooser", press(&AlarmList::cmdSelectColumns)},
      {"a cell's popup menu", rightPress(2, "Tag")},
      {"a header's popup menu", rightPress(0, "Tag")},
      {"a statistics row selector's popup menu", rightPress(2, nullptr, AEView_AlarmStatistics)},
      {"a selection's popup menu",
       [this] {
         platform::FlexGrid& grid = this->grid();
         grid.setRow(2);
         grid.setCol(1);
         grid.setRowSel(3);
         grid.setColSel(2);
         const auto [target, at] = where(2, 1);
         QTest::mouseClick(target, Qt::RightButton, {}, at);
       }},
      {"the \"not found\" box of the settings list", enterInSettingsList("Missing")},
  };
  for (const Window& window : windows) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(window.name) + ", " + way.name);
      placeAnew();
      const QString logBefore = library.logText();
      QPointer<QWidget> opened;        // the window the operator opened
      QStringList openedAfter;         // windows that opened once the control was gone
      bool closedWithControl = false;  // the window was gone or hidden once the host closed
      bool destroyed = false;
      QTimer driver;
      driver.setInterval(0);
      QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* now = openWindow();
        if (!destroyed) {
          if (!now) return;
          opened = now;
          destroyed = true;
          const qsizetype boxesBefore = shownBoxes.size();
          way.close(control, host);
          // deleteLater goes at the next pass of this window's own loop.
          QTimer::singleShot(20, [&, boxesBefore] {
            closedWithControl = opened.isNull() || !opened->isVisible();
            if (opened && opened->isVisible()) opened->close();  // never hangs
            EXPECT_EQ(shownBoxes.size(), boxesBefore) << "a box after the destruction";
          });
          return;
        }
        if (now && now != opened) {
          openedAfter << now->metaObject()->className();
          now->close();
        }
      });
      driver.start();
      window.open();
      // The loops have returned; what is queued runs, and later deletions happen.
      QTest::qWait(40);
      driver.stop();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(destroyed) << "the window did not open";
      EXPECT_TRUE(closedWithControl);
      EXPECT_EQ(openedAfter, QStringList());
      EXPECT_EQ(library.logText(), logBefore) << "nothing is logged";
      control.reset();
      host.reset();
    }
  }
}

// The host closes the display in its slot of NewData, after a refresh that a handler or a caller
// started: the handler stops there, nothing more of the control runs, and a caller's call returns.
TEST_F(DestroyedWhileBusy, AHostThatClosesTheDisplayOnNewDataStopsTheHandlerThere) {
  struct Start {
    const char* name;
    std::function<void()> refresh;
  };
  QJSEngine engine;
  const Start starts[] = {
      {"the Refresh Data button",
       [this] { QTest::mouseClick(this->control->cmdRefreshNow, Qt::LeftButton); }},
      {"the Back button", [this] { QTest::mouseClick(this->control->cmdBack, Qt::LeftButton); }},
      {"the history of a cell from its menu",
       [this] { this->pick(2, this->column("Tag"), "mnuShowHistory"); }},
      {"a view set by a C++ host, with automatic refresh",
       [this] { this->control->setProperty("View", 2); }},
      {"RefreshData called by a C++ host", [this] { this->control->RefreshData(); }},
      {"RefreshData called by a script",
       [this, &engine] {
         settings_test::exposeToScript(engine, {{"AL", this->control.get()}});
         EXPECT_EQ(engine.evaluate("AL.RefreshData(); 'after'").toString(), "after");
         EXPECT_EQ(engine.evaluate("1 + 1").toInt(), 2);
       }},
      {"the first refresh, at the timer's tick",
       [this] {
         AlarmListInternals::armFirstRefresh(*this->control);
         AlarmListInternals::tick(*this->control);
       }},
  };
  for (const Start& start : starts) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(start.name) + ", " + way.name);
      placeAnew();
      control->RefreshData();  // two refreshes: Back has a state to go to
      const QString logBefore = library.logText();
      QPointer<AlarmList> watched = control.get();
      int closed = 0;
      QObject::connect(control.get(), &AlarmList::NewData, [&] {
        if (closed++ == 0) way.close(control, host);
      });
      start.refresh();
      QTest::qWait(10);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(closed, 1);
      EXPECT_TRUE(watched.isNull());
      EXPECT_EQ(shownBoxes, QStringList());
      EXPECT_EQ(library.logText(), logBefore) << "nothing is logged";
      host.reset();
    }
  }
}

}  // namespace
}  // namespace alarmlist_test
