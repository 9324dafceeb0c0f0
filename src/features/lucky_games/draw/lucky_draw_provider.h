#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "features/lucky_games/draw/lucky_draw_model.h"

namespace lw {

class ILogger;
class ILuckyDrawBackend;
class ICustomLifecycle;
class ILuckyDrawsPersistence;

// Stores every window that the server lists, and makes the draw current that is open and enabled. With windows that
// overlap, the one looked at last among the open ones is current, and one that opens later takes over; when the
// current one closes, another open one waits until the stored windows change. Each stored window has one model, made
// when it first opens: the level keeps what its factory makes, so a model per opening would pile up for good.
class LuckyDrawModelProvider final : public Implements<AbstractModel, ILuckyDrawModelProvider> {
 public:
  LW_INJECT(LuckyDrawModelProvider(const ILuckyDrawBackend& backend, ILuckyDrawsPersistence& draws,
                                   const LuckyDrawConfig& config,
                                   Factory<LuckyDrawModel(ILuckyDrawPersistence&)> models, ILogger& logger));

  ReadOnlyProperty<ILuckyDrawModel*> CurrentLuckyDraw() const override { return current_; }

 private:
  void UpdateCurrentLuckyDraw();
  void IsActive(bool active, const std::shared_ptr<ILuckyDrawPersistence>& draw);
  LuckyDrawModel& ModelOf(const std::shared_ptr<ILuckyDrawPersistence>& draw);

  ILuckyDrawsPersistence& draws_;
  const LuckyDrawConfig& config_;
  Factory<LuckyDrawModel(ILuckyDrawPersistence&)> models_;
  // The windows' models; each keeps its record alive, which it refers to.
  std::vector<std::pair<std::shared_ptr<ILuckyDrawPersistence>, LuckyDrawModel*>> made_;
  // The watchers of the windows, made anew whenever the stored windows change.
  ICustomLifecycle& watchers_;
  ReactiveProperty<ILuckyDrawModel*> current_{nullptr};
};

}  // namespace lw
