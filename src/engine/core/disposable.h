#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"

namespace lw {

class IDisposer;

// An object whose activity can be ended. Disposing is not freeing, and a second Dispose does nothing.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// A shared handle to something that can be ended once: a subscription, a timer, a bonus. It acts on Dispose, never on
// destruction, so dropping the handle keeps the thing. An empty handle counts as disposed.
class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(Action onDispose);

  // A handle that disposes `object`, which must outlive the call.
  static Disposable Of(IDisposable& object);

  void Dispose() const;
  bool IsDisposed() const;
  Disposable AddTo(IDisposer& owner) const;

  bool operator==(const Disposable& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<Action> state_;
};

// An owner: what is added ends when the owner does, in the order added, or at once if the owner has already ended.
class IDisposer {
 public:
  virtual ~IDisposer() = default;
  virtual void Add(Disposable item) = 0;

  void OnDisposal(Action action) { Add(Disposable(std::move(action))); }
};

// The ordinary owner. It also ends its content when it is destroyed, and forgets items that ended by themselves, so
// a long-lived one does not grow with every one-shot timer.
class CompositeDisposable : public IDisposer, public IDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() override;

  void Add(Disposable item) override;

  // Dispose ends the content and the owner; Clear ends the content and leaves the owner open for more.
  void Dispose() override;
  void Clear();

  bool IsDisposed() const { return disposed_; }
  // The number of items held, some of which may have ended since.
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

// An owner of one thing at a time: adding ends what it held before.
class SerialDisposable : public IDisposer, public IDisposable {
 public:
  SerialDisposable() = default;
  SerialDisposable(const SerialDisposable&) = delete;
  SerialDisposable& operator=(const SerialDisposable&) = delete;
  ~SerialDisposable() override;

  void Add(Disposable item) override;
  void Dispose() override;
  void Clear() { Add({}); }

  bool IsDisposed() const { return disposed_; }
  // Whether it holds something that has not ended.
  bool IsRunning() const { return !current_.IsDisposed(); }

 private:
  Disposable current_;
  bool disposed_ = false;
};

// Keeps `object` alive until the frame ends, so that callers further up the stack can carry on using it.
void ReleaseAtFrameEnd(std::shared_ptr<void> object);
// Frees those objects, last first. The frame loop calls it.
void ReleasePending();
// Has the memory freed at the end of this frame go back to the system, rather than stay with the process for what
// comes next: for when much has been let go of that will not come back soon, as a screen that has closed.
void ReturnFreedMemoryAtFrameEnd();

namespace detail {
void Adopt(IDisposer& owner, std::shared_ptr<void> object, IDisposable* disposable);
}

// Creates an object that belongs to `owner`: when that ends, the object is disposed (if it is an IDisposable), and
// freed at the end of the frame.
template <class T, class... Args>
T& Make(IDisposer& owner, Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  IDisposable* disposable = nullptr;
  if constexpr (std::is_convertible_v<T*, IDisposable*>) disposable = object;
  void (*destroy)(void*) = [](void* pointer) { delete static_cast<T*>(pointer); };
  detail::Adopt(owner, std::shared_ptr<void>(static_cast<void*>(object), destroy), disposable);
  return *object;
}

}  // namespace lw
