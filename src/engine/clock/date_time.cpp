/*
 * Converts between ticks and calendar dates, and reads and writes ISO 8601 text. The calendar is
 * std::chrono's, which counts days from 1970, so UnixEpochDay shifts them to and from days since
 * 0001-01-01. In parsing, the Take functions each remove what they recognise from the front of one
 * shared view, so they must be called in the order of the format, and ParseZone judges whatever is
 * left.
 */
#include "engine/clock/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>

#include "engine/core/strings.h"

namespace lw {
namespace {

// 719,162 days.
constexpr std::int64_t UnixEpochDay = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

std::chrono::year_month_day CivilDate(DateTime time) {
  return std::chrono::sys_days(std::chrono::days(time.Ticks / TimeSpan::TicksPerDay - UnixEpochDay));
}

std::chrono::year_month_day CivilDate(int year, int month, int day) {
  return std::chrono::year(year) / month / day;
}

// Takes ".123" from the front of the text.
TimeSpan TakeFraction(std::string_view& text) {
  if (!text.starts_with('.')) return {};
  TimeSpan fraction;
  std::int64_t weight = TimeSpan::TicksPerSecond;
  for (text.remove_prefix(1); !text.empty() && text[0] >= '0' && text[0] <= '9'; text.remove_prefix(1)) {
    // The weight shrinks before it is used: ".123" gives 1,000,000 + 200,000 + 30,000 ticks. From
    // the eighth digit on it is 0, so finer digits are consumed but add nothing.
    fraction.Ticks += (text[0] - '0') * (weight /= 10);
  }
  return fraction;
}

// No zone at all counts as UTC. Since this gets the whole remainder, stray text after a date or
// time ends here as nullopt and fails the parse.
std::optional<TimeSpan> ParseZone(std::string_view text) {
  if (text.empty() || text == "Z") return TimeSpan{};
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  const auto hours = ParseInt(text.substr(1, 2));
  const auto minutes = ParseInt(text.substr(4));
  if (!hours || !minutes) return std::nullopt;
  // The sign covers hours and minutes alike: "-05:30" is -330 minutes.
  return TimeSpan::FromMinutes((text[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes));
}

// Writes `value`, which is not negative, as `width` digits at `at`, with zeros in front.
void PutDigits(std::span<char> text, std::size_t at, int width, std::int64_t value) {
  // Fills from the right, taking the lowest digit each time, so 7 in a width of 2 becomes "07".
  // Digits that do not fit the width are dropped.
  for (auto place = at + static_cast<std::size_t>(width); place-- > at; value /= 10) {
    text[place] = static_cast<char>('0' + value % 10);
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Takes one to `most` digits from the front of the text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t most) {
  // The limit also keeps the sum within an int. Digits past it stay in the text, so a five-digit
  // year fails at the dash that should follow.
  std::size_t length = 0;
  while (length < std::min(most, text.size()) && IsDigit(text[length])) ++length;
  if (length == 0) return std::nullopt;
  int value = 0;
  for (const char digit : text.substr(0, length)) value = value * 10 + (digit - '0');
  text.remove_prefix(length);
  return value;
}

bool TakeCharacter(std::string_view& text, char wanted) {
  if (!text.starts_with(wanted)) return false;
  text.remove_prefix(1);
  return true;
}

// Takes "2026-01-05" from the front of the text: a valid day of a year from 1 on.
std::optional<std::chrono::year_month_day> TakeDate(std::string_view& text) {
  const std::optional<int> year = TakeNumber(text, 4);
  if (!year || !TakeCharacter(text, '-')) return std::nullopt;
  const std::optional<int> month = TakeNumber(text, 2);
  if (!month || !TakeCharacter(text, '-')) return std::nullopt;
  const std::optional<int> day = TakeNumber(text, 2);
  // Digits alone do not make a date: ok() refuses such days as 2026-02-30.
  if (!day || *year < 1 || !CivilDate(*year, *month, *day).ok()) return std::nullopt;
  return CivilDate(*year, *month, *day);
}

// Takes "T10:00:00" (or " 10:00:00") from the front of the text, and gives its seconds since midnight. What is not a
// time of day stays where it was.
std::optional<std::int64_t> TakeTimeOfDay(std::string_view& text) {
  // Works on a copy, and moves the caller's view only once the whole time has proved valid.
  std::string_view rest = text;
  if (!TakeCharacter(rest, 'T') && !TakeCharacter(rest, ' ')) return std::nullopt;
  const std::optional<int> hour = TakeNumber(rest, 2);
  if (!hour || !TakeCharacter(rest, ':')) return std::nullopt;
  const std::optional<int> minute = TakeNumber(rest, 2);
  if (!minute || !TakeCharacter(rest, ':')) return std::nullopt;
  const std::optional<int> second = TakeNumber(rest, 2);
  if (!second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  text = rest;
  return *hour * 3600 + *minute * 60 + *second;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = std::chrono::sys_days(CivilDate(year, month, day)).time_since_epoch().count();
  // The time is added as one count of seconds, so an hour of 24 or more runs on into the next day.
  return DateTime{(days + UnixEpochDay) * TimeSpan::TicksPerDay}.AddSeconds(hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  const std::optional<std::chrono::year_month_day> date = TakeDate(text);
  if (!date) return std::nullopt;
  const std::optional<std::int64_t> seconds = TakeTimeOfDay(text);
  // A fraction is looked for only after a time of day; behind a bare date it is left for
  // ParseZone, which refuses it.
  const TimeSpan fraction = seconds ? TakeFraction(text) : TimeSpan{};
  const std::optional<TimeSpan> zone = ParseZone(text);
  if (!zone) return std::nullopt;
  const std::int64_t days = std::chrono::sys_days(*date).time_since_epoch().count();
  // A date without a time means midnight. The zone is how far the text is ahead of UTC, so it is
  // subtracted: 10:00:00+02:00 becomes 08:00 UTC.
  return DateTime{(days + UnixEpochDay) * TimeSpan::TicksPerDay}.AddSeconds(seconds.value_or(0)) + fraction - *zone;
}

// Events and saves write many times, so the digits are put in place rather than formatted.
std::string DateTime::ToIso(int fractionDigits) const {
  const std::chrono::year_month_day date = CivilDate(*this);
  const int year = static_cast<int>(date.year());
  // Ticks can be set directly to a value outside the usual years, whose year would not fit the
  // four places below. This slower way leaves out the fraction.
  if (year < 0 || year > 9999) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), Hour(), Minute(), Second()) +
           'Z';
  }
  constexpr int MostFractionDigits = 7;
  const int fraction = std::clamp(fractionDigits, 0, MostFractionDigits);
  // Room for the longest result: 19 characters up to the seconds, the point, seven digits and the
  // Z.
  std::array<char, 28> text{};
  std::ranges::copy(std::string_view("0000-00-00T00:00:00."), text.begin());
  PutDigits(text, 0, 4, year);
  PutDigits(text, 5, 2, static_cast<unsigned>(date.month()));
  PutDigits(text, 8, 2, static_cast<unsigned>(date.day()));
  PutDigits(text, 11, 2, Hour());
  PutDigits(text, 14, 2, Minute());
  PutDigits(text, 17, 2, Second());
  const std::int64_t tenthsOfMicroseconds = Ticks % TimeSpan::TicksPerSecond;
  // All seven digits are written whatever was asked for, as the Z then goes over the first
  // unwanted character. With three digits it lands at 23, on the fourth digit; with none it lands
  // at 19, on the point.
  PutDigits(text, 20, MostFractionDigits, tenthsOfMicroseconds);
  // The fraction's digits are cut, not rounded, so that a time never reads as later than it was.
  const std::size_t length = fraction > 0 ? 20 + static_cast<std::size_t>(fraction) : 19;
  text[length] = 'Z';
  return {text.data(), length + 1};
}

// Works out the full calendar date anew, as Month and Day do, while Hour and the smaller parts
// need only a remainder of the ticks.
int DateTime::Year() const {
  return static_cast<int>(CivilDate(*this).year());
}

int DateTime::Month() const {
  // Two casts, because a chrono month converts to unsigned alone.
  return static_cast<int>(static_cast<unsigned>(CivilDate(*this).month()));
}

int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CivilDate(*this).day()));
}

}  // namespace lw
