#include "platform/calendar/MonthView.h"

#include <QEvent>

#include "platform/Locale.h"
#include "platform/framework/Twips.h"

namespace platform {

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent) {
  setObjectName(QStringLiteral("MonthView"));
  // Week numbers are not part of the month view's face.
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // Month and day names, and the first day of the week, as the user's locale has them, like the
  // date and time boxes beside the calendar.
  setLocale(locale::current());
  // clicked() comes only from a mouse click on a day, which is what DateClick reports.
  connect(this, &QCalendarWidget::clicked, this, &MonthView::DateClick);
  autoSize();
}

void MonthView::setValue(const QDate& date) {
  setSelectedDate(date);
  if (date.isValid()) setCurrentPage(date.year(), date.month());
}

qint32 MonthView::Left() const { return twips::fromPixelsX(this, x()); }
qint32 MonthView::Top() const { return twips::fromPixelsY(this, y()); }
qint32 MonthView::Width() const { return twips::fromPixelsX(this, width()); }
qint32 MonthView::Height() const { return twips::fromPixelsY(this, height()); }
void MonthView::setLeft(qint32 value) { move(twips::toPixelsX(this, value), y()); }
void MonthView::setTop(qint32 value) { move(x(), twips::toPixelsY(this, value)); }

void MonthView::changeEvent(QEvent* event) {
  QCalendarWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) autoSize();
}

void MonthView::autoSize() { resize(sizeHint()); }

}  // namespace platform
