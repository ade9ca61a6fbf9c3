// The system clock: the present local date and time. Tests can fix it, so that what depends on
// the present moment (log lines, the end of a still-active alarm) can be checked exactly.
#pragma once

#include <optional>

#include "platform/DateTime.h"

namespace platform::clock {

// The present local date-time (the system zone, the TZ variable honoured), to the millisecond;
// the fixed value while one is set.
DateTime Now();

// Fixes the value Now returns (tests); nullopt returns to the system clock.
void setFixedNow(std::optional<DateTime> dtNow);

}  // namespace platform::clock
