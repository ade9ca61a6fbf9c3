// Message boxes centred over their owner window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "common/TestSupport.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/MessageBox.h"
#include "platform/Windows.h"

namespace {

namespace mb = platform::messagebox;
using modMsgBoxCenter::MsgBoxCenter;
using testing_support::MessageBoxRecorder;

TEST(MsgBoxCenter, ReturnsTheButtonChosen) {
  QWidget owner;
  const struct {
    const char* name;
    qint32 flags;
    qint32 answer;
  } cases[] = {
      {"Yes", 35, mb::IDYES}, {"No", 35, mb::IDNO}, {"Cancel", 35, mb::IDCANCEL},
      {"OK", 48, mb::IDOK},
  };
  for (const auto& c : cases) {
    MessageBoxRecorder recorder;
    recorder.answer(c.answer);
    EXPECT_EQ(MsgBoxCenter(&owner, QStringLiteral("Delete it?"), c.flags, QStringLiteral("Delete settings")),
              qint16(c.answer))
        << c.name;
    ASSERT_EQ(recorder.boxes().size(), 1);
    const MessageBoxRecorder::Box& box = recorder.boxes()[0];
    EXPECT_TRUE(box.hasOwner);
    EXPECT_TRUE(box.centred);
    EXPECT_EQ(box.flags, c.flags);
    EXPECT_EQ(box.text, QStringLiteral("Delete it?"));
    EXPECT_EQ(box.title, QStringLiteral("Delete settings"));
    EXPECT_EQ(modMsgBoxCenter::sMsgBoxTitle, QStringLiteral("Delete settings"));
  }
}

TEST(MsgBoxCenter, WithoutOwnerShowsAnOrdinaryBox) {
  MessageBoxRecorder recorder;
  recorder.answer(mb::IDNO);
  modMsgBoxCenter::sMsgBoxTitle = QStringLiteral("earlier");
  EXPECT_EQ(MsgBoxCenter(nullptr, QStringLiteral("text"), 35, QStringLiteral("Title")), mb::IDNO);
  ASSERT_EQ(recorder.boxes().size(), 1);
  EXPECT_FALSE(recorder.boxes()[0].hasOwner);
  EXPECT_FALSE(recorder.boxes()[0].centred);
  EXPECT_EQ(modMsgBoxCenter::sMsgBoxTitle, QStringLiteral("earlier"));  // no timer, no title
}

// --- shown for real ----------------------------------------------------------------------------

void pumpUntil(const std::function<bool()>& done, int maxMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < maxMilliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool hasActiveTimer(QObject* owner) {
  if (!owner) return false;
  for (QTimer* timer : owner->findChildren<QTimer*>())
    if (timer->isActive()) return true;
  return false;
}

// Shows each box for real on the offscreen screen, where the system places it (over its owner,
// kept on the screen), lets its zero-delay timer run, records where the box ends up, and answers
// OK. The box is never moved here: what the callback sees is the system's own placement.
class ShowingHook {
 public:
  struct Seen {
    QString title;
    QRect system;  // frame as the system placed it
    QRect final;   // frame after the tick
    bool topmost;
  };

  ShowingHook() : previous_(mb::setHook([this](mb::Request& r) { return show(r); })) {}
  ~ShowingHook() { mb::setHook(previous_); }

  std::function<void()> whileOpen;  // runs once, while the next box is open, after its tick
  QList<Seen> seen;

 private:
  qint32 show(mb::Request& request) {
    QMessageBox* box = request.box;
    box->show();
    QCoreApplication::sendPostedEvents();  // the box's own layout, but no timer yet
    const QRect system = box->frameGeometry();
    pumpUntil([&] { return !hasActiveTimer(request.owner); }, 1000);
    QCoreApplication::processEvents();
    if (whileOpen) {
      const std::function<void()> nested = std::move(whileOpen);
      whileOpen = nullptr;
      nested();
    }
    seen.append({request.title, system, box->frameGeometry(),
                 box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
    box->hide();
    return mb::IDOK;
  }

  mb::Hook previous_;
};

// A whole pixel from twice its value, an exact half to the even neighbour.
int halfToEven(int twice) {
  if (twice % 2 == 0) return twice / 2;
  const int below = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);  // the half rounded down
  return below % 2 == 0 ? below : below + 1;
}

// The offscreen platform keeps a window's client area from starting left of (or above) the
// screen's edge by more than its frame: a frame placed at a negative coordinate lands
// frameMargin further in. Real window systems place it as asked.
int placed(int coordinate, int frameMargin) { return coordinate < 0 ? coordinate + frameMargin : coordinate; }

// Where the box must stand: centred over the owner's frame, each axis kept at the system's
// place where the centre would pass twice the system's coordinate or the box would pass the
// work area's right (bottom) edge.
QPoint expectedPlace(const QRect& owner, const QRect& box, const QRect& system, bool* half = nullptr) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const int twiceX = 2 * owner.x() + owner.width() - box.width();
  const int twiceY = 2 * owner.y() + owner.height() - box.height();
  if (half) *half = twiceX % 2 != 0 || twiceY % 2 != 0;
  int x = halfToEven(twiceX);
  int y = halfToEven(twiceY);
  if (x > 2 * system.x() || x + box.width() > work.x() + work.width()) x = system.x();
  if (y > 2 * system.y() || y + box.height() > work.y() + work.height()) y = system.y();
  return {x, y};
}

TEST(HalfToEven, TestHelper) {
  const int cases[][2] = {{5, 2}, {7, 4}, {3, 2}, {1, 0}, {-1, 0}, {-3, -2}, {-5, -2}, {-7, -4}, {8, 4}, {-8, -4}};
  for (const auto& c : cases) EXPECT_EQ(halfToEven(c[0]), c[1]) << c[0];
}

TEST(MsgBoxCenter, StandsCentredOverItsOwnerWithinTheLimits) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const struct {
    const char* name;
    QRect owner;   // client geometry
    bool xKept, yKept;
  } cases[] = {
      {"owner larger than the box", QRect(100, 100, 400, 300), false, false},
      {"odd width", QRect(101, 100, 401, 301), false, false},
      {"even width", QRect(101, 100, 402, 302), false, false},
      {"near the right edge", QRect(screen.width() - 100, 100, 100, 300), true, false},
      {"near the bottom edge", QRect(100, screen.height() - 40, 400, 40), false, true},
      {"at the bottom right corner", QRect(screen.width() - 60, screen.height() - 30, 60, 30),
       true, true},
      {"right edge, partly off the screen", QRect(screen.width() - 30, 200, 200, 300), true,
       false},
      {"narrow near the left and top edges", QRect(0, 0, 40, 30), false, false},
  };
  bool halfSeen = false;
  for (const auto& c : cases) {
    QWidget owner;
    owner.setGeometry(c.owner);
    owner.show();
    pumpUntil([] { return false; }, 20);
    const int frameMargin = owner.geometry().x() - owner.frameGeometry().x();

    ShowingHook hook;
    EXPECT_EQ(MsgBoxCenter(&owner, QStringLiteral("Settings file not found."), 48, QStringLiteral("Load settings")),
              mb::IDOK);
    ASSERT_EQ(hook.seen.size(), 1) << c.name;
    const ShowingHook::Seen& seen = hook.seen[0];
    bool half = false;
    const QPoint expected = expectedPlace(owner.frameGeometry(), seen.final, seen.system, &half);
    halfSeen = halfSeen || half;
    EXPECT_EQ(seen.final.x(), placed(expected.x(), frameMargin)) << c.name;
    EXPECT_EQ(seen.final.y(), placed(expected.y(), frameMargin)) << c.name;
    // An axis is kept where the centred place differs from the one the box got.
    const QRect frame = owner.frameGeometry();
    const int centredX = halfToEven(2 * frame.x() + frame.width() - seen.final.width());
    const int centredY = halfToEven(2 * frame.y() + frame.height() - seen.final.height());
    EXPECT_EQ(expected.x() != centredX, c.xKept) << c.name;
    EXPECT_EQ(expected.y() != centredY, c.yKept) << c.name;
    EXPECT_EQ(seen.final.size(), seen.system.size()) << c.name;
    EXPECT_TRUE(seen.topmost) << c.name;
    if (c.xKept || c.yKept) {
      // At the edge the box stays on the screen, as far as the system keeps it there (its
      // area inside the frame).
      EXPECT_TRUE(screen.contains(seen.final.adjusted(frameMargin, frameMargin, -frameMargin,
                                                      -frameMargin)))
          << c.name;
    }
    if (c.owner.x() == 0) {
      EXPECT_LT(seen.final.x(), 0) << c.name << ": no lower limit";
      EXPECT_LT(seen.final.y(), 0) << c.name << ": no lower limit";
    }
  }
  EXPECT_TRUE(halfSeen) << "no case had a half pixel to round";
}

TEST(MsgBoxCenter, TwoBoxesOpenAtOnceStandOverTheirOwnOwners) {
  QWidget first;
  first.setGeometry(50, 60, 400, 300);
  first.show();
  QWidget second;
  second.setGeometry(300, 350, 420, 320);
  second.show();
  pumpUntil([] { return false; }, 20);

  ShowingHook hook;
  hook.whileOpen = [&] {
    MsgBoxCenter(&second, QStringLiteral("Second"), 64, QStringLiteral("Refresh Data"));
  };
  MsgBoxCenter(&first, QStringLiteral("First"), 48, QStringLiteral("Save settings"));
  ASSERT_EQ(hook.seen.size(), 2);
  for (const ShowingHook::Seen& seen : hook.seen) {
    const QRect owner = seen.title == QStringLiteral("Save settings") ? first.frameGeometry()
                                                                       : second.frameGeometry();
    EXPECT_EQ(seen.final.topLeft(), expectedPlace(owner, seen.final, seen.system)) << seen.title.toStdString();
  }
}

// --- the timer callback alone ------------------------------------------------------------------

void noTick(QWidget*, quint32, quint32, quint32) {}

class Callback : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.setProperty("windowClass", QStringLiteral("#32770"));
    box_.setWindowTitle(QStringLiteral("View Alarm List"));
    box_.setGeometry(300, 300, 150, 80);
    box_.show();
    owner_.setGeometry(10, 10, 400, 300);
    owner_.show();
    pumpUntil([] { return false; }, 20);
    start_ = box_.frameGeometry();
  }
  QWidget box_;
  QWidget owner_;
  QRect start_;
};

TEST_F(Callback, StopsItsTimerAndLeavesTheBoxWhenNoneHasTheTitle) {
  platform::windows::SetTimer(&owner_, 0, 100000, &noTick);
  modMsgBoxCenter::sMsgBoxTitle = QStringLiteral("Get Alarm List");
  modMsgBoxCenter::NewTimerProc(&owner_, platform::windows::WM_TIMER, 0, 0);
  EXPECT_FALSE(platform::windows::KillTimer(&owner_, 0));  // stopped already
  EXPECT_EQ(box_.frameGeometry(), start_);
}

TEST_F(Callback, FindsTheBoxByClassAndExactTitle) {
  modMsgBoxCenter::sMsgBoxTitle = QStringLiteral("View Alarm List");
  modMsgBoxCenter::NewTimerProc(&owner_, platform::windows::WM_TIMER, 0, 0);
  const QPoint expected = expectedPlace(owner_.frameGeometry(), start_, start_);
  EXPECT_EQ(box_.frameGeometry().topLeft(), expected);
  EXPECT_TRUE(box_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Callback, WithoutOwnerTheBoxKeepsItsPlace) {
  modMsgBoxCenter::sMsgBoxTitle = QStringLiteral("View Alarm List");
  EXPECT_NO_THROW(modMsgBoxCenter::NewTimerProc(nullptr, platform::windows::WM_TIMER, 0, 0));
  EXPECT_EQ(box_.frameGeometry(), start_);
}

}  // namespace
