#include "engine/container/container.h"

#include <algorithm>

#include "engine/core/engine_log.h"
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

[[noreturn]] void FailToResolve(const std::string& problem, detail::TypeKey type) {
  std::string message = problem + " " + NameOfKey(type);
  const auto& chain = ProcessWide<ConstructionChain>().Types;
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) message += ", needed by " + NameOfKey(*link);
  throw ContainerError(message);
}

void InitializeOrNameTheCulprit(IInitializable& object) {
  try {
    object.Initialize();
  } catch (const std::exception& error) {
    throw ContainerError("Error occurred while initializing IInitializable with type '" + TypeName(typeid(object)) +
                         "': " + error.what());
  }
}

bool Serves(const detail::Provider& provider, const detail::Request& request) {
  if (provider.Id != request.Id) return false;
  return !provider.OnlyInto || (request.Injectee && *provider.OnlyInto == *request.Injectee);
}

}  // namespace

// A level's objects. They are freed last first, and before those of the level around it.
struct Container::Store {
  ~Store() {
    while (!Objects.empty()) Objects.pop_back();
  }

  std::shared_ptr<Store> Outer;
  std::vector<std::unique_ptr<void, void (*)(void*)>> Objects;
};

Container::ChainLink::ChainLink(detail::TypeKey type) {
  ProcessWide<ConstructionChain>().Types.push_back(type);
}

Container::ChainLink::~ChainLink() {
  ProcessWide<ConstructionChain>().Types.pop_back();
}

Container::Container() : store_(std::make_shared<Store>()) {
  BindInstance(*this);
}

Container::~Container() {
  Dispose();
}

Container& Container::CreateChild() {
  const auto child = std::make_shared<Container>();
  child->parent_ = this;
  child->store_->Outer = store_;
  children_.push_back(child);
  if (isDisposed_) child->Dispose();
  return *child;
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
    if (!provider.IsEager || std::exchange(provider.IsEnlisted, true)) continue;
    void* object = SharedInstance(provider);
    const detail::Roles roles = provider.RolesOf ? provider.RolesOf(object) : detail::Roles{};
    if (roles.Initializable) pending.emplace_back(provider.Priority, roles.Initializable);
    if (roles.Tickable) tickables_.push_back(roles.Tickable);
    if (roles.LateTickable) lateTickables_.push_back(roles.LateTickable);
    if (roles.FixedTickable) fixedTickables_.push_back(roles.FixedTickable);
  }
  std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<IInitializable*> objects;
  for (const auto& [priority, object] : pending) objects.push_back(object);
  return objects;
}

template <class Role>
void Container::TickAll(const std::vector<Role*>& objects, void (Role::*tick)()) {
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
  const detail::Provider provider{.Type = type, .Create = std::move(create), .IsPerInjectee = isPerInjectee};
  return *providers_.emplace_back(std::make_unique<detail::Provider>(provider));
}

void Container::AddContract(detail::TypeKey type, detail::Provider& provider, void* (*cast)(void*)) {
  std::vector<Contract>& contracts = contracts_[*type];
  if (contracts.empty() || contracts.back().Source != &provider) contracts.push_back({&provider, cast, this});
}

Container::Contract Container::Match(const detail::Request& request) {
  if (const auto found = contracts_.find(*request.Type); found != contracts_.end()) {
    for (const bool restricted : {true, false}) {
      Contract match;
      for (const Contract& contract : found->second) {
        if (!Serves(*contract.Source, request) || (contract.Source->OnlyInto != nullptr) != restricted) continue;
        if (match.Source) FailToResolve("More than one object is bound as", request.Type);
        match = contract;
      }
      if (match.Source) return match;
    }
  }
  return parent_ ? parent_->Match(request) : Contract{};
}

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
    provider.IsBeingCreated = false;
    throw;
  }
}

void Container::Own(void* object, void (*destroy)(void*), IDisposable* disposable) {
  store_->Objects.emplace_back(object, destroy);
  if (disposable) content_.Add(Disposable::Of(*disposable));
}

}  // namespace lw
