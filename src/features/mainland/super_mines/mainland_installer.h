#pragma once

#include <memory>

#include "features/mainland/super_mines/mainland_rewards.h"
#include "features/mainland/super_mines/mainland_state.h"

namespace lw {

class Container;
struct SuperFeatureSavegame;

// Every super mine of one game scene with its tiers. The tiers of the super mine being played follow its record and
// pay; all others are inert. Which tiers a mine gets, and whether its star is still open, depends on the mainland's
// progress as it stands once its stored ids have been mended, so the tiers are made here by hand rather than by the
// container. The progress, the levels and the blocks' rewards are the container's own (InstallMainlandModels).
class MainlandInstaller final : public AbstractModel {
 public:
  LW_INJECT(MainlandInstaller(MainlandSystemStateModel& state, SuperFeatureSavegame& feature,
                              RecordList<MineSavegame>& mines, IMainlandData& mainland,
                              ISuperFeatureSavegamePersistence& persistence, IBonusTree& bonuses,
                              const MainlandRewardPayment& payment));

  MainlandMineSelectModels& SelectModels() { return selects_; }

 private:
  std::unique_ptr<IMainlandRewardModelContainer> MakeContainer(int superMineId);
  MainlandMineRewardModelContainer::Tiers MakeTiers(int superMineId, bool active) const;

  SuperFeatureSavegame& feature_;
  RecordList<MineSavegame>& mines_;
  const IMainlandData& mainland_;
  ISuperFeatureSavegamePersistence& persistence_;
  IBonusTree& bonuses_;
  MainlandSystemStateModel& state_;
  MainlandRewardPayment payment_;
  MainlandMineSelectModels selects_;
};

// Binds the mainland's models in the game level.
void InstallMainlandModels(Container& game);

}  // namespace lw
