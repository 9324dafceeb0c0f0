/*
 * Picks the plural form for a whole number by language code, and converts between forms and the
 * suffixes of text keys. One table of names serves both directions, so a key built by CountedKey
 * can be split again by TermOfCountedKey.
 */
#include "localization/number_forms.h"

#include <array>
#include <cstdlib>

namespace lw {
namespace {

// Indexed by the value of NumberForm, so both must keep the same order.
constexpr std::array FormNames{"one", "few", "many", "other"};

// The Slavic pattern: 2 to 4, 22 to 24 and so on take one form, but not 12 to 14.
bool EndsInTwoToFour(std::int64_t n) {
  return n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14);
}

bool OneOnly(std::int64_t n) {
  return n == 1;
}

}  // namespace

NumberForm NumberFormOf(std::string_view code, std::int64_t count) {
  // The sign does not count: -1 takes the form of 1.
  const std::int64_t n = count < 0 ? -count : count;
  if (code == "ru") {
    // 21 and 101 take One, but 11 and 111 fall through to Many.
    if (n % 10 == 1 && n % 100 != 11) return NumberForm::One;
    return EndsInTwoToFour(n) ? NumberForm::Few : NumberForm::Many;
  }
  if (code == "pl") {
    // Unlike in Russian, only 1 itself is One: 21 is Many, 22 is Few.
    if (OneOnly(n)) return NumberForm::One;
    return EndsInTwoToFour(n) ? NumberForm::Few : NumberForm::Many;
  }
  if (code == "cs") {
    if (OneOnly(n)) return NumberForm::One;
    return n >= 2 && n <= 4 ? NumberForm::Few : NumberForm::Other;
  }
  // Romanian puts "de" between a number that ends in 20 to 99 and its noun.
  if (code == "ro") {
    if (OneOnly(n)) return NumberForm::One;
    // 0, 2 to 19 and 101 to 119 are Few; 20 and 100 are Other.
    return n == 0 || (n % 100 >= 1 && n % 100 <= 19) ? NumberForm::Few : NumberForm::Other;
  }
  constexpr std::array Uncounted{"ja", "ko", "zh-CN", "zh-TW", "th", "vi", "id", "ms"};
  for (const char* uncounted : Uncounted) {
    if (code == uncounted) return NumberForm::Other;
  }
  if (code == "fr" || code == "pt-BR" || code == "hi") return n <= 1 ? NumberForm::One : NumberForm::Other;
  // Codes without a rule above also end here.
  return OneOnly(n) ? NumberForm::One : NumberForm::Other;
}

std::string_view NameOf(NumberForm form) {
  return FormNames.at(static_cast<std::size_t>(form));
}

std::string CountedKey(std::string_view term, NumberForm form) {
  std::string key(term);
  key += '#';
  key += NameOf(form);
  return key;
}

std::optional<std::string_view> TermOfCountedKey(std::string_view key) {
  // The last mark counts, so a term may contain one itself: "A#1#few" gives "A#1".
  const std::size_t mark = key.rfind('#');
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  for (std::string_view name : FormNames) {
    if (key.substr(mark + 1) == name) return key.substr(0, mark);
  }
  return std::nullopt;
}

}  // namespace lw
