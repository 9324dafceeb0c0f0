#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/core/errors.h"

namespace lw {

LW_ERROR(ContainerError, Error);

namespace detail {

// Types are told apart by their pointer type, which also works for those that are only declared.
using TypeKey = const std::type_info*;
template <class T>
TypeKey KeyOf() {
  return &typeid(std::remove_cv_t<T>*);
}

struct Request {
  TypeKey Type = nullptr;
  TypeKey Injectee = nullptr;
  std::optional<int> Id;
};

struct Roles {
  IInitializable* Initializable = nullptr;
  ITickable* Tickable = nullptr;
  ILateTickable* LateTickable = nullptr;
  IFixedTickable* FixedTickable = nullptr;
  IDisposable* Disposable = nullptr;
};

// One source of objects, shared by all the types that it is bound as.
struct Provider {
  TypeKey Type = nullptr;
  Callback<void*(Container& level, TypeKey injectee)> Create;
  Roles (*RolesOf)(void*) = nullptr;
  void* Instance = nullptr;
  TypeKey OnlyInto = nullptr;
  std::optional<int> Id;
  int Priority = 0;
  bool IsPerInjectee = false;
  bool IsEager = false;
  bool IsBeingCreated = false;
  bool IsEnlisted = false;
};

}  // namespace detail

// The options of a binding that was just made.
template <class T>
class Binding {
 public:
  Binding(Container& level, detail::Provider& provider) : level_(level), provider_(provider) {}

  // Also binds it as a base that Implements<> does not name.
  template <class Base>
  Binding& As();

  // Restricts it to those who ask for Named<T, id>, or to one class, for which it then hides a plain binding.
  template <class Id>
  Binding& WithId(Id id) {
    provider_.Id = static_cast<int>(id);
    return *this;
  }
  template <class Injectee>
  Binding& WhenInjectedInto() {
    provider_.OnlyInto = detail::KeyOf<Injectee>();
    return *this;
  }

  // Creates it when the level is initialized, even if nobody asks for it.
  Binding& NonLazy() {
    provider_.IsEager = true;
    return *this;
  }
  // Lets the level initialize and tick an instance, as it does its singles.
  Binding& Managed();
  // Lower numbers initialize first; the default is 0, and ties go by binding order.
  Binding& WithPriority(int priority) {
    provider_.Priority = priority;
    return *this;
  }

  // Creates it now.
  T& Resolve();

 private:
  Container& level_;
  detail::Provider& provider_;
};

// One level of bindings. It sees those of the levels around it, hides them with its own, and owns all that it creates.
// Bindings may be added at any time, also from a constructor that the container is running.
//
// Arguments go to the first free constructor parameter of their type. A reference parameter keeps referring to the
// object that was passed; everything else, texts included, is copied.
class Container final : public IDisposer, public IDisposable {
 public:
  Container();
  ~Container() override;

  // An inner level. It ends with this one at the latest, and is freed at the end of the frame in which it ends.
  Container& CreateChild();
  Container* Parent() const { return parent_; }

  // One shared T, made in this level at first use, bound as itself and as its interfaces.
  template <class T, class... Args>
  Binding<T> BindSingle(Args&&... args);
  // The same, with the object coming from a function.
  template <class T>
  Binding<T> BindFunction(Callback<T&(Container&)> create);
  // An object that lives elsewhere, for at least as long as this level.
  template <class T>
  Binding<T> BindInstance(T& object);
  // A value that this level keeps.
  template <class T>
  Binding<T> BindValue(T value);

  // A new T for each object that asks, made in the asker's level. `injectee` is the name of the asker's class.
  template <class T, class... Args>
  Binding<T> BindTransient(Args&&... args);
  template <class T>
  Binding<T> BindPerInjectee(Callback<T&(Container& level, const std::string& injectee)> create);
  // Answers Factory<Interface(Args...)> with a factory of Concrete.
  template <class Interface, class Concrete, class... Args>
  void BindFactory();

  // Resolve throws ContainerError, naming the whole chain, when there is no binding or more than one.
  template <class T>
  T& Resolve() {
    return *static_cast<T*>(Require({detail::KeyOf<T>()}));
  }
  template <class T, class Id>
  T& Resolve(Id id) {
    return *static_cast<T*>(Require({detail::KeyOf<T>(), nullptr, static_cast<int>(id)}));
  }
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(Find({detail::KeyOf<T>()}));
  }
  template <class T>
  All<T> ResolveAll();
  template <class T>
  bool HasBinding() {
    return Match({detail::KeyOf<T>()}).Source != nullptr;
  }

  // Makes a T without binding it. The level owns and disposes it, but does not initialize or tick it.
  template <class T, class... Args>
  T& Instantiate(Args&&... args);
  // Calls the object's Inject(...) with its dependencies, if it has such a function. For views and other objects that
  // something else creates.
  template <class T, class... Args>
  void InjectInto(T& object, Args&&... args);

  // Creates the singles that are not lazy or that the level manages, then initializes those not yet initialized.
  void Initialize();
  void Tick();
  void LateTick();
  void FixedTick();
  // Whether Initialize has found anything for each of them to tick.
  bool HasTickables() const { return !tickables_.empty(); }
  bool HasLateTickables() const { return !lateTickables_.empty(); }
  bool HasFixedTickables() const { return !fixedTickables_.empty(); }

  // Dispose ends the inner levels, then what this one created or was given, in that order.
  void Add(Disposable item) override { content_.Add(std::move(item)); }
  void Dispose() override;
  bool IsDisposed() const { return isDisposed_; }

  // The untyped forms that the templates come down to.
  void* Require(const detail::Request& request);
  void* Find(const detail::Request& request);
  std::vector<void*> FindAll(const detail::Request& request);

 private:
  template <class T>
  friend class Binding;
  struct Store;

  struct Contract {
    detail::Provider* Source = nullptr;
    void* (*Cast)(void*) = nullptr;
    Container* Home = nullptr;
  };

  // Marks a class as under construction, for the chain in error messages.
  struct ChainLink {
    explicit ChainLink(detail::TypeKey type);
    ~ChainLink();
  };

  template <class T>
  Binding<T> Bind(Callback<void*(Container&, detail::TypeKey)> create, bool isPerInjectee);
  template <class T, class Base>
  void BindAs(detail::Provider& provider);

  static std::string NameOf(detail::TypeKey type);
  detail::Provider& AddProvider(detail::TypeKey type, Callback<void*(Container&, detail::TypeKey)> create,
                                bool isPerInjectee);
  void AddContract(detail::TypeKey type, detail::Provider& provider, void* (*cast)(void*));
  Contract Match(const detail::Request& request);
  void* Provide(Contract contract, detail::TypeKey injectee);
  void* SharedInstance(detail::Provider& provider);
  void Own(void* object, void (*destroy)(void*), IDisposable* disposable);
  std::vector<IInitializable*> EnlistNewObjects();
  template <class Role>
  void TickAll(const std::vector<Role*>& objects, void (Role::*tick)());

  Container* parent_ = nullptr;
  std::vector<std::shared_ptr<Container>> children_;
  std::vector<std::unique_ptr<detail::Provider>> providers_;
  std::unordered_map<std::type_index, std::vector<Contract>> contracts_;
  std::vector<ITickable*> tickables_;
  std::vector<ILateTickable*> lateTickables_;
  std::vector<IFixedTickable*> fixedTickables_;
  std::shared_ptr<Store> store_;
  CompositeDisposable content_;
  bool isDisposed_ = false;
};

}  // namespace lw

#include "engine/container/container_templates.h"
