#pragma once

#include <cstddef>
#include <iterator>

namespace lw::detail {

// Feeds the parser, noting the line of the last visible character that it took.
struct LineCountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char& operator*() const { return *Position; }
  bool operator==(const LineCountingIterator& other) const { return Position == other.Position; }
  LineCountingIterator& operator++() {
    if (*Position++ == '\n') {
      ++NextLine;
    } else {
      *Line = NextLine;
    }
    return *this;
  }

  const char* Position;
  int* Line;
  int NextLine = 1;
};

}  // namespace lw::detail
