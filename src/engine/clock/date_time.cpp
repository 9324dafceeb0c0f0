#include "engine/clock/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/strings.h"

namespace lw {
namespace {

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
    fraction.Ticks += (text[0] - '0') * (weight /= 10);
  }
  return fraction;
}

std::optional<TimeSpan> ParseZone(std::string_view text) {
  if (text.empty() || text == "Z") return TimeSpan{};
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  const auto hours = ParseInt(text.substr(1, 2));
  const auto minutes = ParseInt(text.substr(4));
  if (!hours || !minutes) return std::nullopt;
  return TimeSpan::FromMinutes((text[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes));
}

// Writes `value`, which is not negative, as `width` digits at `at`, with zeros in front.
void PutDigits(std::string& text, std::size_t at, int width, std::int64_t value) {
  for (auto place = at + static_cast<std::size_t>(width); place-- > at; value /= 10) {
    text[place] = static_cast<char>('0' + value % 10);
  }
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = std::chrono::sys_days(CivilDate(year, month, day)).time_since_epoch().count();
  return DateTime{(days + UnixEpochDay) * TimeSpan::TicksPerDay}.AddSeconds(hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  int year = 0, month = 0, day = 0, length = 0;
  unsigned hour = 0, minute = 0, second = 0;
  const int fields = std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%n%*1[T ]%2u:%2u:%2u%n", &year, &month, &day,
                                 &length, &hour, &minute, &second, &length);
  if ((fields != 3 && fields != 6) || year < 1 || !CivilDate(year, month, day).ok()) return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

  text.remove_prefix(length);
  const TimeSpan fraction = TakeFraction(text);
  const std::optional<TimeSpan> zone = ParseZone(text);
  if (!zone) return std::nullopt;
  return FromCivil(year, month, day).AddSeconds(hour * 3600 + minute * 60 + second) + fraction - *zone;
}

// Events and saves write many times, so the digits are put in place rather than formatted.
std::string DateTime::ToIso(int fractionDigits) const {
  const std::chrono::year_month_day date = CivilDate(*this);
  const int year = static_cast<int>(date.year());
  if (year < 0 || year > 9999) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), Hour(), Minute(), Second()) +
           'Z';
  }
  constexpr int MostFractionDigits = 7;
  const int fraction = std::clamp(fractionDigits, 0, MostFractionDigits);
  std::string text = "0000-00-00T00:00:00";
  PutDigits(text, 0, 4, year);
  PutDigits(text, 5, 2, static_cast<unsigned>(date.month()));
  PutDigits(text, 8, 2, static_cast<unsigned>(date.day()));
  PutDigits(text, 11, 2, Hour());
  PutDigits(text, 14, 2, Minute());
  PutDigits(text, 17, 2, Second());
  if (fraction > 0) {
    std::string digits(MostFractionDigits, '0');
    PutDigits(digits, 0, MostFractionDigits, Ticks % TimeSpan::TicksPerSecond);
    text += '.';
    text.append(digits, 0, static_cast<std::size_t>(fraction));
  }
  return text + 'Z';
}

int DateTime::Year() const {
  return static_cast<int>(CivilDate(*this).year());
}

int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CivilDate(*this).month()));
}

int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CivilDate(*this).day()));
}

}  // namespace lw
