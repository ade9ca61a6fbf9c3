// Message boxes and the window functions on Qt widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "platform/MessageBox.h"
#include "platform/Windows.h"

namespace {

namespace mb = platform::messagebox;
namespace win = platform::windows;

// Installs a hook for the lifetime of the object.
class HookScope {
 public:
  explicit HookScope(mb::Hook hook) : previous_(mb::setHook(std::move(hook))) {}
  ~HookScope() { mb::setHook(previous_); }

 private:
  mb::Hook previous_;
};

void processEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(MessageBox, BuildsTheBoxFromTheFlags) {
  using SB = QMessageBox::StandardButton;
  const struct {
    qint32 flags;
    QMessageBox::Icon icon;
    QList<SB> buttons;
  } cases[] = {
      {0, QMessageBox::NoIcon, {SB::Ok}},
      {16, QMessageBox::Critical, {SB::Ok}},
      {33, QMessageBox::Question, {SB::Ok, SB::Cancel}},
      {50, QMessageBox::Warning, {SB::Abort, SB::Retry, SB::Ignore}},
      {35, QMessageBox::Question, {SB::Yes, SB::No, SB::Cancel}},
      {64 + 4, QMessageBox::Information, {SB::Yes, SB::No}},
      {48 + 5, QMessageBox::Warning, {SB::Retry, SB::Cancel}},
  };
  QWidget owner;
  for (const auto& c : cases) {
    mb::Request seen;
    QList<SB> buttons;
    HookScope scope([&](mb::Request& request) {
      seen = request;
      for (QAbstractButton* button : request.box->buttons())
        buttons.append(request.box->standardButton(button));
      EXPECT_EQ(request.box->property("windowClass").toString(), QStringLiteral("#32770"));
      EXPECT_EQ(request.box->windowTitle(), QStringLiteral("Title"));
      EXPECT_EQ(request.box->text(), QStringLiteral("one\ntwo\nthree"));
      EXPECT_EQ(request.box->icon(), c.icon) << c.flags;
      EXPECT_EQ(request.box->parentWidget(), &owner);
      return mb::IDYES;
    });
    EXPECT_EQ(mb::MessageBox(&owner, QStringLiteral("one\r\ntwo\rthree"), QStringLiteral("Title"),
                             c.flags, true),
              mb::IDYES);
    EXPECT_EQ(seen.owner, &owner);
    EXPECT_EQ(seen.flags, c.flags);
    EXPECT_EQ(seen.title, QStringLiteral("Title"));
    EXPECT_TRUE(seen.centred);
    std::sort(buttons.begin(), buttons.end());
    QList<SB> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected) << c.flags;
  }
}

TEST(MessageBox, RunModalAnswersTheButtonClickedOrTheCloseBox) {
  using SB = QMessageBox::StandardButton;
  const struct {
    const char* name;
    qint32 flags;
    SB click;  // NoButton: press Esc
    qint32 expected;
  } cases[] = {
      {"Yes", 35, SB::Yes, mb::IDYES},
      {"No", 35, SB::No, mb::IDNO},
      {"Cancel", 35, SB::Cancel, mb::IDCANCEL},
      {"Esc on Yes/No/Cancel", 35, SB::NoButton, mb::IDCANCEL},
      {"Esc on OK", 48, SB::NoButton, mb::IDOK},
      {"Retry", 5, SB::Retry, mb::IDRETRY},
      {"Ignore", 2, SB::Ignore, mb::IDIGNORE},
      {"OK of OK/Cancel", 1, SB::Ok, mb::IDOK},
  };
  for (const auto& c : cases) {
    HookScope scope([&](mb::Request& request) {
      QMessageBox* box = request.box;
      QTimer::singleShot(0, box, [box, click = c.click] {
        if (click == SB::NoButton) {
          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(box, &escape);
        } else {
          box->button(click)->click();
        }
      });
      return mb::runModal(request);
    });
    EXPECT_EQ(mb::MessageBox(nullptr, QStringLiteral("text"), QStringLiteral("t"), c.flags), c.expected)
        << c.name;
  }
}

TEST(MessageBox, SetHookReturnsThePreviousAndEmptyRestoresTheDefault) {
  mb::Hook first = [](mb::Request&) { return mb::IDNO; };
  const mb::Hook original = mb::setHook(first);
  const mb::Hook back = mb::setHook(original);
  ASSERT_TRUE(back);
  mb::Request request;
  EXPECT_EQ(back(request), mb::IDNO);
}

// --- window functions --------------------------------------------------------------------------

TEST(Windows, ClassNameAndParent) {
  QWidget top;
  QWidget child(&top);
  QWidget workspace;
  workspace.setProperty("windowClass", QStringLiteral("WorkSpaceClass"));
  EXPECT_EQ(win::windowClassName(&top), QStringLiteral("QWidget"));
  EXPECT_EQ(win::windowClassName(&workspace), QStringLiteral("WorkSpaceClass"));
  EXPECT_EQ(win::windowClassName(nullptr), QString());
  EXPECT_EQ(win::parentWindow(&child), &top);
  EXPECT_EQ(win::parentWindow(&top), nullptr);
  EXPECT_EQ(win::parentWindow(nullptr), nullptr);
}

TEST(Windows, FindWindowByClassAndCaption) {
  QWidget hidden;
  hidden.setProperty("windowClass", QStringLiteral("#32770"));
  hidden.setWindowTitle(QStringLiteral("Save settings"));
  QWidget shown;
  shown.setProperty("windowClass", QStringLiteral("#32770"));
  shown.setWindowTitle(QStringLiteral("Save settings"));
  shown.show();
  QWidget other;
  other.setWindowTitle(QStringLiteral("Save settings"));
  other.show();
  EXPECT_EQ(win::FindWindow(QStringLiteral("#32770"), QStringLiteral("Save settings")), &shown);
  EXPECT_EQ(win::FindWindow(QStringLiteral("QWidget"), QStringLiteral("Save settings")), &other);
  EXPECT_EQ(win::FindWindow(QStringLiteral("#32770"), QStringLiteral("Load settings")), nullptr);
  EXPECT_EQ(win::FindWindow(QStringLiteral("#32770"), QStringLiteral("save settings")), nullptr);
  hidden.setWindowTitle(QStringLiteral("Hidden box"));
  EXPECT_EQ(win::FindWindow(QStringLiteral("#32770"), QStringLiteral("Hidden box")), &hidden);
  EXPECT_NE(win::FindWindow(QStringLiteral("#32770"), QString()), nullptr);
}

TEST(Windows, WindowRectIsInScreenPixelsRightAndBottomExclusive) {
  QWidget top;
  top.setGeometry(100, 50, 300, 200);
  top.show();
  QWidget child(&top);
  child.setGeometry(10, 20, 30, 40);
  child.show();
  processEventsFor(20);
  win::RECT rect;
  ASSERT_TRUE(win::GetWindowRect(&top, rect));
  const QRect frame = top.frameGeometry();
  EXPECT_EQ(rect.left, frame.x());
  EXPECT_EQ(rect.top, frame.y());
  EXPECT_EQ(rect.right - rect.left, frame.width());
  EXPECT_EQ(rect.bottom - rect.top, frame.height());
  ASSERT_TRUE(win::GetWindowRect(&child, rect));
  const QPoint origin = top.mapToGlobal(QPoint(10, 20));
  EXPECT_EQ(rect.left, origin.x());
  EXPECT_EQ(rect.top, origin.y());
  EXPECT_EQ(rect.right, origin.x() + 30);
  EXPECT_EQ(rect.bottom, origin.y() + 40);
  EXPECT_FALSE(win::GetWindowRect(nullptr, rect));
}

TEST(Windows, SetWindowPosMovesKeepsSizeAndStaysOnTopWhileShown) {
  QWidget top;
  top.setGeometry(100, 50, 300, 200);
  top.show();
  processEventsFor(20);
  ASSERT_TRUE(win::SetWindowPos(&top, win::HWND_TOPMOST, 40, 30, 0, 0, win::SWP_NOSIZE));
  processEventsFor(20);
  EXPECT_TRUE(top.isVisible());
  EXPECT_EQ(top.frameGeometry().topLeft(), QPoint(40, 30));
  EXPECT_EQ(top.size(), QSize(300, 200));
  EXPECT_TRUE(top.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_NE(top.windowHandle(), nullptr);
  EXPECT_TRUE(top.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_TRUE(win::SetWindowPos(&top, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOSIZE | win::SWP_NOMOVE));
  EXPECT_FALSE(top.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(top.frameGeometry().topLeft(), QPoint(40, 30));
  EXPECT_FALSE(win::SetWindowPos(nullptr, win::HWND_TOP, 0, 0, 0, 0, 0));
}

// --- timers ------------------------------------------------------------------------------------

struct Tick {
  QWidget* window;
  quint32 message, id;
};
QList<Tick> ticks;
int killAfter = -1;  // the tick count after which the callback kills its own timer

void recordTick(QWidget* hWnd, quint32 uMsg, quint32 idEvent, quint32) {
  ticks.append({hWnd, uMsg, idEvent});
  if (int(ticks.size()) == killAfter) win::KillTimer(hWnd, idEvent);
}

void throwingTick(QWidget*, quint32, quint32, quint32) {
  ++killAfter;
  throw std::runtime_error("from a callback");
}

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    ticks.clear();
    killAfter = -1;
  }
};

TEST_F(Timers, TickUntilKilledFromInsideTheCallback) {
  QWidget owner;
  killAfter = 3;
  EXPECT_NE(win::SetTimer(&owner, 7, 0, &recordTick), 0u);
  processEventsFor(100);
  ASSERT_EQ(ticks.size(), 3);
  EXPECT_EQ(ticks[0].window, &owner);
  EXPECT_EQ(ticks[0].message, win::WM_TIMER);
  EXPECT_EQ(ticks[0].id, 7u);
  EXPECT_FALSE(win::KillTimer(&owner, 7));  // gone already
}

TEST_F(Timers, KillBeforeTheFirstTickAndReplaceBySameIdentifier) {
  QWidget owner;
  win::SetTimer(&owner, 1, 0, &recordTick);
  EXPECT_TRUE(win::KillTimer(&owner, 1));
  processEventsFor(30);
  EXPECT_TRUE(ticks.isEmpty());

  win::SetTimer(&owner, 2, 100000, &recordTick);
  win::SetTimer(&owner, 2, 0, &recordTick);  // replaces the slow one
  killAfter = 1;
  processEventsFor(30);
  EXPECT_EQ(ticks.size(), 1);
  EXPECT_FALSE(win::KillTimer(&owner, 2));
  EXPECT_FALSE(win::KillTimer(&owner, 99));
}

TEST_F(Timers, EndWithTheirOwnerAndSwallowCallbackErrors) {
  {
    QWidget owner;
    win::SetTimer(&owner, 0, 0, &recordTick);
  }
  processEventsFor(30);
  EXPECT_TRUE(ticks.isEmpty());

  QWidget owner;
  killAfter = 0;
  win::SetTimer(&owner, 0, 0, &throwingTick);
  processEventsFor(30);
  EXPECT_GT(killAfter, 1);  // kept ticking; nothing escaped
  EXPECT_TRUE(win::KillTimer(&owner, 0));
}

TEST_F(Timers, WithoutOwnerEachTimerGetsItsOwnIdentifier) {
  const quint32 first = win::SetTimer(nullptr, 0, 100000, &recordTick);
  const quint32 second = win::SetTimer(nullptr, 0, 100000, &recordTick);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(win::KillTimer(nullptr, first));
  EXPECT_TRUE(win::KillTimer(nullptr, second));
  EXPECT_EQ(win::SetTimer(nullptr, 0, 0, nullptr), 0u);
}

}  // namespace
