#pragma once

#include "engine/core/callback.h"
#include "engine/ui/view.h"

namespace lw {

// Shows or hides any view: a panel through its visibility, others through their node.
void SetViewVisible(View& view, bool visible);

// Makes views of one template. A view lives until its node, or one above it, is destroyed.
template <class TView>
class IViewFactory {
 public:
  virtual ~IViewFactory() = default;

  // Without a parent the view hangs in the scene of the factory's level. Without `visible` it is as its template has
  // it, and a panel hidden.
  virtual TView& Instantiate() = 0;
  virtual TView& Instantiate(Node& parent) = 0;
  TView& Instantiate(Node& parent, bool visible) {
    TView& view = Instantiate(parent);
    SetViewVisible(view, visible);
    return view;
  }

  // The template's position is taken in the world, not in the parent.
  TView& InstantiateInWorldSpace(Node& parent) {
    TView& view = Instantiate();
    view.GetNode().SetParentKeepingWorldPosition(parent);
    return view;
  }

  // A function that makes a new view each time it is called.
  Callback<TView&()> InstantiateLazy(Node& parent) {
    return [this, parent = Handle(parent)]() -> TView& { return Instantiate(*parent); };
  }
};

}  // namespace lw
