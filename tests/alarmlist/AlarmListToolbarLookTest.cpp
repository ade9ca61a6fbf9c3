// The toolbar as an operator sees it at 96 DPI: every caption whole in its label or button, the
// longest times of the en_US and de_DE locales whole in the time boxes, the view names whole in
// the view list, and every control inside its toolbar row; checked on geometry and font metrics,
// and on the pixels of the control grabbed to a PNG file.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include "AlarmListFixture.h"
#include "listcontrols/VEZSafeCombo.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/stdcontrols/StdComboBox.h"

namespace alarmlist_test {
namespace {

// The rectangle in which a line edit draws its text (its frame and text margins removed).
QRect textRect(const QLineEdit* box) {
  QStyleOptionFrame frame;
  frame.initFrom(box);
  frame.rect = box->rect();
  frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  constexpr int kHorizontalMargin = 2;  // QLineEdit's own margin beside the text
  return box->style()
      ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
      .marginsRemoved(box->textMargins())
      .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

QRect textRect(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.rect = button->rect();
  option.text = button->text();
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect textRect(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.rect = combo->rect();
  option.editable = combo->isEditable();
  option.frame = true;
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                        QStyle::SC_ComboBoxEditField, combo);
}

// The part of a widget's contents that no sibling above it covers (a label may reach under the
// box beside it), in the widget's coordinates.
QRect uncoveredContents(const QWidget* widget) {
  QRegion region(QRect(widget->mapToParent(widget->contentsRect().topLeft()),
                       widget->contentsRect().size()));
  const QObjectList& siblings = widget->parentWidget()->children();
  for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i)
    if (auto* above = qobject_cast<const QWidget*>(siblings[i]); above && above->isVisible())
      region -= above->geometry();
  const QRect shown = region.boundingRect();
  return QRect(widget->mapFromParent(shown.topLeft()), shown.size());
}

// The columns of an image area that hold pixels much darker than the area's background (its
// top-left pixel): the horizontal extent of the text drawn there.
std::pair<int, int> inkColumns(const QImage& image, const QRect& area) {
  const int background = qGray(image.pixel(area.topLeft()));
  int first = -1, last = -1;
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (background - qGray(image.pixel(x, y)) > 96) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

class AlarmListToolbarLook : public AlarmListTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(control->logicalDpiX(), 96);
    ASSERT_EQ(control->logicalDpiY(), 96);
    top.resize(control->size());
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  }

  // The longest general dates of a locale's clock: two-digit fields everywhere, and the
  // afternoon where the locale writes PM.
  static QStringList longestTimes() {
    return {platform::locale::generalDateText(DateTime::fromFields(2026, 12, 27, 23, 59, 54)),
            platform::locale::generalDateText(DateTime::fromFields(2026, 10, 28, 22, 58, 58))};
  }
};

TEST_F(AlarmListToolbarLook, TheToolbarKeepsAFontOfItsOwn) {
  const QFontInfo info(control->fraToolbar->font());
  EXPECT_EQ(info.family().toStdString(), "Liberation Sans");  // installed by tools/setup
  EXPECT_EQ(info.pixelSize(), 11);
  for (QWidget* child : control->fraToolbar->findChildren<QWidget*>()) {
    SCOPED_TRACE(child->objectName().toStdString());
    EXPECT_EQ(child->font(), control->fraToolbar->font());
  }
}

TEST_F(AlarmListToolbarLook, CaptionsAndTimesFitTheirBoxes) {
  AlarmList& c = *control;
  for (const QLabel* label : {c.Label1, c.Label2}) {
    SCOPED_TRACE(label->text().toStdString());
    const QFontMetrics metrics = label->fontMetrics();
    EXPECT_LE(metrics.horizontalAdvance(label->text()), uncoveredContents(label).width());
    EXPECT_LE(metrics.height(), uncoveredContents(label).height());
  }
  for (const QPushButton* button : {c.cmdStartTime, c.cmdEndTime}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), textRect(button).width());
  }
  for (const char* localeName : {"en_US", "de_DE"}) {
    platform::locale::setCurrent(QLocale(QString::fromLatin1(localeName)));
    for (const QString& time : longestTimes()) {
      for (const QLineEdit* box : {c.txtStartTime, c.txtEndTime}) {
        SCOPED_TRACE(testing::Message() << box->objectName().toStdString() << " "
                                        << time.toStdString());
        const QFontMetrics metrics = box->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(time), textRect(box).width());
        EXPECT_LE(metrics.height(), textRect(box).height());
      }
    }
  }
  const QComboBox* views = c.cboView->standardCombo();
  for (qint16 i = 0; i < c.cboView->ListCount(); ++i) {
    SCOPED_TRACE(c.cboView->List(i).toStdString());
    EXPECT_LE(views->fontMetrics().horizontalAdvance(c.cboView->List(i)), textRect(views).width());
  }
}

TEST_F(AlarmListToolbarLook, EveryControlStaysInsideItsRow) {
  const QWidget* toolbar = control->fraToolbar;
  // The rows in pixels: the first from the top to where the second begins, the second to the
  // toolbar's bottom.
  const int secondRow = twips::toPixelsY(toolbar, 360);
  for (const QWidget* child : toolbar->findChildren<QWidget*>()) {
    if (!child->isVisible()) continue;
    SCOPED_TRACE(child->objectName().toStdString());
    const QRect box(child->mapTo(toolbar, QPoint(0, 0)), child->size());
    const bool first = box.top() < secondRow;
    EXPECT_GE(box.top(), first ? 0 : secondRow);
    EXPECT_LE(box.bottom() + 1, first ? secondRow : toolbar->height());
    EXPECT_LE(box.right() + 1, toolbar->width());
  }
}

TEST_F(AlarmListToolbarLook, TheGrabbedToolbarShowsEveryTextWhole) {
  AlarmList& c = *control;
  c.txtStartTime->setText(QStringLiteral("12/27/2026 11:59:54 PM"));
  c.txtEndTime->setText(QStringLiteral("27.12.2026 23:59:54"));
  for (QLineEdit* box : {c.txtStartTime, c.txtEndTime}) box->setCursorPosition(0);
  QApplication::processEvents();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("toolbar.png"));
  ASSERT_TRUE(control->grab().save(path, "PNG"));
  const QImage image(path);
  ASSERT_EQ(image.size(), control->size());

  struct Text {
    const char* name;
    const QWidget* widget;
    QString text;
    QRect area;  // where the text may be drawn, in the widget's coordinates
  };
  const Text texts[] = {
      {"Label1", c.Label1, c.Label1->text(), uncoveredContents(c.Label1)},
      {"Label2", c.Label2, c.Label2->text(), uncoveredContents(c.Label2)},
      {"txtStartTime", c.txtStartTime, c.txtStartTime->text(), textRect(c.txtStartTime)},
      {"txtEndTime", c.txtEndTime, c.txtEndTime->text(), textRect(c.txtEndTime)},
  };
  for (const Text& item : texts) {
    SCOPED_TRACE(item.name);
    const QRect area(item.widget->mapTo(control.get(), item.area.topLeft()), item.area.size());
    // Scan a little wider than the text may go: ink outside the area would be clipped text.
    const auto [first, last] = inkColumns(image, area.adjusted(-1, 0, 1, 0));
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GE(first, area.left());
    EXPECT_LE(last, area.right());
    // The ink spans the whole text: nothing of its end is cut off.
    const int advance = item.widget->fontMetrics().horizontalAdvance(item.text);
    EXPECT_GE(last - first + 1, advance - 3);
  }
}

}  // namespace
}  // namespace alarmlist_test
