#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Texts found by their keys, read once and kept for the run: the keys and texts lie one after the other in one block,
// with a sorted index into it. As a map of strings, each entry took a node and up to two blocks of its own.
class TextTable {
 public:
  // A key given twice keeps the last text.
  void Add(std::string_view key, std::string_view text);
  // Once all are added, before the first Find.
  void Seal();

  std::optional<std::string_view> Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key).has_value(); }
  int Size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::uint32_t KeyAt, KeyLength, TextLength;
  };

  std::string_view KeyOf(const Entry& entry) const;

  std::string chars_;  // each key followed by its text
  std::vector<Entry> entries_;
};

}  // namespace lw
