#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/observable.h"
#include "framework/views/view_pool.h"

namespace lw {

class TutorialArrowView final : public View {};

// Bobbing arrows that point down at a node; a node has at most one.
class ITutorialArrowPool {
 public:
  virtual ~ITutorialArrowPool() = default;

  // The arrow goes when any owner that asked for it ends.
  virtual void SpawnArrow(IDisposer& owner, Node& parent) = 0;
  virtual void TryDespawnArrow(const Node& parent) = 0;
  // Shows an arrow while the stream's latest value is true.
  virtual void BindToBoolObservable(IDisposer& owner, const Observable<bool>& shown, Node& parent) = 0;
};

class TutorialArrowPool final : public Implements<ITutorialArrowPool> {
 public:
  LW_INJECT(TutorialArrowPool(IViewPool<TutorialArrowView>& views)) : views_(views) {}

  void SpawnArrow(IDisposer& owner, Node& parent) override;
  void TryDespawnArrow(const Node& parent) override;
  void BindToBoolObservable(IDisposer& owner, const Observable<bool>& shown, Node& parent) override;

 private:
  IViewPool<TutorialArrowView>& views_;
};

}  // namespace lw
