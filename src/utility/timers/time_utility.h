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

// A clock that is moved back and forth must pay each moment once, and a moment stored while it was ahead must lock
// nothing for longer than its own period. Each of these changes the stored moment that it is given, which the caller
// keeps in the savegame.

// The whole seconds from the moment paid until to now, which it then moves on by. A clock behind that moment pays for
// the seconds played alone, and moves the moment on by them, so the span in between is not paid again when the clock
// comes forward. A moment that was never set pays nothing and becomes now.
std::int64_t PayUntilNow(DateTime& paidUntilUtc, std::int64_t playedSeconds = 0);
// Moves a moment paid until up to now, or on by the seconds played while the clock is behind it; never back.
void MarkPaidUntilNow(DateTime& paidUntilUtc, std::int64_t playedSeconds = 0);

// The start of a cool-down, a rental or an offer's window, in UTC. One that the clock has not reached was stored while
// the clock was ahead. Up to one period ahead it is kept, so that a clock moved back and forth again never offers it
// anew; further ahead it becomes now, so that the wait or the rental lasts no more than its period from the moment the
// game sees the clock back, instead of as long as the clock was ahead. Answers whether it moved. A local start is
// given the local now.
bool PullBackFromFuture(DateTime& startUtc, TimeSpan period);
bool PullBackFromFuture(DateTime& start, TimeSpan period, DateTime now);
// The same for the local day that a once-a-day reward was last taken on, whose period is the day: up to two days
// ahead, as far as another zone can be, it is kept; further ahead it becomes today. Answers whether it moved.
bool PullBackFutureDay(DateTime& takenLocal);
// Whether a local day has begun since the once-a-day reward was last taken, after pulling that day back as above. A
// latest day taken, which a clock set back leaves ahead of the last, does not pay again either.
bool IsNewLocalDay(DateTime& takenLocal, DateTime latestTakenLocal = {});

}  // namespace lw::TimeUtility
