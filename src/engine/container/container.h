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

// A dependency that Container::Verify found unmet.
struct UnmetDependency {
  // "Nothing is bound as", "More than one object is bound as", or what else stands in the way.
  std::string Problem;
  // The type asked for; empty when the problem is the binding itself.
  std::string Type;
  // From the binding down to the class whose parameter it is, through the factories in between.
  std::vector<std::string> Chain;
  // The level where it was looked for, and those around it: "MapInstaller < Game < Savegame < Project".
  std::string Level;

  std::string Text() const;
};

// All that Verify found unmet, one line each.
class UnmetDependenciesError : public ContainerError {
 public:
  explicit UnmetDependenciesError(std::vector<UnmetDependency> unmet);
  const std::vector<UnmetDependency>& Unmet() const { return unmet_; }

 private:
  std::vector<UnmetDependency> unmet_;
};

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

// One thing that making an object asks of a level, as Verify sees it.
struct Need;
using NeedList = std::vector<Need>;
using Planner = void (*)(NeedList& needs);

struct Need {
  enum class Form { One, Optional, List, Made };
  Form Kind = Form::One;
  Request Wanted;
  // For Made: what the made class asks in turn, in the same level.
  Planner Made = nullptr;
};

// A level that a binding opens at run time, as Verify builds it.
struct SubLevelPlan {
  std::string Name;
  Callback<void(Container& level)> Build;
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
  // What making its object asks of the level, for Verify. A binding of a function has to state it.
  std::vector<Planner> Needs;
  bool StatesNeeds = true;
  SubLevelPlan Opens;
};

}  // namespace detail

// The options of a binding that was just made.
template <class T>
class Binding {
  friend class Container;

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

  // What the function of BindFunction or BindPerInjectee asks of its level, which Verify cannot see by itself: the
  // types that it resolves, in the forms of LW_INJECT's parameters (nothing at all: Needs<>()); a class that it
  // instantiates with arguments of these types; a view into which it injects.
  template <class... Types>
  Binding& Needs();
  template <class Made, class... Args>
  Binding& Constructs();
  template <class View>
  Binding& Injects();
  // A level that it opens at run time, as `build` makes it; Verify builds a planned one and checks it too. What the
  // function asks of that level then counts as stated.
  Binding& Opens(std::string name, Callback<void(Container& level)> build) {
    provider_.StatesNeeds = true;
    provider_.Opens = {std::move(name), std::move(build)};
    return *this;
  }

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
  explicit Container(std::string name = "Root");
  ~Container() override;

  // An inner level. It ends with this one at the latest, and is freed at the end of the frame in which it ends.
  Container& CreateChild(std::string name = "Child");
  Container* Parent() const { return parent_; }
  // Its name, and those of the levels around it: "Game < Savegame < Project".
  std::string Path() const;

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
  // Stands for a T that the level gets when it opens, such as a panel's view and arguments, in a planned level. Verify
  // takes it as bound; resolving it fails.
  template <class T>
  Binding<T> BindPlaceholder();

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
  // The same for a T that nobody keeps, such as a panel's controller. A planned level only notes what T asks of it.
  template <class T, class... Args>
  void Create(Args&&... args);
  // Calls the object's Inject(...) with its dependencies, if it has such a function. For views and other objects that
  // something else creates.
  template <class T, class... Args>
  void InjectInto(T& object, Args&&... args);

  // Creates the singles that are not lazy or that the level manages, then initializes those not yet initialized. An
  // error of an initializer comes as a ContainerError that names its class, except a ContentError, which comes as it
  // is.
  void Initialize();
  void Tick();
  void LateTick();
  void FixedTick();
  // Whether Initialize has found anything for each of them to tick.
  bool HasTickables() const { return !tickables_.empty(); }
  bool HasLateTickables() const { return !lateTickables_.empty(); }
  bool HasFixedTickables() const { return !fixedTickables_.empty(); }

  // Checks, without making anything, that whatever this level's bindings make can have each of its dependencies from
  // this level or those around it: every parameter of a bound class, in each of LW_INJECT's forms, and whatever a
  // binding of a function states (an optional one may be missing; a list may be empty; a factory's class is checked
  // as if it were bound here). A binding that opens a level at run time (Binding::Opens) has it built, planned, and
  // checked in the same way. What a transient or per-injectee binding makes is checked here too, though it is made in
  // the asker's level. Throws UnmetDependenciesError naming all that are unmet; otherwise gives the paths of the levels
  // that it checked, this one first.
  std::vector<std::string> Verify();
  // A planned level stands for one that opens at run time: it is built as that one would be, with placeholders for
  // what it would be given and with Create making nothing, so that Verify can check it.
  Container& CreatePlannedChild(std::string name);
  bool IsPlanned() const { return isPlanned_; }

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

  struct Verification;

  template <class T>
  Binding<T> Bind(Callback<void*(Container&, detail::TypeKey)> create, bool isPerInjectee,
                  detail::Planner needs = nullptr);
  // For a function, which has to state what it needs.
  template <class T>
  Binding<T> BindUnstated(Callback<void*(Container&, detail::TypeKey)> create, bool isPerInjectee);
  template <class T, class Base>
  void BindAs(detail::Provider& provider);

  static std::string NameOf(detail::TypeKey type);
  detail::Provider& AddProvider(detail::TypeKey type, Callback<void*(Container&, detail::TypeKey)> create,
                                bool isPerInjectee);
  void AddContract(detail::TypeKey type, detail::Provider& provider, void* (*cast)(void*));
  // Throws when more than one contract fits, unless it is told to count them.
  Contract Match(const detail::Request& request, int* count = nullptr);
  void* Provide(Contract contract, detail::TypeKey injectee);
  void* SharedInstance(detail::Provider& provider);
  void Own(void* object, void (*destroy)(void*), IDisposable* disposable);
  std::vector<IInitializable*> EnlistNewObjects();
  template <class Role>
  void TickAll(const std::vector<Role*>& objects, void (Role::*tick)());
  void VerifyInto(Verification& verification);
  void CheckNeeds(detail::Planner planner, std::vector<std::string>& chain, Verification& verification);
  void CheckSubLevel(const detail::SubLevelPlan& plan, std::vector<std::string>& chain, Verification& verification);

  std::string name_;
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
  bool isPlanned_ = false;
};

}  // namespace lw

#include "engine/container/container_templates.h"
