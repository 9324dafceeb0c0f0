#pragma once

#include "engine/container/inject.h"
#include "features/events/events_interfaces.h"
#include "mine/economy/area_data.h"
#include "mine/economy/mine_resources.h"

namespace lw {

// The event mine's prices and barrier times follow the current event's difficulty, read at every call, so that they
// always belong to the event being played; 1 without an event. Its ramp over the first shaft's first ten levels has no
// floor: a difficulty below 1 lowers those prices too.
class EventMineDifficultyProvider final : public Implements<IEventMineDifficultyProvider> {
 public:
  LW_INJECT(EventMineDifficultyProvider(const IEventMineProxyService& proxy)) : proxy_(proxy) {}

  double Difficulty() const override { return proxy_.EventDifficulty(); }
  double TimeDifficulty() const override { return Difficulty(); }
  double GetScaledDifficulty(int level, int tier) const override { return EasedDifficulty(Difficulty(), level, tier); }

 private:
  const IEventMineProxyService& proxy_;
};

// The event mine wears the current event's look once its content is loaded.
class EventMineLook final : public Implements<IEventMineLook> {
 public:
  LW_INJECT(EventMineLook(const IEventMineProxyService& proxy)) : proxy_(proxy) {}

  const ContinentResourceEntity* EventContinent() const override {
    const auto& content = proxy_.EventMineConfig().Value();
    return content ? &content->EventContinentConfig() : nullptr;
  }
  const MineResourceEntity* EventOre() const override {
    const auto& content = proxy_.EventMineConfig().Value();
    return content ? &content->EventResourceConfig() : nullptr;
  }

 private:
  const IEventMineProxyService& proxy_;
};

}  // namespace lw
