/*
 * Turns amounts, factors, percentages and durations into text. Amounts are usually rounded to
 * three significant digits, then divided by a power of 1000 and given its suffix; durations are
 * split into unit counts, of which the largest non-zero ones are joined. Numbers are built with a
 * point, which is swapped for the language's mark at the end. The localized pieces are callbacks
 * in one process-wide settings object that the setters change.
 */
#include "utility/formatting/number_formatter.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "domain/continent_state.h"
#include "engine/core/process_wide.h"
#include "engine/core/strings.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// The four single letters and the 78 pairs from aa to cz.
constexpr int SuffixCount = 82;

struct FormatterSettings {
  // The enumerators' own names are the default marks, so renaming one changes the text shown.
  Callback<std::string(TimeSuffix)> SuffixOf = [](TimeSuffix unit) { return EnumName(unit); };
  Callback<std::string(std::int64_t)> LoneMinutes = [](std::int64_t minutes) {
    return std::to_string(minutes) + " min";
  };
  Callback<std::string()> DecimalMark = [] { return std::string("."); };
  Callback<std::string(const std::string&)> FactorForm = [](const std::string& number) { return number + "x"; };
  bool UseScientificNotation = false;
};

// The decimal point of a number that the player reads, in the mark of the player's language.
std::string WithDecimalMark(std::string text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  return text.replace(point, 1, ProcessWide<FormatterSettings>().DecimalMark());
}

// The suffix of 1000 to the power of `step`, which starts at 1.
std::string AmountSuffix(int step) {
  // Steps 1 to 4 pick a letter. From 5 on the steps count in pairs: 5 gives "aa", 30 "az", 31 "ba"
  // and 82 "cz".
  if (step <= 4) return {"KMBT"[step - 1]};
  return {static_cast<char>('a' + (step - 5) / 26), static_cast<char>('a' + (step - 5) % 26)};
}

// Rounds half away from zero, judged on 15 digits so that 1.05 counts as a half, and drops trailing zeros.
std::string WithDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return ToText(value);
  const double scale = std::pow(10.0, decimals);
  // The product can miss a half by a hair: 1.005 * 100 is 100.49999999999999, which 15 digits turn
  // back into 100.5, so the result is 1.01 and not 1.
  const double scaled = ParseDouble(fmt::format("{:.14e}", value * scale)).value_or(0);
  std::string text = fmt::format("{:.{}f}", std::round(scaled) / scale, decimals);
  // Needs at least one decimal: the point stops the trimming, so "10.0" becomes "10." and then
  // "10".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// For 1,230,000 the logarithm is about 6.09, which gives step 2 and "1.23M". NaN fails the first
// comparison and takes the plain path with the small amounts. Beyond the last suffix the step is
// capped, so the number before "cz" grows past 999.
std::string Minify(double amount) {
  // A small amount has decimals too ("1.71/s"), and writes them with the same mark as a large one.
  if (!(amount >= 1000) || std::isinf(amount)) return WithDecimalMark(ToText(amount));
  // Rounding can leave an amount a hair below its power of 1000, where it must not read "1000K".
  const int step = std::min(FloorToInt((std::log10(amount) + 1e-12) / 3), SuffixCount);
  return WithDecimalMark(WithDecimals(amount / std::pow(1000.0, step), 2)) + AmountSuffix(step);
}

// The duration's days, hours, minutes and seconds, with everything above `largest` folded into that unit.
std::array<std::int64_t, 4> SplitDuration(TimeSpan time, TimeSuffix largest) {
  // In the order of TimeSuffix, whose values index this table and the counts alike.
  constexpr std::int64_t UnitTicks[] = {TimeSpan::TicksPerDay, TimeSpan::TicksPerHour, TimeSpan::TicksPerMinute,
                                        TimeSpan::TicksPerSecond};
  std::array<std::int64_t, 4> counts{};
  std::int64_t rest = std::max<std::int64_t>(time.Ticks, 0);
  // Units above `largest` keep their 0, so 100,000 seconds split from hours give {0, 27, 46, 40}.
  for (auto unit = static_cast<std::size_t>(largest); unit < counts.size(); ++unit) {
    counts[unit] = rest / UnitTicks[unit];
    rest %= UnitTicks[unit];
  }
  return counts;
}

TimeSpan WholeMilliseconds(double seconds) {
  // Rounding comes before the split into units, which cuts: 59.9999 seconds become 60,000 ms and
  // read as a minute.
  return TimeSpan::FromMilliseconds(std::round(seconds * 1000));
}

}  // namespace

// An amount past the last suffix's thousands would need all its digits: it is written as a power of ten instead.
std::string NumberFormatter::MinifyFormat(double amount) {
  // Rounded before the suffix is chosen, so that 999,999 becomes a million and reads "1M" instead
  // of "1000K".
  amount = Round(amount, 3);
  const bool pastSuffixes = std::isfinite(amount) && std::abs(amount) >= std::pow(1000.0, SuffixCount + 2);
  return UseScientificNotation() || pastSuffixes ? ToScientificNotation(amount) : Minify(amount);
}

std::int64_t NumberFormatter::CountAsShown(double amount, double shortenedFrom) {
  // Infinity and NaN are caught here because llround has no integer to give for them. Below the
  // limit the fraction is dropped, so 2.7 counts as 2.
  if (!std::isfinite(amount) || std::abs(amount) >= shortenedFrom) return 1000;
  return std::llround(std::floor(amount));
}

std::string NumberFormatter::CurrencyMinifyFormat(double amount, std::string_view icon) {
  return std::string(icon) + ' ' + MinifyFormat(amount);
}

std::string NumberFormatter::MoneyMinifyFormat(double amount, std::optional<CashType> cashType) {
  // The argument of value_or is evaluated even when a cash type is given, so ContinentState is
  // read on each call.
  const CashType shown = cashType.value_or(ContinentState::Get().CurrentCashType);
  return CurrencyMinifyFormat(amount, InLineStringSpriteService::GetCashSymbolIcon(shown));
}

std::string NumberFormatter::GemsMinifyFormat(double amount, GemType gemType) {
  return CurrencyMinifyFormat(amount, InLineStringSpriteService::GetGemsIcon(gemType));
}

std::string NumberFormatter::MinifySuperCash(double amount, bool showSymbol) {
  const std::string value = MinifySuperCashValue(amount);
  return showSymbol ? InLineStringSpriteService::GetSuperCashIconInlineString() + ' ' + value : value;
}

std::string NumberFormatter::MinifySuperCashValue(double amount) {
  // Floored first, so that 999.9 shows as 999 and not as a sum not yet reached. The padding below
  // keeps inner zeros: 1005 reads "1 005". Exactly 1e6 is still written out.
  amount = std::floor(amount);
  if (amount > 1e6) return Minify(amount);
  const int whole = Saturate<int>(amount);
  return whole < 1000 ? std::to_string(whole) : fmt::format("{} {:03}", whole / 1000, whole % 1000);
}

std::string NumberFormatter::MinifyIncomeFactor(double factor) {
  return WithDecimalMark(WithDecimals(factor, 1));
}

std::string NumberFormatter::Factor(double factor) {
  const FormatterSettings& settings = ProcessWide<FormatterSettings>();
  if (factor < 1e4) return settings.FactorForm(MinifyIncomeFactor(factor));
  // A blank keeps the mark of times apart from the amount's suffix, on whichever side it stands.
  std::string text = settings.FactorForm(" " + MinifyFormat(factor) + " ");
  // The form adds its mark on one side only, so the blank on the other side is trimmed: " 1.34M x"
  // becomes "1.34M x".
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string NumberFormatter::Decimal(double value) {
  return WithDecimalMark(ToText(value));
}

std::string NumberFormatter::ToInvariantCultureString(double value) {
  return ToText(value);
}

std::string NumberFormatter::ToScientificNotation(double value) {
  // Text that is not a finite number has no exponent to pad.
  if (!std::isfinite(value)) return ToText(value);
  std::string text = fmt::format("{:.1E}", value);
  // Skips the E and the sign. The exponent is padded to three digits: "1.2E+15" gets one zero and
  // becomes "1.2E+015", while a three-digit exponent gets none.
  const std::size_t exponent = text.find('E') + 2;
  return text.insert(exponent, 3 - (text.size() - exponent), '0');
}

double NumberFormatter::Round(double value, int digits) {
  // Written as a negation so that NaN is returned here too; the logarithm below needs a positive
  // value.
  if (!(value > 0)) return value;
  // The power of ten above the value: for 1234 it is 10,000, so three digits give 0.1234, then
  // 0.123, then 1230.
  const double power = std::pow(10.0, std::floor(std::log10(value)) + 1);
  // Infinity, and values whose next power of ten overflows, come back unrounded.
  if (std::isinf(power)) return value;
  const double scale = std::pow(10.0, digits);
  // Qualified because the plain name would find this member, which hides the free function.
  return power * (lw::Round(value / power * scale) / scale);
}

double NumberFormatter::ConvertToDifferenceInPercent(double factor) {
  // Rounding removes the noise of the subtraction: 1.1 gives 10, not 10.000000000000009.
  return Round(std::abs(factor - 1) * 100, 3);
}

std::string NumberFormatter::Percent(double percent) {
  return WithDecimalMark(WithDecimals(percent, std::abs(percent) < 1 ? 2 : 1));
}

std::string NumberFormatter::ConvertTimeToString(TimeSpan time, TimeSuffix largest, TimeSuffix smallest, int unitCount,
                                                 bool roundLastUnit) {
  auto counts = SplitDuration(time, largest);
  std::vector<int> units;
  // Zero units take no place in `unitCount`: one day and five minutes with two units give "1d 5m".
  for (int unit = 0; unit <= static_cast<int>(smallest) && std::ssize(units) < unitCount; ++unit) {
    if (counts.at(unit) > 0) units.push_back(unit);
  }
  // A duration with nothing to show down to `smallest` still gets one unit, such as "0s".
  if (units.empty()) units.push_back(static_cast<int>(smallest));

  const auto isPositive = [](std::int64_t count) { return count > 0; };
  // Any remainder rounds up, however small: 1h 5m in one unit reads "2h". The counts reach down to
  // seconds whatever `smallest` is, so units that are not shown weigh in as well.
  if (roundLastUnit && std::any_of(counts.begin() + units.back() + 1, counts.end(), isPositive)) ++counts[units.back()];

  const auto& settings = ProcessWide<FormatterSettings>();
  // Decided on the units chosen, not on those asked for, so 1h 5m keeps the short marks.
  if (units.size() == 1 && TimeSuffix{units[0]} == TimeSuffix::m) return settings.LoneMinutes(counts[units[0]]);
  std::vector<std::string> parts;
  for (const int unit : units) {
    parts.push_back(std::to_string(counts[unit]) + settings.SuffixOf(TimeSuffix{unit}));
  }
  return Join(parts, " ");
}

std::string NumberFormatter::ConvertTimeToString(double seconds, TimeSuffix largest, TimeSuffix smallest, int unitCount,
                                                 bool roundLastUnit) {
  return ConvertTimeToString(WholeMilliseconds(seconds), largest, smallest, unitCount, roundLastUnit);
}

std::string NumberFormatter::ConvertTimeToShortString(double seconds, bool roundLastUnit) {
  // 90 seconds give "1 min" by default, and "2 min" with rounding.
  return ConvertTimeToString(seconds, TimeSuffix::d, TimeSuffix::s, 1, roundLastUnit);
}

std::string NumberFormatter::ConvertTimeToLongString(double seconds) {
  return ConvertTimeToString(seconds, TimeSuffix::d, TimeSuffix::s, 3);
}

std::string NumberFormatter::ConvertTimeToStringInHoursOrLess(double seconds) {
  // Days are folded into hours, so two days read "48h".
  return ConvertTimeToString(seconds, TimeSuffix::h, TimeSuffix::s);
}

std::string NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan time) {
  const auto counts = SplitDuration(time, TimeSuffix::h);
  // Two digits are a minimum, so 100 hours read "100:00:00".
  return fmt::format("{:02}:{:02}:{:02}", counts[1], counts[2], counts[3]);
}

std::string NumberFormatter::ConvertTimeToHoursMinuteSeconds(double seconds) {
  return ConvertTimeToHoursMinuteSeconds(WholeMilliseconds(seconds));
}

// Like the other setters, this replaces a callback that runs whenever a text needs it; texts built
// earlier keep their form.
void NumberFormatter::SetLocalizedSuffixes(Callback<std::string(TimeSuffix)> suffixOf) {
  ProcessWide<FormatterSettings>().SuffixOf = std::move(suffixOf);
}

void NumberFormatter::SetLocalizedLoneMinutes(Callback<std::string(std::int64_t)> minutesText) {
  ProcessWide<FormatterSettings>().LoneMinutes = std::move(minutesText);
}

void NumberFormatter::SetLocalizedDecimalMark(Callback<std::string()> mark) {
  ProcessWide<FormatterSettings>().DecimalMark = std::move(mark);
}

void NumberFormatter::SetLocalizedFactorForm(Callback<std::string(const std::string&)> form) {
  ProcessWide<FormatterSettings>().FactorForm = std::move(form);
}

// Gives the setting itself, so assigning to the result switches later calls of MinifyFormat.
// MinifySuperCashValue calls Minify directly and does not heed it.
bool& NumberFormatter::UseScientificNotation() {
  return ProcessWide<FormatterSettings>().UseScientificNotation;
}

}  // namespace lw
