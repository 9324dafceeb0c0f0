#pragma once

#include <memory>

#include "features/mainland/super_mines/mainland_rewards.h"
#include "features/mainland/super_mines/mainland_state.h"

namespace lw {

class Container;
class IConsumableItemModelPool;
struct SuperFeatureSavegame;

// The mainland's models of one game scene: the progress, every super mine with its tiers, the levels and the blocks'
// rewards. The tiers of the super mine being played follow its record and pay; all others are inert.
class MainlandInstaller final : public AbstractModel {
 public:
  LW_INJECT(MainlandInstaller(
      SuperMineSystemStateSavegame& state, SuperFeatureSavegame& feature, RecordList<MineSavegame>& mines,
      IMainlandData& mainland, ISuperFeatureSavegamePersistence& persistence, IBonusTree& bonuses,
      IGemCurrencyModel& gems, IMineTierReachedService& tiers, ITransactionHandlerService& reports,
      ITransactionDataGenerator& lines, ItemTransactionLines& itemLines, Lazy<IConsumableItemModelPool> items,
      ISelectedSavegameService& selected, IMineSwitchService& mineSwitch, ICashModel& cash, ILogger& logger));

  IMainlandSystemStateModel& State() { return *state_; }
  MainlandMineSelectModels& SelectModels() { return selects_; }

 private:
  std::unique_ptr<IMainlandRewardModelContainer> MakeContainer(int superMineId);
  MainlandMineRewardModelContainer::Tiers MakeTiers(int superMineId, bool active) const;

  SuperFeatureSavegame& feature_;
  RecordList<MineSavegame>& mines_;
  const IMainlandData& mainland_;
  ISuperFeatureSavegamePersistence& persistence_;
  IBonusTree& bonuses_;
  MainlandRewardPayment payment_;
  std::unique_ptr<MainlandSystemStateModel> state_;
  MainlandMineSelectModels selects_;
};

// Binds the mainland's models in the game level.
void InstallMainlandModels(Container& game);

}  // namespace lw
