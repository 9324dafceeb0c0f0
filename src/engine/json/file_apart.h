#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/json/json_apart.h"

namespace lw {

// Reads a file's text apart (see ReadJsonApart), so that a damaged value costs itself, and tells of the damage once:
// one line for each kind, with its count, and one for a text cut short, whatever the number of values it cost. `what`
// names the file in those lines ("The store's ledger").
//
//   const JsonApart read = ReadFileApart(text, "The store's ledger", [&](const std::string& line) { log(line); });
JsonApart ReadFileApart(std::string_view text, std::string_view what, const Callback<void(const std::string&)>& tell);
// The same, the text's events handed to `root` (see ReadJsonApartInto) in place of building a document.
JsonApart ReadFileApartInto(std::string_view text, const JsonShape& shape, JsonFiller& root, std::string_view what,
                            const Callback<void(const std::string&)>& tell);

}  // namespace lw
