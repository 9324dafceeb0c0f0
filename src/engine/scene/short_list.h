#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace lw {

// A growing list of plain values that are mostly one or two, as the items of a node: those are held in place, so that
// reading them takes no other cache line than that of the owner.
template <class T>
class ShortList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ShortList() = default;
  ShortList(const ShortList&) = delete;
  ShortList& operator=(const ShortList&) = delete;
  ~ShortList() {
    if (!IsInPlace()) delete[] elsewhere_;
  }

  const T* begin() const { return IsInPlace() ? inPlace_ : elsewhere_; }
  const T* end() const { return begin() + size_; }
  std::size_t size() const { return size_; }

  void push_back(T value) {
    if (size_ == capacity_) Grow();
    (IsInPlace() ? inPlace_ : elsewhere_)[size_++] = value;
  }

 private:
  static constexpr std::uint32_t InPlace = 2;

  bool IsInPlace() const { return capacity_ == InPlace; }
  void Grow() {
    T* const grown = new T[capacity_ * 2];
    std::copy(begin(), end(), grown);
    if (!IsInPlace()) delete[] elsewhere_;
    elsewhere_ = grown;
    capacity_ *= 2;
  }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = InPlace;
  union {
    T inPlace_[InPlace] = {};
    T* elsewhere_;
  };
};

}  // namespace lw
