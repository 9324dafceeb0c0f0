#pragma once

#include "engine/container/inject.h"
#include "player_services/statistics/statistics_interfaces.h"

namespace lw {

class IDisposer;
struct StatisticsSavegame;

// The statistics record as properties; each write goes straight into the record.
class StatisticsPersistence final : public Implements<IStatisticsPersistence> {
 public:
  LW_INJECT(StatisticsPersistence(StatisticsSavegame& record, IDisposer& disposer));

  ReactiveProperty<int> LastPurchasedEventSeasonPass() const override { return lastPurchasedEventSeasonPass_; }

 private:
  ReactiveProperty<int> lastPurchasedEventSeasonPass_;
};

}  // namespace lw
