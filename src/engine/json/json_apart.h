#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/json.h"

// Reading a text from outside (a file, an answer) so that damage costs only what it damages. The text is held to
// JSON's grammar (RFC 8259) value by value: what does not read there becomes a mark in its place (see
// UnreadableReason), and reading takes up again at the next member of the object it is in, or the next entry of its
// list. A closer that does not match the bracket it would close, or after which the text cannot go on, is damage and
// no closer. A list or object left unclosed ends where its record's next member begins. A text cut short keeps what
// came before the cut (see `Whole` and `OpenPath`); whatever follows the document is no part of it.
//
//   const JsonApart read = ReadJsonApart(text, ShapeOf<Answer>());
//   if (read.Damaged > 0) ...                // each damaged value is marked where it stood
//
// With a shape (json_shape.h), only what a reader looks at is built: an unknown member, or damage within one, costs
// nothing. No text of any length or nesting makes it crash or take more than time linear in its size.
namespace lw {

class JsonFiller;
class JsonShape;

struct JsonApart {
  // What reads, a mark in place of each value that did not.
  Json Value;
  // Whether the text ended outside the document; where it did not, the keys, and indexes as numbers, that lead from
  // the root to the innermost container left open (as JsonPrefix has them).
  bool Whole = true;
  std::vector<std::string> OpenPath;
  // For each step of OpenPath, whether it is an index: the container that it leads out of is a list.
  std::vector<bool> OpenPathIndexes;
  // How many values were marked, and how many of each kind of damage ("a closer that closes nothing", 3).
  std::size_t Damaged = 0;
  std::vector<std::pair<std::string, std::size_t>> DamageByKind;
  // Each list cut at the bound that its shape gives, by its path, and why ("left out 12 entries past the first 100").
  std::vector<std::pair<std::string, std::string>> LeftOut;
};

// Whether a kind of damage of DamageByKind stays within the one value that it marks (a broken literal, text or number,
// or nesting too deep), where any other kind means that the text's form is damaged around it.
bool DamagesOnlyItsValue(std::string_view kind);

// What a shape decides: what is built, or only where reading takes up again, with everything built (for a document
// that is changed as a whole before its records read it, as a savegame that is migrated). Where everything is built,
// `unshaped` may name the only members built of what the shape does not name (JsonShape::WholeOfMembers); each other
// member is passed over as the shape's own reading passes over it, and keeps its place in its object as true where it
// held a plain value but null, however deep, and as null where it did not.
enum class JsonApartBuilds { WhatTheShapeNames, Everything };

// The one way to read a text apart.
JsonApart ReadJsonApart(std::string_view text);
JsonApart ReadJsonApart(std::string_view text, const JsonShape& shape,
                        JsonApartBuilds builds = JsonApartBuilds::WhatTheShapeNames,
                        const JsonShape* unshaped = nullptr);

// The same reading, its events handed to `root` (see JsonFiller) in place of building a document: what it gives back
// says all but the Value, which stays null.
JsonApart ReadJsonApartInto(std::string_view text, const JsonShape& shape, JsonFiller& root,
                            JsonApartBuilds builds = JsonApartBuilds::WhatTheShapeNames,
                            const JsonShape* unshaped = nullptr);

// For fillers of the reading apart: what builds one value as ReadJsonApart builds it, within `shape`, and hands it to
// `done` as it closes; what passes over a value that nothing reads; the shape of the value that begins within one of
// `shape`, at `key` in an object.
std::unique_ptr<JsonFiller> BuildApart(bool isObject, int line, const JsonShape* shape,
                                       std::function<void(Json&&)> done);
std::unique_ptr<JsonFiller> PassOverApart();
const JsonShape* ShapeWithin(const JsonShape* shape, bool inObject, std::string_view key);

// A mark in place of a value that could not be read, for a reason that a reader finds only later.
Json UnreadableMark(std::string_view reason);

// Why the value could not be read, when it is such a mark; null for any other value.
const std::string* UnreadableReason(const Json& value);

}  // namespace lw
