/*
 * Keeps keys and texts end to end in one string and finds them by binary search. Add only appends,
 * Seal sorts the index and drops repeated keys, and Find relies on that order.
 */
#include "engine/core/text_table.h"

#include <algorithm>

namespace lw {

void TextTable::Add(std::string_view key, std::string_view text) {
  entries_.push_back({static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(key.size()),
                      static_cast<std::uint32_t>(text.size())});
  chars_.append(key).append(text);
}

void TextTable::Seal() {
  // An unstable sort could shuffle equal keys, and the loop below would then keep an arbitrary one
  // of their texts.
  std::ranges::stable_sort(entries_, {}, [this](const Entry& entry) { return KeyOf(entry); });
  // Of equal keys, the last added comes last.
  std::vector<Entry> kept;
  kept.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    if (!kept.empty() && KeyOf(kept.back()) == KeyOf(entry)) kept.pop_back();
    kept.push_back(entry);
  }
  entries_ = std::move(kept);
  chars_.shrink_to_fit();
}

std::optional<std::string_view> TextTable::Find(std::string_view key) const {
  const auto found = std::ranges::lower_bound(entries_, key, {}, [this](const Entry& entry) { return KeyOf(entry); });
  if (found == entries_.end() || KeyOf(*found) != key) return std::nullopt;
  // The view points into the shared string, so a later Add or Seal can invalidate it.
  return std::string_view(chars_).substr(found->KeyAt + found->KeyLength, found->TextLength);
}

std::string_view TextTable::KeyOf(const Entry& entry) const {
  return std::string_view(chars_).substr(entry.KeyAt, entry.KeyLength);
}

}  // namespace lw
