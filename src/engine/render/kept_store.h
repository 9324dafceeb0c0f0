#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace lw {

// Items in an array that keeps them past its end when it is emptied, for what is filled afresh every frame: growing it
// again writes nothing but the items, and one who finds the same items there again need not write them at all. A
// moved-from store is empty.
template <class T>
class KeptStore {
 public:
  KeptStore() = default;
  KeptStore(KeptStore&& other) noexcept : items_(std::move(other.items_)), size_(std::exchange(other.size_, 0)) {}
  KeptStore& operator=(KeptStore&& other) noexcept {
    items_ = std::move(other.items_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  std::span<const T> Items() const { return {items_.data(), size_}; }
  std::size_t Size() const { return size_; }
  void Clear() { size_ = 0; }
  void Add(const T& item) { *Extend(1) = item; }
  // Makes room for that many more items at the end, and returns the first. What was kept there is left as it is.
  T* Extend(std::size_t count) {
    if (items_.size() < size_ + count) items_.resize(size_ + count);
    T* const first = items_.data() + size_;
    size_ += count;
    return first;
  }
  // Whether that many items are kept past the end.
  bool KeepsBeyondEnd(std::size_t count) const { return size_ + count <= items_.size(); }

 private:
  std::vector<T> items_;
  std::size_t size_ = 0;
};

}  // namespace lw
