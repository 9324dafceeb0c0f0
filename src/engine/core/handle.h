#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/callback.h"

namespace lw {

class IDisposer;

namespace detail {
enum class Life : char { Alive, Ended, Freed };
using LifeToken = std::shared_ptr<const Life>;
LifeToken LifeOf(IDisposer& owner);
[[noreturn]] void ThrowHandleGone();
}  // namespace detail

// The base of objects that a Handle can watch.
class Tracked {
 public:
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  // False from the moment the object is destroyed, although its memory lasts until the frame ends.
  bool Exists() const { return !life_ || *life_ == detail::Life::Alive; }

 protected:
  Tracked() = default;
  ~Tracked();

  void MarkEnded();

 private:
  template <class T>
  friend class Handle;

  const std::shared_ptr<detail::Life>& Watched() const;

  // Made for the first handle: most nodes and components are never watched, and a life of their own each was tens of
  // thousands of small blocks. One that ends unwatched shares a life that has ended, so that a level torn down does
  // not make one for each of its nodes.
  mutable std::shared_ptr<detail::Life> life_;
};

// A weak reference that can be asked whether its object still exists.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T& object) : Handle(&object) {}
  Handle(T* object) : object_(object) {
    if (object) life_ = static_cast<const Tracked*>(object)->Watched();
  }
  Handle(std::nullptr_t) {}
  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Handle(const Handle<U>& other)
      : object_(other.IsInMemory() ? other.object_ : nullptr), life_(other.life_) {}

  // A handle to any object, tracked or not, that exists until `owner` ends.
  static Handle Until(IDisposer& owner, T& object) {
    Handle handle;
    handle.object_ = &object;
    handle.life_ = detail::LifeOf(owner);
    return handle;
  }

  bool Exists() const { return life_ && *life_ == detail::Life::Alive; }
  explicit operator bool() const { return Exists(); }
  // The object, or null once it has ended.
  T* Get() const { return Exists() ? object_ : nullptr; }

  // These still reach an object that ended in this frame, so a handler can carry on. Later they throw.
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!IsInMemory()) detail::ThrowHandleGone();
    return *object_;
  }

  bool operator==(const Handle& other) const { return life_ == other.life_; }

 private:
  template <class U>
  friend class Handle;

  bool IsInMemory() const { return life_ && *life_ != detail::Life::Freed; }

  T* object_ = nullptr;
  detail::LifeToken life_;
};

// The action, which does nothing once `owner` has ended: for a callback of a short-lived object that something longer
// lived keeps, as the screen's fade keeps what a panel does behind it.
Action WhileOwned(IDisposer& owner, Action action);

}  // namespace lw
