#include "platform/Clock.h"

#include <QDateTime>

namespace platform::clock {

namespace {
std::optional<DateTime> fixedNow;
}  // namespace

DateTime Now() {
  if (fixedNow) return *fixedNow;
  const QDateTime now = QDateTime::currentDateTime();
  return DateTime::fromDateAndTime(now.date(), now.time());
}

void setFixedNow(std::optional<DateTime> dtNow) { fixedNow = dtNow; }

}  // namespace platform::clock
