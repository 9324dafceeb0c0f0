#pragma once

#include <cstdint>

#include "engine/clock/date_time.h"

// Compares stored times with the clock. Spans are cut to whole units, and negative for a start in the future.
namespace lw::TimeUtility {

// For a time in UTC.
int GetUtcTimeHoursSince(DateTime utcStart);
// Never negative, and 0 for a time that was never set.
std::int64_t SecondsUntilNow(DateTime utcStart);

// For a local time. Days are counted on the calendar, so a new one begins at midnight.
int GetLocalTimeSecondsSince(DateTime start);
int GetLocalTimeDaysSince(DateTime start);
DateTime LocalDateNow();
// Both ends belong to the frame.
bool IsWithinTimeFrame(DateTime start, DateTime end);
// A time in the future, which a clock that was set back leaves behind, becomes now.
DateTime SanitizeLocalTime(DateTime time);

}  // namespace lw::TimeUtility
