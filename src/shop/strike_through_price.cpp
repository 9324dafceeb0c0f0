/*
 * Works out a crossed-out price and swaps it into the store's own price text. The span of the
 * number is found first, its separators are read from that span, and the new amount is written
 * with them between the untouched text before and after.
 */
#include "shop/strike_through_price.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace lw {
namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "1,234.56" with its separators: the decimal separator is the last one when one or two digits follow it.
struct NumberStyle {
  char Decimal = '.';
  char Grouping = ',';
};

NumberStyle StyleOf(std::string_view number) {
  const std::size_t last = number.find_last_not_of("0123456789");
  // In "1,234.56" two digits follow the last separator, so the point is the decimal sign; in
  // "1,200" three follow, so the comma only groups.
  if (last != std::string_view::npos && number.size() - last - 1 <= 2) {
    const char decimal = number[last];
    return {decimal, decimal == ',' ? '.' : ','};
  }
  // Only grouping, as in "1,200" or "1.200".
  if (last != std::string_view::npos) return {number[last] == '.' ? ',' : '.', number[last]};
  return {};
}

std::string Write(double value, NumberStyle style) {
  const auto cents = static_cast<long long>(std::llround(value * 100));
  std::string whole = std::to_string(cents / 100);
  // Goes from right to left, so that an insertion does not shift the places still to come:
  // "1234567" becomes "1234,567", then "1,234,567".
  for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) {
    whole.insert(static_cast<std::size_t>(at), 1, style.Grouping);
  }
  const std::string hundredths = std::to_string(cents % 100);
  return whole + style.Decimal + std::string(2 - hundredths.size(), '0') + hundredths;
}

}  // namespace

std::string GetStrikeThroughPrice(const IapMetaData& price, double valueFactor) {
  // A price of 4.99 with the factor 2 gives 9.98, which rounds to 10 and ends as 9.99.
  const double undiscounted = std::nearbyint(static_cast<float>(price.LocalizedPrice) * valueFactor) - 0.01;
  const std::string& text = price.LocalizedPriceString;
  const std::size_t first = text.find_first_of("0123456789");
  if (first == std::string::npos) return Write(undiscounted, {});
  // Spaces count as part of the number during the scan; the walk back then returns trailing ones
  // to the suffix, so "4,99 €" keeps its " €".
  std::size_t end = first;
  while (end < text.size() && (IsDigit(text[end]) || text[end] == ',' || text[end] == '.' || text[end] == ' ')) ++end;
  while (end > first && !IsDigit(text[end - 1])) --end;
  const std::string number = Write(undiscounted, StyleOf(std::string_view(text).substr(first, end - first)));
  return text.substr(0, first) + number + text.substr(end);
}

}  // namespace lw
