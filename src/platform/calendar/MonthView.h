// MonthView: a month calendar on QCalendarWidget with the members a dialog of the library uses:
// the selected date, the DateClick event with the clicked day, and position and size in twips of
// the parent's coordinates (framework/Twips.h, at the widget's logical DPI).
//
// Size. Like the calendar it stands for, the control sizes itself from its font: after every font
// or style change (and at construction) it takes its natural size, the calendar's size hint. A
// container reads Width and Height back to lay itself out around it; setting a size is not offered.
//
// Events. DateClick(date) is raised when the operator clicks a day with the mouse (also a day of
// the neighbouring months shown in grey, which pages the calendar there); moving the selection
// with the keyboard, paging to another month or setting Value from code raises nothing.
#pragma once

#include <QCalendarWidget>
#include <QDate>

namespace platform {

class MonthView : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit MonthView(QWidget* parent = nullptr);

  // The selected date; setting it also pages the calendar to its month. A date outside the
  // calendar's range (or an invalid one) is refused by QCalendarWidget and leaves the selection.
  QDate Value() const { return selectedDate(); }
  void setValue(const QDate& date);

  // Position in twips of the parent's coordinates; size in twips (read only, see above).
  qint32 Left() const;
  qint32 Top() const;
  qint32 Width() const;
  qint32 Height() const;
  void setLeft(qint32 twips);
  void setTop(qint32 twips);

 signals:
  void DateClick(const QDate& DateClicked);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Takes the natural size, keeping the top-left corner.
  void autoSize();
};

}  // namespace platform
