/*
 * Matches constructor and Inject parameters at compile time with the arguments given, and takes
 * the rest from a level. Call decides for each parameter where its value comes from; Parameter
 * then fetches it at run time, while NeedOf describes the same request for Verify, so the two have
 * to agree for each form. The Bind functions wrap this in type-erased callbacks that a provider
 * keeps, and BindAs records the casts that turn the erased pointer into each bound type.
 * Instantiate is where an object is finally constructed and handed to the level that owns it.
 */
#pragma once

// The templates of container.h: how a constructor's parameters are filled.

#include <array>
#include <tuple>

namespace lw {
namespace detail {

template <class Role, class T>
Role* AsRole(T* object) {
  if constexpr (std::is_convertible_v<T*, Role*>) return object;
  return nullptr;
}

template <class T>
Roles RolesOf(void* pointer) {
  T* object = static_cast<T*>(pointer);
  return {AsRole<IInitializable>(object), AsRole<ITickable>(object), AsRole<ILateTickable>(object),
          AsRole<IFixedTickable>(object), AsRole<IDisposable>(object)};
}

// IDisposable counts as well, so BindSingle makes even a class that is merely disposable when the
// level is initialized, not at first use.
template <class T>
constexpr bool IsManaged =
    std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> || std::is_base_of_v<ILateTickable, T> ||
    std::is_base_of_v<IFixedTickable, T> || std::is_base_of_v<IDisposable, T>;

// The void pointer holds the address of the T part of the object, so it may only be cast back to
// that same T; with several bases, another type can sit at another address.
template <class T>
void* Erase(T& object) {
  return const_cast<std::remove_const_t<T>*>(&object);
}

// Takes one parameter from a level, according to its form.
template <class T>
struct Parameter {
  static T& From(Container& level, TypeKey injectee) { return *static_cast<T*>(level.Require({KeyOf<T>(), injectee})); }
};

template <class T>
struct Parameter<T*> {
  // Null when nothing is bound, but more than one binding still throws, as for a required
  // parameter.
  static T* From(Container& level, TypeKey injectee) { return static_cast<T*>(level.Find({KeyOf<T>(), injectee})); }
};

template <class T>
struct Parameter<All<T>> {
  static All<T> From(Container& level, TypeKey injectee) {
    All<T> objects;
    for (void* object : level.FindAll({KeyOf<T>(), injectee})) objects.push_back(static_cast<T*>(object));
    return objects;
  }
};

template <class T, auto Id>
struct Parameter<Named<T, Id>> {
  static Named<T, Id> From(Container& level, TypeKey injectee) {
    return *static_cast<T*>(level.Require({KeyOf<T>(), injectee, static_cast<int>(Id)}));
  }
};

template <class T>
struct Parameter<Lazy<T>> {
  static Lazy<T> From(Container& level, TypeKey injectee) {
    // Nothing is looked up until this function runs, so the lookup is not part of the asker's
    // construction. The level is held by reference and has to exist at that time.
    return Lazy<T>([&level, injectee]() -> T& { return Parameter<T>::From(level, injectee); });
  }
};

// Each call makes another Concrete, which the level owns until it ends; the caller gets only a
// reference.
template <class Interface, class Concrete, class... Args>
Factory<Interface(Args...)> FactoryIn(Container& level) {
  return Factory<Interface(Args...)>(
      [&level](Args... args) -> Interface& { return level.Instantiate<Concrete>(static_cast<Args&&>(args)...); });
}

template <class T, class... Args>
struct Parameter<Factory<T(Args...)>> {
  using Result = Factory<T(Args...)>;

  static Result From(Container& level, TypeKey injectee) {
    // A class that declares its constructor needs no binding for its factory. For any other T,
    // such as an interface, the factory itself must be bound, as BindFactory does.
    if constexpr (requires { typename T::InjectSignature; }) {
      return FactoryIn<T, T, Args...>(level);
    } else {
      return *static_cast<Result*>(level.Require({KeyOf<Result>(), injectee}));
    }
  }
};

// What one parameter asks of a level, according to its form, as Parameter takes it.
template <class T>
struct NeedOf {
  static void Add(NeedList& needs, TypeKey injectee) { needs.push_back({Need::Form::One, {KeyOf<T>(), injectee}}); }
};

template <class T>
struct NeedOf<T*> {
  static void Add(NeedList& needs, TypeKey injectee) {
    needs.push_back({Need::Form::Optional, {KeyOf<T>(), injectee}});
  }
};

template <class T>
struct NeedOf<All<T>> {
  static void Add(NeedList& needs, TypeKey injectee) { needs.push_back({Need::Form::List, {KeyOf<T>(), injectee}}); }
};

template <class T, auto Id>
struct NeedOf<Named<T, Id>> {
  static void Add(NeedList& needs, TypeKey injectee) {
    needs.push_back({Need::Form::One, {KeyOf<T>(), injectee, static_cast<int>(Id)}});
  }
};

// A lazy dependency is checked like a direct one: it is resolved later, but it still has to be
// there.
template <class T>
struct NeedOf<Lazy<T>> : NeedOf<T> {};

template <class T, class... Args>
void ConstructorNeeds(NeedList& needs);

template <class T, class... Args>
struct NeedOf<Factory<T(Args...)>> {
  static void Add(NeedList& needs, TypeKey injectee) {
    if constexpr (requires { typename T::InjectSignature; }) {
      needs.push_back({Need::Form::Made, {KeyOf<T>(), injectee}, &ConstructorNeeds<T, Args...>});
    } else {
      needs.push_back({Need::Form::One, {KeyOf<Factory<T(Args...)>>(), injectee}});
    }
  }
};

// A const std::string& parameter counts as a value here, so a text passed for it is copied and a
// literal can be converted.
template <class P>
constexpr bool RefersToArgument = std::is_reference_v<P> && !std::is_same_v<std::remove_cvref_t<P>, std::string>;

// Whether an argument A is meant for a parameter P. Numbers and enumerations must match exactly.
template <class P, class A>
constexpr bool Accepts() {
  using Wanted = std::remove_cvref_t<P>;
  using Given = std::remove_cvref_t<A>;
  // The same type fits whatever its const or reference. Beyond that, a Derived fits a Base& and a
  // literal fits a std::string, but an int fits neither a float nor a long, so a number cannot
  // slip into the wrong parameter.
  if constexpr (std::is_same_v<Wanted, Given>) {
    return true;
  } else if constexpr (RefersToArgument<P>) {
    return std::is_convertible_v<Given*, Wanted*>;
  } else if constexpr (std::is_class_v<Wanted> || std::is_pointer_v<Wanted>) {
    return std::is_convertible_v<A, Wanted>;
  } else {
    return false;
  }
}

template <class Parameters, class... Args>
struct Call;

template <class... Ps, class... Args>
struct Call<TypeList<Ps...>, Args...> {
  // For each parameter the index of its argument, or -1 when it comes from the container.
  static constexpr std::array<int, sizeof...(Ps)> Sources() {
    // Parameters are served from left to right, each taking the first free argument that fits. For
    // parameters (Log&, int, int) and arguments (3, 4) the result is {-1, 0, 1}. The extra element
    // in taken avoids an array of size zero.
    std::array<int, sizeof...(Ps)> sources{};
    [[maybe_unused]] bool taken[sizeof...(Args) + 1] = {};
    [[maybe_unused]] std::size_t parameter = 0;
    ((sources[parameter++] = TakeArgument<Ps>(taken)), ...);
    return sources;
  }

  template <class P>
  static constexpr int TakeArgument(bool* taken) {
    constexpr bool fits[] = {Accepts<P, Args>()..., false};
    for (int i = 0; i < static_cast<int>(sizeof...(Args)); ++i) {
      if (fits[i] && !std::exchange(taken[i], true)) return i;
    }
    return -1;
  }

  static constexpr bool UsesEveryArgument() {
    std::size_t used = 0;
    for (const int source : Sources()) used += source >= 0;
    return used == sizeof...(Args);
  }

  // How an argument is kept until it is used.
  template <class A>
  using Kept = std::conditional_t<std::is_lvalue_reference_v<A> && ((RefersToArgument<Ps> && Accepts<Ps, A>()) || ...),
                                  A, std::decay_t<A>>;
  using Arguments = std::tuple<Kept<Args>...>;

  // An argument is handed out as an lvalue of the tuple, so a parameter taken by value copies it
  // and the tuple stays intact.
  template <class P, int Source>
  static decltype(auto) Fill(Container& level, TypeKey injectee, Arguments& arguments) {
    if constexpr (Source >= 0) {
      return std::get<Source>(arguments);
    } else {
      return Parameter<std::remove_cvref_t<P>>::From(level, injectee);
    }
  }

  // Braces, in both, so that dependencies are resolved from left to right.
  template <class T, std::size_t... I>
  static T* New([[maybe_unused]] Container& level, [[maybe_unused]] Arguments& arguments, std::index_sequence<I...>) {
    static_assert(UsesEveryArgument(), "An argument fits no parameter of the constructor");
    return new T{Fill<Ps, Sources()[I]>(level, KeyOf<T>(), arguments)...};
  }

  template <class T, std::size_t... I>
  static void Inject(T& object, Container& level, Arguments& arguments, std::index_sequence<I...>) {
    static_assert(UsesEveryArgument(), "An argument fits no parameter of Inject");
    // The order in which a function call evaluates its arguments is not fixed, but a braced
    // constructor call goes from left to right. Inject is therefore called from the constructor of
    // this helper.
    struct InOrder {
      InOrder(T& target, Ps... parameters) { target.Inject(static_cast<Ps&&>(parameters)...); }
    };
    InOrder{object, Fill<Ps, Sources()[I]>(level, KeyOf<T>(), arguments)...};
  }

  using Indices = std::index_sequence_for<Ps...>;
  // False without arguments, as a fold over an empty pack with && is true.
  static constexpr bool KeepsCopies = !(std::is_reference_v<Kept<Args>> && ...);

  // What the parameters that no argument fills ask of the level.
  template <class T>
  static void AddNeeds([[maybe_unused]] NeedList& needs) {
    [[maybe_unused]] constexpr auto sources = Sources();
    [[maybe_unused]] std::size_t parameter = 0;
    ((sources[parameter++] < 0 ? NeedOf<std::remove_cvref_t<Ps>>::Add(needs, KeyOf<T>()) : void()), ...);
  }
};

template <class T, class... Ps>
TypeList<Ps...> ParametersOf(T (*)(Ps...));
template <class T, class... Ps>
TypeList<Ps...> ParametersOf(void (T::*)(Ps...));

template <class T, class Signature>
constexpr bool IsConstructorOf = false;
template <class T, class... Ps>
constexpr bool IsConstructorOf<T, T(Ps...)> = true;

// A class without an LW_INJECT of its own is default-constructed.
template <class T>
auto ConstructorParameters() {
  // A derived class can inherit InjectSignature from its base, but that signature returns the base
  // type. It is then not taken for the derived class's own constructor, whose parameters may
  // differ.
  if constexpr (requires { requires IsConstructorOf<T, typename T::InjectSignature>; }) {
    return decltype(ParametersOf(static_cast<typename T::InjectSignature*>(nullptr))){};
  } else {
    return TypeList<>{};
  }
}

template <class T, class... Args>
using ConstructorCall = Call<decltype(ConstructorParameters<T>()), Args...>;

template <class T, class... Args>
void ConstructorNeeds(NeedList& needs) {
  ConstructorCall<T, Args...>::template AddNeeds<T>(needs);
}

template <class T, class... Args>
void InjectNeeds([[maybe_unused]] NeedList& needs) {
  if constexpr (requires { &T::Inject; }) {
    Call<decltype(ParametersOf(&T::Inject)), Args...>::template AddNeeds<T>(needs);
  }
}

// A function that instantiates a T in a level with these arguments, however much later.
template <class T, class... Args>
Callback<void*(Container&, TypeKey)> DeferredInstantiation(Args&&... args) {
  using Arguments = typename ConstructorCall<T, Args...>::Arguments;
  // The arguments stay in the callback and are passed on as lvalues, so a transient's callback can
  // run many times without using them up. A reference parameter may then refer to a value kept
  // here.
  return [arguments = Arguments(std::forward<Args>(args)...)](Container& level, TypeKey) mutable -> void* {
    return &std::apply([&level](auto&... kept) -> T& { return level.Instantiate<T>(kept...); }, arguments);
  };
}

}  // namespace detail

template <class T>
template <class Base>
Binding<T>& Binding<T>::As() {
  level_.template BindAs<T, Base>(provider_);
  return *this;
}

template <class T>
Binding<T>& Binding<T>::Managed() {
  provider_.RolesOf = &detail::RolesOf<T>;
  return NonLazy();
}

template <class T>
T& Binding<T>::Resolve() {
  // Goes straight to the provider, so an id, a restriction to one class or a second binding of the
  // type plays no part.
  return *static_cast<T*>(level_.SharedInstance(provider_));
}

template <class T>
template <class... Types>
Binding<T>& Binding<T>::Needs() {
  provider_.StatesNeeds = true;
  // No asker is named, so a binding restricted by WhenInjectedInto does not count as meeting these
  // needs.
  provider_.Needs.push_back(
      []([[maybe_unused]] detail::NeedList& needs) { (detail::NeedOf<Types>::Add(needs, nullptr), ...); });
  return *this;
}

template <class T>
template <class Made, class... Args>
Binding<T>& Binding<T>::Constructs() {
  provider_.StatesNeeds = true;
  provider_.Needs.push_back(&detail::ConstructorNeeds<Made, Args...>);
  return *this;
}

template <class T>
template <class View>
Binding<T>& Binding<T>::Injects() {
  provider_.StatesNeeds = true;
  provider_.Needs.push_back(&detail::InjectNeeds<View>);
  return *this;
}

template <class T, class Base>
void Container::BindAs(detail::Provider& provider) {
  // The erased pointer comes from a T*, so it must be turned back into a T* first; only then can
  // the compiler find the Base part.
  AddContract(detail::KeyOf<Base>(), provider,
              [](void* object) { return detail::Erase<Base>(*static_cast<T*>(object)); });
  if constexpr (requires { typename Base::Interfaces; }) {
    [&]<class... Interfaces>(TypeList<Interfaces...>) {
      (BindAs<T, Interfaces>(provider), ...);
    }(typename Base::Interfaces{});
  } else if constexpr (requires { sizeof(Base); }) {
    // The sizeof test above keeps types that are only declared away from is_base_of_v, which needs
    // a complete class.
    static_assert(!std::is_base_of_v<detail::HasInterfaces, Base>, "Name all of the class's bases in one Implements<>");
  }
}

template <class T>
Binding<T> Container::Bind(Callback<void*(Container&, detail::TypeKey)> create, bool isPerInjectee,
                           detail::Planner needs) {
  detail::Provider& provider = AddProvider(detail::KeyOf<T>(), std::move(create), isPerInjectee);
  if (needs) provider.Needs.push_back(needs);
  BindAs<T, T>(provider);
  return {*this, provider};
}

template <class T>
Binding<T> Container::BindUnstated(Callback<void*(Container&, detail::TypeKey)> create, bool isPerInjectee) {
  Binding<T> binding = Bind<T>(std::move(create), isPerInjectee);
  binding.provider_.StatesNeeds = false;
  return binding;
}

template <class T, class... Args>
Binding<T> Container::BindSingle(Args&&... args) {
  Binding<T> binding = Bind<T>(detail::DeferredInstantiation<T>(std::forward<Args>(args)...), false,
                               &detail::ConstructorNeeds<T, Args...>);
  if constexpr (detail::IsManaged<T>) binding.Managed();
  return binding;
}

template <class T>
Binding<T> Container::BindFunction(Callback<T&(Container&)> create) {
  // Only the address of the result is kept: the function must see to it that the object lives long
  // enough.
  return BindUnstated<T>([create](Container& level, detail::TypeKey) { return detail::Erase(create(level)); }, false);
}

template <class T>
Binding<T> Container::BindInstance(T& object) {
  return Bind<T>([&object](Container&, detail::TypeKey) { return detail::Erase(object); }, false);
}

template <class T>
Binding<T> Container::BindValue(T value) {
  T* kept = new T(std::move(value));
  // The store frees the value with the level's other objects. With no disposable given, it is not
  // disposed, even if its type could be.
  Own(
      kept, [](void* object) { delete static_cast<T*>(object); }, nullptr);
  return BindInstance(*kept);
}

template <class T, class... Args>
Binding<T> Container::BindTransient(Args&&... args) {
  // Not managed, so these objects are neither initialized nor ticked; the level that makes them
  // still owns and disposes them.
  return Bind<T>(detail::DeferredInstantiation<T>(std::forward<Args>(args)...), true,
                 &detail::ConstructorNeeds<T, Args...>);
}

template <class T>
Binding<T> Container::BindPerInjectee(Callback<T&(Container&, const std::string&)> create) {
  return BindUnstated<T>(
      [create](Container& level, detail::TypeKey injectee) { return detail::Erase(create(level, NameOf(injectee))); },
      true);
}

template <class Interface, class Concrete, class... Args>
void Container::BindFactory() {
  using Result = Factory<Interface(Args...)>;
  // Bound per injectee so that the factory works in the asker's level: what it makes takes its
  // dependencies from there and ends with that level.
  BindPerInjectee<Result>([](Container& level, const std::string&) -> Result& {
    return Make<Result>(level, detail::FactoryIn<Interface, Concrete, Args...>(level));
  }).template Constructs<Concrete, Args...>();
}

template <class T>
Binding<T> Container::BindPlaceholder() {
  // It states no needs and is not eager, so Verify counts it as a match without running the
  // function.
  return Bind<T>(
      [](Container&, detail::TypeKey) -> void* {
        throw ContainerError("Only a placeholder is bound as " + NameOf(detail::KeyOf<T>()));
      },
      false);
}

template <class T>
All<T> Container::ResolveAll() {
  return detail::Parameter<All<T>>::From(*this, nullptr);
}

template <class T, class... Args>
T& Container::Instantiate(Args&&... args) {
  using Call = detail::ConstructorCall<T, Args...>;
  using Arguments = typename Call::Arguments;
  const ChainLink link(detail::KeyOf<T>());

  const auto create = [this](Arguments& arguments) -> T& {
    // Dependencies made during this call are owned before the object is. As the store frees last
    // first, the object goes before them and can still use them in its destructor.
    T* object = Call::template New<T>(*this, arguments, typename Call::Indices{});
    Own(
        object, [](void* owned) { delete static_cast<T*>(owned); }, detail::AsRole<IDisposable>(object));
    return *object;
  };
  if constexpr (Call::KeepsCopies) {
    // The object may keep a reference to a copy, which must therefore last as long as it does.
    auto* arguments = new Arguments(std::forward<Args>(args)...);
    // Owned before the object is made, so that the copies are freed after it.
    Own(
        arguments, [](void* owned) { delete static_cast<Arguments*>(owned); }, nullptr);
    return create(*arguments);
  } else {
    Arguments arguments(std::forward<Args>(args)...);
    return create(arguments);
  }
}

template <class T, class... Args>
void Container::Create(Args&&... args) {
  if (isPlanned_) {
    // The provider gets no contract, so no request can find it and its empty function is not
    // called; it only carries the needs of T to Verify.
    AddProvider(detail::KeyOf<T>(), {}, false).Needs.push_back(&detail::ConstructorNeeds<T, Args...>);
  } else {
    Instantiate<T>(std::forward<Args>(args)...);
  }
}

template <class T, class... Args>
void Container::InjectInto([[maybe_unused]] T& object, [[maybe_unused]] Args&&... args) {
  if constexpr (requires { &T::Inject; }) {
    using Call = detail::Call<decltype(detail::ParametersOf(&T::Inject)), Args...>;
    const ChainLink link(detail::KeyOf<T>());
    // These copies last until the call returns, so Inject must not keep a reference to an argument
    // that was copied.
    typename Call::Arguments arguments(std::forward<Args>(args)...);
    Call::Inject(object, *this, arguments, typename Call::Indices{});
  }
}

}  // namespace lw
