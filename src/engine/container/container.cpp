/*
 * Looks up bindings in a tree of levels, makes their objects on demand and runs them until the
 * level ends. A request goes through Match, which searches this level before the outer ones, to
 * Provide, which makes a new object for the asker or returns the one shared through the binding.
 * Initialize fills the lists that the tick functions run over. A level that ends disposes its
 * content at once, while its store frees the objects later. Verify follows the stated needs
 * through the same Match, but collects the gaps instead of throwing at the first.
 */
#include "engine/container/container.h"

#include <algorithm>

#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "engine/core/type_name.h"

namespace lw {
namespace {

struct ConstructionChain {
  std::vector<detail::TypeKey> Types;
};

std::string NameOfKey(detail::TypeKey type) {
  std::string name = TypeName(*type);
  name.pop_back();  // keys are pointer types
  return name;
}

// Walks the stack from its end, so the nearest asker comes first. If A's constructor asks for B
// and B's asks for an unbound C, the text is "Nothing is bound as C, needed by B, needed by A".
[[noreturn]] void FailToResolve(const std::string& problem, detail::TypeKey type) {
  std::string message = problem + " " + NameOfKey(type);
  const auto& chain = ProcessWide<ConstructionChain>().Types;
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) message += ", needed by " + NameOfKey(*link);
  throw ContainerError(message);
}

// A content error names its file and what is wrong there, which is all that the player can act on; it goes on as it is.
void InitializeOrNameTheCulprit(IInitializable& object) {
  try {
    object.Initialize();
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    throw ContainerError("Error occurred while initializing IInitializable with type '" + TypeName(typeid(object)) +
                         "': " + error.what());
  }
}

// Ids are compared as optionals, so a request without an id does not find a binding that has one,
// nor the reverse. A binding restricted to a class does not serve a request that names no asker.
bool Serves(const detail::Provider& provider, const detail::Request& request) {
  if (provider.Id != request.Id) return false;
  return !provider.OnlyInto || (request.Injectee && *provider.OnlyInto == *request.Injectee);
}

std::string NameOfRequest(const detail::Request& request) {
  std::string name = NameOfKey(request.Type);
  if (request.Id) name += " with id " + std::to_string(*request.Id);
  return name;
}

}  // namespace

std::string UnmetDependency::Text() const {
  std::string text;
  if (Type.empty()) {
    for (const std::string& link : Chain) text += (text.empty() ? "" : " > ") + link;
    text += ": " + Problem;
  } else {
    text = Problem + " " + Type;
    for (auto link = Chain.rbegin(); link != Chain.rend(); ++link) text += ", needed by " + *link;
  }
  return text + ", in " + Level;
}

namespace {

std::string ListOf(const std::vector<UnmetDependency>& unmet) {
  std::string text = std::to_string(unmet.size()) + " unmet dependencies:";
  for (const UnmetDependency& one : unmet) text += "\n  " + one.Text();
  return text;
}

}  // namespace

// The base is initialized before the member, so the text is composed while the list is still
// whole; only then is the list moved.
UnmetDependenciesError::UnmetDependenciesError(std::vector<UnmetDependency> unmet)
    : ContainerError(ListOf(unmet)), unmet_(std::move(unmet)) {}

struct Container::Verification {
  std::vector<UnmetDependency> Unmet;
  std::vector<std::string> Levels;
};

// A level's objects. They are freed last first, and before those of the level around it.
struct Container::Store {
  // Pops one by one because the standard does not fix the order in which a vector destroys its
  // elements.
  ~Store() {
    while (!Objects.empty()) Objects.pop_back();
  }

  // Shared, so that the outer level's objects outlast those here even when the outer level itself
  // is already gone.
  std::shared_ptr<Store> Outer;
  std::vector<std::unique_ptr<void, void (*)(void*)>> Objects;
};

Container::ChainLink::ChainLink(detail::TypeKey type) {
  ProcessWide<ConstructionChain>().Types.push_back(type);
}

Container::ChainLink::~ChainLink() {
  ProcessWide<ConstructionChain>().Types.pop_back();
}

// Every level binds itself, so a constructor that takes a Container& gets the level in which it is
// made: the nearest binding hides the outer ones.
Container::Container(std::string name) : name_(std::move(name)), store_(std::make_shared<Store>()) {
  BindInstance(*this);
}

Container::~Container() {
  Dispose();
}

Container& Container::CreateChild(std::string name) {
  const auto child = std::make_shared<Container>(std::move(name));
  child->parent_ = this;
  child->isPlanned_ = isPlanned_;
  child->store_->Outer = store_;
  children_.push_back(child);
  // In a level that has already ended, the child ends at once. It must be in children_ by then,
  // since Dispose looks itself up there, and the returned reference holds until the end of the
  // frame.
  if (isDisposed_) child->Dispose();
  return *child;
}

Container& Container::CreatePlannedChild(std::string name) {
  Container& child = CreateChild(std::move(name));
  child.isPlanned_ = true;
  return child;
}

std::string Container::Path() const {
  std::string path = name_;
  for (const Container* level = parent_; level; level = level->parent_) path += " < " + level->name_;
  return path;
}

std::vector<std::string> Container::Verify() {
  Verification verification;
  VerifyInto(verification);
  if (!verification.Unmet.empty()) throw UnmetDependenciesError(std::move(verification.Unmet));
  return std::move(verification.Levels);
}

void Container::VerifyInto(Verification& verification) {
  verification.Levels.push_back(Path());
  // By index, and by pointer to the provider: resolving while a planned level is built may add bindings here.
  for (std::size_t i = 0; i < providers_.size(); ++i) {
    const detail::Provider& provider = *providers_[i];
    std::vector<std::string> chain{NameOf(provider.Type)};
    if (!provider.StatesNeeds) {
      verification.Unmet.push_back({"its function states nothing of what it asks for", "", chain, Path()});
    }
    for (const detail::Planner planner : provider.Needs) CheckNeeds(planner, chain, verification);
    if (provider.Opens.Build) CheckSubLevel(provider.Opens, chain, verification);
  }
}

// The planner lists what would be asked for, and Match counts the candidates without creating any.
// No candidate is a gap only for a required form, but two or more are a gap for an optional one
// too, as Find would throw.
void Container::CheckNeeds(detail::Planner planner, std::vector<std::string>& chain, Verification& verification) {
  detail::NeedList needs;
  planner(needs);
  for (const detail::Need& need : needs) {
    using Form = detail::Need::Form;
    if (need.Kind == Form::List) continue;
    if (need.Kind == Form::Made) {
      // A class that makes its own kind is checked once.
      std::string made = NameOf(need.Wanted.Type);
      if (std::find(chain.begin(), chain.end(), made) != chain.end()) continue;
      chain.push_back(std::move(made));
      // The made class stays on the chain while its own needs are checked. Without that entry, two
      // classes that each take a factory of the other would recurse without end.
      CheckNeeds(need.Made, chain, verification);
      chain.pop_back();
      continue;
    }
    int count = 0;
    Match(need.Wanted, &count);
    const char* problem = count > 1                              ? "More than one object is bound as"
                          : count == 0 && need.Kind == Form::One ? "Nothing is bound as"
                                                                 : nullptr;
    if (problem) verification.Unmet.push_back({problem, NameOfRequest(need.Wanted), chain, Path()});
  }
}

void Container::CheckSubLevel(const detail::SubLevelPlan& plan, std::vector<std::string>& chain,
                              Verification& verification) {
  // A level that opens another of its kind is checked once.
  for (const Container* level = this; level; level = level->parent_) {
    if (level->isPlanned_ && level->name_ == plan.Name) return;
  }
  Container& level = CreatePlannedChild(plan.Name);
  try {
    plan.Build(level);
    level.VerifyInto(verification);
  } catch (const std::exception& error) {
    verification.Unmet.push_back({std::string("its level cannot be built: ") + error.what(), "", chain, level.Path()});
  }
  level.Dispose();
}

void Container::Initialize() {
  for (auto batch = EnlistNewObjects(); !batch.empty(); batch = EnlistNewObjects()) {
    for (IInitializable* object : batch) {
      if (!isDisposed_) InitializeOrNameTheCulprit(*object);
    }
  }
}

std::vector<IInitializable*> Container::EnlistNewObjects() {
  std::vector<std::pair<int, IInitializable*>> pending;
  // By index: a constructor may add bindings.
  for (std::size_t i = 0; i < providers_.size() && !isDisposed_; ++i) {
    detail::Provider& provider = *providers_[i];
    // Only eager bindings are marked, so a lazy one that becomes eager later is still picked up.
    // The mark is set before creation, so a nested Initialize does not enlist the binding twice.
    if (!provider.IsEager || std::exchange(provider.IsEnlisted, true)) continue;
    void* object = SharedInstance(provider);
    const detail::Roles roles = provider.RolesOf ? provider.RolesOf(object) : detail::Roles{};
    if (roles.Initializable) pending.emplace_back(provider.Priority, roles.Initializable);
    if (roles.Tickable) tickables_.push_back(roles.Tickable);
    if (roles.LateTickable) lateTickables_.push_back(roles.LateTickable);
    if (roles.FixedTickable) fixedTickables_.push_back(roles.FixedTickable);
  }
  // Priorities 5, 0, 0 become 0, 0, 5. This orders one batch only, and the tick lists keep their
  // binding order.
  std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<IInitializable*> objects;
  for (const auto& [priority, object] : pending) objects.push_back(object);
  return objects;
}

template <class Role>
void Container::TickAll(const std::vector<Role*>& objects, void (Role::*tick)()) {
  // The size is read anew at each step, because a tick may lead to Initialize, which appends to
  // this list. The flag stops the round once a tick has ended the level.
  for (std::size_t i = 0; i < objects.size() && !isDisposed_; ++i) Guarded([&] { (objects[i]->*tick)(); });
}

void Container::Tick() {
  TickAll(tickables_, &ITickable::Tick);
}

void Container::LateTick() {
  TickAll(lateTickables_, &ILateTickable::LateTick);
}

void Container::FixedTick() {
  TickAll(fixedTickables_, &IFixedTickable::FixedTick);
}

void Container::Dispose() {
  if (std::exchange(isDisposed_, true)) return;
  // Queued before anything that is released below, the level's objects are freed after it.
  ReleaseAtFrameEnd(store_);
  if (parent_) {
    auto& siblings = parent_->children_;
    const auto self = std::find_if(siblings.begin(), siblings.end(), [this](auto& one) { return one.get() == this; });
    // This queued reference keeps the level alive past the erase, which could otherwise destroy it
    // in the middle of its own Dispose.
    ReleaseAtFrameEnd(*self);
    siblings.erase(self);
  }
  while (!children_.empty()) children_.front()->Dispose();
  content_.Dispose();
}

void* Container::Require(const detail::Request& request) {
  void* object = Find(request);
  if (!object) FailToResolve("Nothing is bound as", request.Type);
  return object;
}

void* Container::Find(const detail::Request& request) {
  const Contract contract = Match(request);
  return contract.Source ? Provide(contract, request.Injectee) : nullptr;
}

std::vector<void*> Container::FindAll(const detail::Request& request) {
  std::vector<void*> objects;
  for (Container* level = this; level; level = level->parent_) {
    const auto found = level->contracts_.find(*request.Type);
    if (found == level->contracts_.end()) continue;
    // Goes over a copy, since making an object may bind more of the same type and reallocate the
    // list.
    for (const Contract& contract : std::vector(found->second)) {
      if (Serves(*contract.Source, request)) objects.push_back(Provide(contract, request.Injectee));
    }
  }
  return objects;
}

std::string Container::NameOf(detail::TypeKey type) {
  return type ? NameOfKey(type) : "Container";
}

detail::Provider& Container::AddProvider(detail::TypeKey type, Callback<void*(Container&, detail::TypeKey)> create,
                                         bool isPerInjectee) {
  // Each provider has its own allocation, so contracts and Binding objects can keep pointing to it
  // while the vector grows.
  return *providers_.emplace_back(std::make_unique<detail::Provider>(
      detail::Provider{.Type = type, .Create = std::move(create), .IsPerInjectee = isPerInjectee}));
}

void Container::AddContract(detail::TypeKey type, detail::Provider& provider, void* (*cast)(void*)) {
  std::vector<Contract>& contracts = contracts_[*type];
  // An interface that one class reaches through two bases would otherwise be listed twice and make
  // a single binding look ambiguous.
  if (contracts.empty() || contracts.back().Source != &provider) contracts.push_back({&provider, cast, this});
}

// Each level is searched twice, first for bindings restricted to the asker, then for plain ones.
// With a plain Log and another Log only for Shop in one level, Shop gets the second and other
// classes the first; outer levels are not consulted.
Container::Contract Container::Match(const detail::Request& request, int* count) {
  if (const auto found = contracts_.find(*request.Type); found != contracts_.end()) {
    for (const bool restricted : {true, false}) {
      Contract match;
      int matches = 0;
      for (const Contract& contract : found->second) {
        if (!Serves(*contract.Source, request) || (contract.Source->OnlyInto != nullptr) != restricted) continue;
        if (++matches > 1 && !count) FailToResolve("More than one object is bound as", request.Type);
        match = contract;
      }
      if (matches > 0) {
        if (count) *count = matches;
        return match;
      }
    }
  }
  if (parent_) return parent_->Match(request, count);
  if (count) *count = 0;
  return {};
}

// A per-injectee object is made in the level that was asked. A shared one is made in the binding's
// home level, so it takes its dependencies from there and not from an inner level that may end
// sooner. Cast then adjusts the pointer to the type asked for.
void* Container::Provide(Contract contract, detail::TypeKey injectee) {
  detail::Provider& provider = *contract.Source;
  return contract.Cast(provider.IsPerInjectee ? provider.Create(*this, injectee)
                                              : contract.Home->SharedInstance(provider));
}

void* Container::SharedInstance(detail::Provider& provider) {
  if (provider.Instance) return provider.Instance;
  if (std::exchange(provider.IsBeingCreated, true)) FailToResolve("There is a circular dependency on", provider.Type);
  try {
    return provider.Instance = provider.Create(*this, nullptr);
  } catch (...) {
    // Cleared so that a later attempt runs the creation again instead of reporting a circular
    // dependency.
    provider.IsBeingCreated = false;
    throw;
  }
}

// Entries are freed last first, so whatever an object refers to has to be owned before the object
// itself.
void Container::Own(void* object, void (*destroy)(void*), IDisposable* disposable) {
  store_->Objects.emplace_back(object, destroy);
  if (disposable) content_.Add(Disposable::Of(*disposable));
}

}  // namespace lw
