#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/cash_type.h"
#include "domain/gem_type.h"
#include "engine/clock/date_time.h"
#include "engine/core/callback.h"
#include "engine/core/enum.h"

namespace lw {

// The units of a duration, largest first.
LW_ENUM(TimeSuffix, d = 0, h = 1, m = 2, s = 3);

// Every amount and duration that the player sees.
class NumberFormatter {
 public:
  // Three significant digits and a suffix for each factor of 1000: K, M, B, T, then aa to cz.
  static std::string MinifyFormat(double amount);
  // The count whose number form (ScriptLocalization::GetCounted) agrees with the amount as a text shows it: whole up
  // to `shortenedFrom`, and read in thousands, millions and so on from there, which every language counts as it
  // counts a round thousand ("1.5K самоцветов", never "1.5K самоцвет" for 1,501).
  static std::int64_t CountAsShown(double amount, double shortenedFrom = 1000);

  // The same behind an icon. Without a cash type it is that of the open mine.
  static std::string CurrencyMinifyFormat(double amount, std::string_view icon);
  static std::string MoneyMinifyFormat(double amount, std::optional<CashType> cashType = std::nullopt);
  static std::string GemsMinifyFormat(double amount, GemType gemType);

  // Super cash is whole, with a blank before its last three digits, and abbreviated only above a million.
  static std::string MinifySuperCash(double amount, bool showSymbol = true);
  static std::string MinifySuperCashValue(double amount);

  // At most one decimal, in the decimal mark of the player's language.
  static std::string MinifyIncomeFactor(double factor);
  // A factor as every panel writes it, "2.5x" or "x2,5" as the language places the mark of times; one of the later
  // mines, too long to write out, abbreviated as an amount is, "1.34M x".
  static std::string Factor(double factor);
  // All its digits, in that mark: a factor or amount that the player reads. Ids and reports take the invariant form.
  static std::string Decimal(double value);
  static std::string ToInvariantCultureString(double value);
  static std::string ToScientificNotation(double value);
  // To that many significant digits. Zero and less are left alone.
  static double Round(double value, int digits);
  // How far a factor is from 1, in per cent and to three digits: 25 for both 1.25 and 0.75.
  static double ConvertToDifferenceInPercent(double factor);
  // The number of every percentage that the player reads (the texts set the sign): "40", "12.5", at most one decimal;
  // below 1 two, "0.25", so that a rare chance does not read as none.
  static std::string Percent(double percent);

  // "1h 5m": at most `unitCount` units, skipping those that are zero. Rounding makes the last one count what follows.
  // Minutes alone are written out, "30 min", so that they do not read as the millions beside them, "30M".
  static std::string ConvertTimeToString(TimeSpan time, TimeSuffix largest, TimeSuffix smallest, int unitCount = 2,
                                         bool roundLastUnit = false);
  static std::string ConvertTimeToString(double seconds, TimeSuffix largest = TimeSuffix::d,
                                         TimeSuffix smallest = TimeSuffix::s, int unitCount = 2,
                                         bool roundLastUnit = false);
  static std::string ConvertTimeToShortString(double seconds, bool roundLastUnit = false);
  static std::string ConvertTimeToLongString(double seconds);
  static std::string ConvertTimeToStringInHoursOrLess(double seconds);
  // "27:46:40".
  static std::string ConvertTimeToHoursMinuteSeconds(TimeSpan time);
  static std::string ConvertTimeToHoursMinuteSeconds(double seconds);

  // Localization supplies the unit marks, and the text of minutes alone; until then they are the English ones.
  static void SetLocalizedSuffixes(Callback<std::string(TimeSuffix)> suffixOf);
  static void SetLocalizedLoneMinutes(Callback<std::string(std::int64_t)> minutesText);
  // The decimal mark, "." until localization gives that of the language.
  static void SetLocalizedDecimalMark(Callback<std::string()> mark);
  // Where the mark of times stands beside a factor's number, "{0}x" until localization gives the language's form.
  static void SetLocalizedFactorForm(Callback<std::string(const std::string&)> form);
  // A development switch: amounts as 1.2E+015.
  static bool& UseScientificNotation();
};

}  // namespace lw
