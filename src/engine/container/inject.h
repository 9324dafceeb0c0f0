#pragma once

#include <vector>

#include "engine/core/callback.h"

// What a class needs in order to be made by a container. Only code that binds or resolves needs container.h.

// Declares the constructor that the container calls: LW_INJECT(Lamp(ISwitch& power, int watts));
// Each parameter is taken from the caller's arguments if one fits its type, and otherwise by its form:
//   T&, const T&     the bound T                     T*              the bound T, or null: an absent feature
//   T                a copy of the bound T           All<T>          every bound T, this level's first
//   Named<T, Id>     the T bound with that id        Lazy<T>         the bound T, resolved at first use
//   Container&       the object's own level          Factory<T(A)>   makes new Ts in the object's own level
#define LW_INJECT(...)                 \
  using InjectSignature = __VA_ARGS__; \
  explicit __VA_ARGS__

namespace lw {

class Container;

template <class... Types>
struct TypeList {};

namespace detail {
struct HasInterfaces {};
template <class... Bases>
struct InterfaceMark : HasInterfaces {};
}  // namespace detail

// Derives from `Bases`, and has the container bind the class as each of them, and as whatever they implement in turn.
// A base's constructor is reached as Implements(...).
template <class... Bases>
class Implements : public Bases..., public detail::InterfaceMark<Bases...> {
 public:
  using Bases::Bases...;
  using Interfaces = TypeList<Bases...>;
};

// A bound single with one of these bases, or with IDisposable, is created when its level is initialized, and is then
// initialized, ticked and disposed by the level.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

class IFixedTickable {
 public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;
};

template <class T>
using All = std::vector<T*>;

// `Id` is an enumeration value.
template <class T, auto Id>
class Named {
 public:
  Named(T& object) : object_(object) {}

  operator T&() const { return object_; }
  T& operator*() const { return object_; }
  T* operator->() const { return &object_; }

 private:
  T& object_;
};

// For a dependency that is bound later than its user is made, or that would close a circle.
template <class T>
class Lazy {
 public:
  explicit Lazy(Callback<T&()> resolve) : resolve_(std::move(resolve)) {}

  T& operator*() const { return object_ ? *object_ : *(object_ = &resolve_()); }
  T* operator->() const { return &**this; }

 private:
  Callback<T&()> resolve_;
  mutable T* object_ = nullptr;
};

template <class Signature>
class Factory;

// Makes objects that the asker's level owns. A concrete T needs no binding, only its header where the asker is bound;
// for an interface see Container::BindFactory.
template <class T, class... Args>
class Factory<T(Args...)> {
 public:
  explicit Factory(Callback<T&(Args...)> create) : create_(std::move(create)) {}

  T& Create(Args... args) const { return create_(static_cast<Args&&>(args)...); }

 private:
  Callback<T&(Args...)> create_;
};

}  // namespace lw
