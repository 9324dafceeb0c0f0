/*
 * Keeps no list of arrows: a parent's direct children tell whether it has one, and both spawning
 * and despawning look there.
 */
#include "ui/popups/tutorial_arrow_pool.h"

#include "framework/lifetime/disposer.h"

namespace lw {
namespace {

TutorialArrowView* ArrowOf(const Node& parent) {
  for (const Node* child : parent.Children()) {
    if (auto* arrow = child->Get<TutorialArrowView>()) return arrow;
  }
  return nullptr;
}

}  // namespace

void TutorialArrowPool::SpawnArrow(IDisposer& owner, Node& parent) {
  if (!ArrowOf(parent)) views_.Spawn(parent);
  // Registered even when the arrow was already there, so the first owner to end removes it for
  // all.
  owner.OnDisposal([this, parent = Handle(parent)] {
    if (parent) TryDespawnArrow(*parent);
  });
}

void TutorialArrowPool::TryDespawnArrow(const Node& parent) {
  if (TutorialArrowView* arrow = ArrowOf(parent)) views_.Despawn(*arrow);
}

void TutorialArrowPool::BindToBoolObservable(IDisposer& owner, const Observable<bool>& shown, Node& parent) {
  shown.Subscribe(owner, [this, &lifecycle = CustomLifecycle::Create(owner), parent = Handle(parent)](bool show) {
    // Ends the previous value's lifetime, which despawns its arrow; a false needs nothing more.
    lifecycle.Reset();
    if (show && parent) SpawnArrow(lifecycle, *parent);
  });
}

}  // namespace lw
