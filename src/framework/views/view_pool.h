#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/view.h"

namespace lw {

// For a view that must forget its last use. ResetView runs on every spawn, the first too, before the view is activated.
class IPooledView {
 public:
  virtual ~IPooledView() = default;
  virtual void ResetView() = 0;
};

// The working part of a pool, for any kind of view. Idle views wait, inactive, in "Pools/<name>" of the scene.
class ViewStore {
 public:
  using Maker = Callback<View&(Node& parent)>;

  ViewStore(IDisposer& owner, Node& scene, std::string name, Maker make);

  // The view is out until its lease is disposed. That happens by itself when the view or the store's owner ends.
  View& Take(Node* parent);
  Disposable LeaseOf(const View& view) const;
  // Destroys the views that wait; the next Take makes one afresh. Answers whether there were any.
  bool ReleaseIdle();

 private:
  View& IdleOrNewView();
  void PutBack(View& view);

  IDisposer& owner_;
  Maker make_;
  Handle<Node> home_;
  std::vector<Handle<View>> idle_;
  std::unordered_map<const View*, Disposable> leases_;
};

// Hands out reusable views of one template. A view that is destroyed while it is out is simply forgotten.
template <class TView>
class IViewPool {
 public:
  explicit IViewPool(ViewStore& store) : store_(store) {}

  // An active view, in the pool's node or as the last child of `parent`. With an owner it returns when that ends.
  TView& Spawn() { return static_cast<TView&>(store_.Take(nullptr)); }
  TView& Spawn(Node& parent) { return static_cast<TView&>(store_.Take(&parent)); }
  TView& Spawn(IDisposer& owner, Node& parent) {
    TView& view = Spawn(parent);
    store_.LeaseOf(view).AddTo(owner);
    return view;
  }

  // Despawning a view that is not out does nothing.
  void Despawn(TView& view) { store_.LeaseOf(view).Dispose(); }
  bool IsSpawned(const TView& view) const { return !store_.LeaseOf(view).IsDisposed(); }

  ViewStore& Store() const { return store_; }

 private:
  ViewStore& store_;
};

}  // namespace lw
