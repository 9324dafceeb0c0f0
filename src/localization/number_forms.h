#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// The form that a word takes after a number depends on the language and the number: Russian says 1 карта, 2 карты
// and 5 карт, Czech 2 karty and 5 karet, while Hungarian and Turkish keep the singular after any number. A language's
// texts give the forms of a counted term under "<term>#one", "#few", "#many" or "#other", each only where it differs
// from the term's own text; English needs hardly any.
enum class NumberForm { One, Few, Many, Other };

// The form of `count` in the language of that code, by the language's own rules for whole numbers.
NumberForm NumberFormOf(std::string_view languageCode, std::int64_t count);

std::string_view NameOf(NumberForm form);

// The key under which a language gives the term's form for that number.
std::string CountedKey(std::string_view term, NumberForm form);

// The term of a key such as "Cards#many", when the key names a known form.
std::optional<std::string_view> TermOfCountedKey(std::string_view key);

}  // namespace lw
