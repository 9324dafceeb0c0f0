#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace lw {

namespace detail {

// The counted reference to a stored callable. It is not a template, which keeps each Callback cheap to compile.
class CallbackCore {
 public:
  CallbackCore() = default;
  CallbackCore(const CallbackCore& other) noexcept;
  CallbackCore(CallbackCore&& other) noexcept;
  CallbackCore& operator=(const CallbackCore& other) noexcept;
  CallbackCore& operator=(CallbackCore&& other) noexcept;
  ~CallbackCore();

  explicit operator bool() const { return body_ != nullptr; }

 protected:
  // What each kind of callable does, in a table of its own: a body that held the two functions itself took 16 bytes
  // more of the heap, with the allocator's rounding, for a callable that captures one pointer, and there are tens of
  // thousands of those.
  struct Body;
  struct Operations {
    void (*Destroy)(Body*);
  };
  struct Body {
    const Operations* Does;
    int References = 1;
  };

  // Throws NullReferenceError when there is no callable.
  Body* RequireBody() const;

  Body* body_ = nullptr;
};

}  // namespace detail

template <class Signature>
class Callback;

// A callable of one signature, for the main thread. Copies share the callable, which may be move-only, and a call
// keeps it alive, so a callback may drop the last reference to itself.
template <class R, class... Args>
class Callback<R(Args...)> : public detail::CallbackCore {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class F>
  requires(!std::is_same_v<F, Callback> &&
           requires(F & f, Args&&... args) { static_cast<R>(f(static_cast<Args&&>(args)...)); }) Callback(F function) {
    body_ = new Holder<F>{{&Holder<F>::Table}, static_cast<F&&>(function)};
  }

  R operator()(Args... args) const {
    const CallbackCore keepAlive = *this;
    Body* body = RequireBody();
    return static_cast<const Signed*>(body->Does)->Call(body, static_cast<Args&&>(args)...);
  }

 private:
  struct Signed : Operations {
    R (*Call)(Body*, Args&&...);
  };

  template <class F>
  struct Holder : Body {
    F Function;

    static void Delete(Body* body) { delete static_cast<Holder*>(body); }
    static R Call(Body* body, Args&&... args) {
      return static_cast<R>(static_cast<Holder*>(body)->Function(static_cast<Args&&>(args)...));
    }
    static constexpr Signed Table{{&Delete}, &Call};
  };
};

using Action = Callback<void()>;

}  // namespace lw
