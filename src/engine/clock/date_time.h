#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/numeric.h"

namespace lw {

// A length of time in ticks of 100 ns. Its arithmetic saturates.
struct TimeSpan {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t Ticks = 0;

  // To the nearest tick.
  static constexpr TimeSpan FromMilliseconds(double count) { return FromUnits(count, TicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(double count) { return FromUnits(count, TicksPerSecond); }
  static constexpr TimeSpan FromMinutes(double count) { return FromUnits(count, TicksPerMinute); }
  static constexpr TimeSpan FromHours(double count) { return FromUnits(count, TicksPerHour); }
  static constexpr TimeSpan FromDays(double count) { return FromUnits(count, TicksPerDay); }

  // The whole length in one unit.
  constexpr double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }
  constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
  constexpr double TotalHours() const { return static_cast<double>(Ticks) / TicksPerHour; }
  // The whole seconds, cut toward zero, without a detour through a double.
  constexpr std::int64_t WholeSeconds() const { return Ticks / TicksPerSecond; }

  // Its components, as on a countdown.
  constexpr int Days() const { return static_cast<int>(Ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }

  constexpr TimeSpan operator+(TimeSpan other) const { return {SaturatingAdd(Ticks, other.Ticks)}; }
  constexpr TimeSpan operator-(TimeSpan other) const { return {SaturatingSubtract(Ticks, other.Ticks)}; }
  constexpr TimeSpan operator-() const { return TimeSpan{} - *this; }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  auto operator<=>(const TimeSpan&) const = default;

 private:
  static constexpr TimeSpan FromUnits(double count, std::int64_t ticksPerUnit) {
    const auto whole = Saturate<std::int64_t>(count);
    const double rest = (count - static_cast<double>(whole)) * static_cast<double>(ticksPerUnit);
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(whole, ticksPerUnit, &ticks)) return {Saturate<std::int64_t>(count * 1e19)};
    return {SaturatingAdd(ticks, Saturate<std::int64_t>(rest + (rest < 0 ? -0.5 : 0.5)))};
  }
};

// A point in time, in ticks of 100 ns since 0001-01-01. Whether it is UTC or local is up to whoever holds it.
// Arithmetic stays within the years 1 to 9999.
struct DateTime {
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t Ticks = 0;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static constexpr DateTime UnixEpoch() { return {UnixEpochTicks}; }
  static constexpr DateTime Max() { return {MaxTicks}; }

  // ISO 8601. Parsing takes "2026-01-05", "2026-01-05T10:00:00.123Z" and zone offsets, and gives UTC.
  static std::optional<DateTime> ParseIso(std::string_view text);
  // "2026-01-05T10:00:00Z", with the given number of digits (up to 7) after the seconds.
  std::string ToIso(int fractionDigits = 0) const;

  int Year() const;
  int Month() const;
  int Day() const;
  constexpr int Hour() const { return TimeOfDay().Hours(); }
  constexpr int Minute() const { return TimeOfDay().Minutes(); }
  constexpr int Second() const { return TimeOfDay().Seconds(); }
  constexpr TimeSpan TimeOfDay() const { return {Ticks % TimeSpan::TicksPerDay}; }
  constexpr DateTime Date() const { return {Ticks - TimeOfDay().Ticks}; }
  // Sunday 0 to Saturday 6; 0001-01-01 was a Monday.
  constexpr int DayOfWeek() const { return static_cast<int>((Ticks / TimeSpan::TicksPerDay + 1) % 7); }
  // What is left of its day, until the next midnight; a whole day at midnight.
  constexpr TimeSpan UntilMidnight() const { return Date() + TimeSpan{TimeSpan::TicksPerDay} - *this; }

  constexpr DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
  constexpr DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
  constexpr DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }

  constexpr DateTime operator+(TimeSpan span) const {
    const std::int64_t sum = SaturatingAdd(Ticks, span.Ticks);
    return {sum < 0 ? 0 : sum > MaxTicks ? MaxTicks : sum};
  }
  constexpr DateTime operator-(TimeSpan span) const { return *this + -span; }
  constexpr TimeSpan operator-(DateTime other) const { return {SaturatingSubtract(Ticks, other.Ticks)}; }
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace lw
