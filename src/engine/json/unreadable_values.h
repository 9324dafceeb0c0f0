#pragma once

#include <string>
#include <string_view>

#include "engine/json/json.h"

namespace lw {

// Reads a text that comes from outside so that one bad value costs that value alone, whatever its characters: each
// value that no JSON reader takes becomes a mark in its place (see UnreadableReason), and the reader goes on at the
// next member or element. A text cut short keeps what came before the cut, as Json::ParsePrefix does.
//
// What is marked: a number beyond a double's range (1e400) or of no number's form (+22, .5, 0x16), NaN and Infinity, a
// word that is no JSON literal (True, nul), a text in single quotes, a text with a byte that is no UTF-8, a control
// character or a broken escape, a member without a value ("Level":,), anything else that stands where a value belongs
// (a NUL byte), and a list or object nested deeper than a document may be. A value followed by something that is no
// separator ("Level":6<NUL>) is marked as a whole, since the damage may have cost it a character. A key that does not
// read becomes one that no record has. Comments, trailing commas and missing commas cost nothing. A number or word that
// the text ends in is left out, since the cut may have taken its last characters; whatever follows the document is
// ignored.
JsonPrefix ParseApart(std::string_view text);

// The text that ParseApart parses: the same text with the marks in place.
std::string MarkUnreadableValues(std::string_view text);

// Why the value could not be read, when it is such a mark; null for any other value.
const std::string* UnreadableReason(const Json& value);

}  // namespace lw
