#pragma once

#include <utility>

namespace lw::rx {

// Streams live on the main thread and pin their receivers for every value, so they count references without atomics.
class Counted {
 public:
  Counted() = default;
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted() = default;

 private:
  template <class T>
  friend class Ref;

  void Release();

  int references_ = 0;
};

// Shared ownership of a Counted object.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* object) : object_(object) {
    if (object_) ++static_cast<Counted*>(object_)->references_;
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_) static_cast<Counted*>(object_)->Release();
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// The value behind a pointer that is known to point at a T.
template <class T>
[[gnu::always_inline]] inline const T& As(const void* value) {
  return *static_cast<const T*>(value);
}

// An immutable, shared value of any type: how the untyped operators keep a value for later.
class Box {
 public:
  Box() = default;

  template <class T>
  static Box Copy(const void* value) {
    auto* holder = new Holder<T>(As<T>(value));
    return Box(holder, &holder->value);
  }

  const void* Get() const { return value_; }
  explicit operator bool() const { return static_cast<bool>(holder_); }

 private:
  template <class T>
  struct Holder final : Counted {
    explicit Holder(const T& source) : value(source) {}
    T value;
  };

  Box(Counted* holder, const void* value) : holder_(holder), value_(value) {}

  Ref<Counted> holder_;
  const void* value_ = nullptr;
};

using Copier = Box (*)(const void*);

}  // namespace lw::rx
