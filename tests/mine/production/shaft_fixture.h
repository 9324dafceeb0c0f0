#pragma once

#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "items/super_cash.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "savegame/model/mine_records.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {

// The real game, in a first mine whose shafts the test chooses.
class ShaftTest : public GameTest {
 protected:
  void SetUp() override { Play("ready"); }

  // Opens the mine again with a shaft at each of these levels, and without cash.
  void OpenWith(const std::vector<int>& levels) {
    Mine().Tier.Corridors.clear();
    for (const int level : levels) {
      AddRecord(Mine().Tier.Corridors, static_cast<int>(Mine().Tier.Corridors.size()) + 1)->Level = level;
    }
    Cash().Set(0);
    Reload();
  }
  void Reload() {
    GlobalBus().Publish<ReloadGameSceneEvent>();
    Play("ready");
  }

  MineSavegame& Mine() { return Resolve<MineSavegame>(); }
  CorridorModel& Shaft(int tier = 1) { return *Resolve<ICorridorProvider>().GetCorridor(tier); }
  const ICorridorData& Table() { return Resolve<ICorridorData>(); }
  CashBalance Cash() { return Resolve<ICashModel>().ActiveCash(); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  Disposable AddBonus(BonusNodeType type, int id, double factor) {
    return Resolve<IBonusTree>().At(type, id).AddBonus(factor);
  }
};

}  // namespace lw
