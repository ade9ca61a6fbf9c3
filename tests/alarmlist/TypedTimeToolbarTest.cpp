// A time typed into a box and not yet applied, then a toolbar button clicked with the mouse: the
// click takes the focus first, so the box is left and its text applied (or refused) before the
// button acts, on a generated archive.
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "SettingsFolderFixture.h"
#include "alarmlist/frmTimeSelect.h"
#include "common/ModalDriver.h"
#include "database/CBackMem.h"
#include "platform/Locale.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

const DateTime kShownStart = DateTime::fromFields(2026, 12, 17, 6, 0, 0);
const DateTime kTypedStart = DateTime::fromFields(2026, 12, 18, 9, 30, 0);

class TypedTimeThenButton : public SettingsFolderTest {
 protected:
  TypedTimeThenButton() {
    top.resize(1000, 600);
    control->resize(1000, 600);
    top.show();
    top.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    control->setStartTime(kShownStart);
    control->RefreshData();
    newData = 0;
  }
  // The operator replaces the start box's text by typing and does not press Enter.
  void typeStart(const QString& text) { typeInto(control->txtStartTime, text); }
  void typeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    ASSERT_EQ(QApplication::focusWidget(), box);
  }
  QString typedText() const { return platform::locale::generalDateText(kTypedStart); }
};

TEST_F(TypedTimeThenButton, RefreshDataShowsTheTypedRange) {
  for (bool autoRefresh : {false, true}) {
    SCOPED_TRACE(autoRefresh ? "AutoRefresh on" : "AutoRefresh off");
    control->setAutoRefresh(autoRefresh);
    control->setStartTime(kShownStart);
    newData = 0;
    const qsizetype entries = control->backMem().size();
    typeStart(typedText());
    QTest::mouseClick(control->cmdRefreshNow, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(control->StartTime(), kTypedStart);
    EXPECT_EQ(control->txtStartTime->text(), typedText());
    // With AutoRefresh on leaving the box refreshes too; no refresh showed the old range.
    EXPECT_EQ(newData, autoRefresh ? 2 : 1);
    ASSERT_GT(control->backMem().size(), entries);
    for (qsizetype i = entries; i < control->backMem().size(); ++i)
      EXPECT_EQ(control->backMem()[i]->StartTime, kTypedStart) << "Back entry " << i;
    EXPECT_EQ(QApplication::focusWidget(), control->grdAlarmList);
  }
}

TEST_F(TypedTimeThenButton, SaveSettingsStoresTheTypedStart) {
  control->setFileName(QStringLiteral("Night"));
  typeStart(typedText());
  QTest::mouseClick(control->cmdSave, Qt::LeftButton);
  ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes()[0].text.toStdString();
  QFile file(settingsFile(QStringLiteral("Night.xml")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(&file));
  EXPECT_EQ(document.documentElement().firstChildElement(QStringLiteral("StartTime")).text(),
            typedText());
}

// A refused text keeps the focus in its box: the button does not act on the old range.
TEST_F(TypedTimeThenButton, ARefusedTimeKeepsTheFocusAndTheButtonDoesNotAct) {
  control->setFileName(QStringLiteral("Night"));  // Save would not ask for a name
  for (QToolButton* button : {control->cmdRefreshNow, control->cmdCopy, control->cmdSave}) {
    SCOPED_TRACE(button->objectName().toStdString());
    boxes.clear();
    typeStart(QStringLiteral("soon"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Invalid time entered!"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Start Time"));
    EXPECT_EQ(QApplication::focusWidget(), control->txtStartTime);
    EXPECT_EQ(control->txtStartTime->text(), QStringLiteral("soon"));
    EXPECT_EQ(control->StartTime(), kShownStart);
    EXPECT_EQ(newData, 0);
  }
  EXPECT_FALSE(QFile::exists(folder())) << "nothing was saved";
}

// The "..." buttons too: a refused text keeps the focus in its box and no calendar opens; an
// accepted one is applied before the calendar opens on it.
TEST_F(TypedTimeThenButton, TheCalendarButtonsOpenOnlyOnceTheTypedTimeIsTaken) {
  struct Case {
    const char* name;
    QLineEdit* AlarmList::*typedBox;
    QPushButton* AlarmList::*button;
    const char* title;
    DateTime (AlarmList::*value)() const;  // the time the box stands for
    DateTime typed;                        // a time the box takes
  };
  const DateTime typedEnd = DateTime::fromFields(2026, 12, 18, 22, 15, 0);
  const Case cases[] = {
      {"start box, its own button", &AlarmList::txtStartTime, &AlarmList::cmdStartTime,
       "Start Time", &AlarmList::StartTime, kTypedStart},
      {"start box, the end's button", &AlarmList::txtStartTime, &AlarmList::cmdEndTime,
       "Start Time", &AlarmList::StartTime, kTypedStart.addDays(-0.25)},
      {"end box, the start's button", &AlarmList::txtEndTime, &AlarmList::cmdStartTime, "End Time",
       &AlarmList::EndTime, typedEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* box = control.get()->*c.typedBox;
    const DateTime before = (control.get()->*c.value)();
    QStringList calendars;  // the calendar's time box each time one opened
    const auto watchCalendars = [&] {
      testing_support::ModalDriver* driver = new testing_support::ModalDriver([&](QWidget* modal) {
        if (auto* calendar = qobject_cast<frmTimeSelect*>(modal)) {
          calendars << calendar->txtDate->text() + u' ' + calendar->txtTime->text();
          calendar->cmdCancel->click();
        }
      });
      return std::unique_ptr<testing_support::ModalDriver>(driver);
    };

    // The window the calendar of the case before left.
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    boxes.clear();
    typeInto(box, QStringLiteral("soon"));
    {
      const auto driver = watchCalendars();
      QTest::mouseClick(control.get()->*c.button, Qt::LeftButton);
      QTest::qWait(20);
    }
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Invalid time entered!"));
    EXPECT_EQ(boxes.boxes()[0].title, QString::fromLatin1(c.title));
    EXPECT_EQ(calendars, QStringList()) << "no calendar after a refused time";
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ((control.get()->*c.value)(), before);
    EXPECT_EQ(newData, 0);

    // Corrected, the same click applies the text and then opens the calendar.
    boxes.clear();
    typeInto(box, platform::locale::generalDateText(c.typed));
    {
      const auto driver = watchCalendars();
      QTest::mouseClick(control.get()->*c.button, Qt::LeftButton);
      QTest::qWait(20);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(calendars.size(), 1);
    EXPECT_EQ((control.get()->*c.value)(), c.typed);
  }
}

}  // namespace
}  // namespace alarmlist_test
