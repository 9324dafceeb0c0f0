#pragma once

#include <memory>

#include "engine/container/inject.h"
#include "features/lucky_games/draw/lucky_draw_model.h"

namespace lw {

class ILuckyDrawBackend;
class ICustomLifecycle;
class ILuckyDrawsPersistence;

// Stores every window that the server lists, and makes the draw current that is open and enabled. With windows that
// overlap, the one looked at last among the open ones is current, and one that opens later takes over; when the
// current one closes, another open one waits until the stored windows change. Each activation makes a new model.
class LuckyDrawModelProvider final : public Implements<AbstractModel, ILuckyDrawModelProvider> {
 public:
  LW_INJECT(LuckyDrawModelProvider(const ILuckyDrawBackend& backend, ILuckyDrawsPersistence& draws,
                                   const LuckyDrawConfig& config,
                                   Factory<LuckyDrawModel(ILuckyDrawPersistence&)> models));

  ReadOnlyProperty<ILuckyDrawModel*> CurrentLuckyDraw() const override { return current_; }

 private:
  void UpdateCurrentLuckyDraw();
  void IsActive(bool active, const std::shared_ptr<ILuckyDrawPersistence>& draw);

  ILuckyDrawsPersistence& draws_;
  const LuckyDrawConfig& config_;
  Factory<LuckyDrawModel(ILuckyDrawPersistence&)> models_;
  // The watchers of the windows, made anew whenever the stored windows change.
  ICustomLifecycle& watchers_;
  ReactiveProperty<ILuckyDrawModel*> current_{nullptr};
};

}  // namespace lw
