/*
 * Lends views out under leases: disposing a lease puts its view back among the idle ones, and
 * `Take` prefers those to making new ones. Handles notice views and nodes that were destroyed
 * meanwhile.
 */
#include "framework/views/view_pool.h"

#include "framework/views/view_factory.h"

namespace lw {
namespace {

// Stores of one scene share this node, which the first of them adds.
Node& PoolsOf(Node& scene) {
  for (Node* child : scene.Children()) {
    if (child->Name() == "Pools") return *child;
  }
  return scene.AddChild("Pools");
}

}  // namespace

ViewStore::ViewStore(IDisposer& owner, Node& scene, std::string name, Maker make)
    : owner_(owner), make_(std::move(make)), home_(PoolsOf(scene).AddChild(std::move(name))) {
  home_->DestroyWith(owner);
}

View& ViewStore::Take(Node* parent) {
  View& view = IdleOrNewView();
  view.GetNode().SetParent(parent ? *parent : *home_);
  const Disposable lease([this, &view] { PutBack(view); });
  leases_[&view] = lease;
  lease.AddTo(view).AddTo(owner_);
  if (auto* pooled = dynamic_cast<IPooledView*>(&view)) pooled->ResetView();
  view.SetActive(true);
  return view;
}

Disposable ViewStore::LeaseOf(const View& view) const {
  const auto lease = leases_.find(&view);
  // A view that is not out gets an empty lease, so despawning it has no effect.
  return lease == leases_.end() ? Disposable() : lease->second;
}

bool ViewStore::ReleaseIdle() {
  bool released = false;
  for (const Handle<View>& view : idle_) {
    if (!view) continue;
    view->GetNode().Destroy();
    released = true;
  }
  idle_.clear();
  return released;
}

View& ViewStore::IdleOrNewView() {
  while (!idle_.empty()) {
    View* view = idle_.back().Get();
    idle_.pop_back();
    // A view destroyed while it waited leaves an empty handle, which is dropped here.
    if (view) return *view;
  }
  return make_(*home_);
}

void ViewStore::PutBack(View& view) {
  leases_.erase(&view);
  // The lease also ends with the view itself, when there is nothing left to keep.
  if (view.IsDestroyed() || view.GetNode().IsDestroyed()) return;
  // Once the home node is gone the view has nowhere to wait.
  if (!home_) return view.GetNode().Destroy();
  SetViewVisible(view, false);
  view.GetNode().SetParent(*home_);
  idle_.emplace_back(view);
}

}  // namespace lw
