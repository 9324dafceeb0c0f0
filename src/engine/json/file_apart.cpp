/*
 * Both entry points read the whole text first and report afterwards through one helper, so `tell`
 * is not called while reading is still going on.
 */
#include "engine/json/file_apart.h"

#include <fmt/core.h>

namespace lw {

namespace {

void TellDamage(const JsonApart& read, std::string_view what, const Callback<void(const std::string&)>& tell) {
  // Three damaged values of one kind give a single line with "3 damaged values"; an empty map
  // gives none.
  for (const auto& [kind, count] : read.DamageByKind)
    tell(fmt::format("{} holds {} damaged {} of one kind, each left out: {}", what, count,
                     count == 1 ? "value" : "values", kind));
  if (!read.Whole) tell(fmt::format("{} is cut short; what came before the cut is kept", what));
}

}  // namespace

JsonApart ReadFileApart(std::string_view text, std::string_view what, const Callback<void(const std::string&)>& tell) {
  JsonApart read = ReadJsonApart(text);
  TellDamage(read, what, tell);
  return read;
}

JsonApart ReadFileApartInto(std::string_view text, const JsonShape& shape, JsonFiller& root, std::string_view what,
                            const Callback<void(const std::string&)>& tell) {
  // `root` has already received its events when `tell` first hears of damage.
  JsonApart read = ReadJsonApartInto(text, shape, root);
  TellDamage(read, what, tell);
  return read;
}

}  // namespace lw
