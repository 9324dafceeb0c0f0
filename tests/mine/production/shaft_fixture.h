#pragma once

#include <algorithm>

#include "currency/super_cash.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "support/mine_test.h"
#include "support/recorder.h"

namespace lw {

// The real game, in a first mine whose shafts the test chooses.
class ShaftTest : public ArrangedMineTest {
 protected:
  void SetUp() override { Play("ready"); }

  // Opens the mine again with a shaft at each of these levels, with the miners that the game stores there, and
  // without cash.
  void OpenWith(const std::vector<int>& levels) {
    Cash().Set(0);
    const ICorridorData& table = Table();
    Arrange(static_cast<int>(levels.size()), [&levels, &table](MineSavegame& mine) {
      for (const auto& shaft : mine.Tier.Corridors) {
        shaft->Level = levels[shaft->Tier - 1];
        shaft->NumberOfWorkers = table.NumberOfWorkers(std::clamp(shaft->Level, 1, table.MaxLevel()), shaft->Tier);
      }
    });
  }

  CorridorModel& Shaft(int tier = 1) { return *Resolve<ICorridorProvider>().GetCorridor(tier); }
  const ICorridorData& Table() { return Resolve<ICorridorData>(); }
  CashBalance Cash() { return Resolve<ICashModel>().ActiveCash(); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  Disposable AddBonus(BonusNodeType type, int id, double factor) {
    return Resolve<IBonusTree>().At(type, id).AddBonus(factor);
  }
};

}  // namespace lw
