#pragma once

#include <string>
#include <string_view>

namespace lw {

class Json;

// The text with each value that no JSON reader takes made a mark in its place, so that the rest of the text parses and
// one bad value costs that value alone: a number beyond a double's range (1e400) or of no number's form, NaN and
// Infinity, a text with a byte that is no UTF-8, a control character or a broken escape, and a list or object nested
// deeper than a document may be. A key that does not parse becomes one that no record has. A number that the text ends
// in is left out, since the cut may have taken its last digits. What is no value at all (a missing comma, a stray byte)
// stays as it is, and a reader stops there as at a cut.
std::string MarkUnreadableValues(std::string_view text);

// Why the value could not be read, when it is such a mark; null for any other value.
const std::string* UnreadableReason(const Json& value);

}  // namespace lw
