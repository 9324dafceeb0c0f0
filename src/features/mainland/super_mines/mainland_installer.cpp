/*
 * Builds the select model of each super mine, in the mainland's order, with a container that makes
 * the mine's reward tiers through a callback. The tiers combine the table's rewards with the
 * progress in the mainland's state and the mine's savegame record. The container bindings at the
 * end hand out these models through the installer.
 */
#include "features/mainland/super_mines/mainland_installer.h"

#include <algorithm>

#include "engine/container/container.h"
#include "features/mainland/super_mines/mainland_state.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"

namespace lw {

MainlandInstaller::MainlandInstaller(MainlandSystemStateModel& state, SuperFeatureSavegame& feature,
                                     RecordList<MineSavegame>& mines, IMainlandData& mainland,
                                     ISuperFeatureSavegamePersistence& persistence, IBonusTree& bonuses,
                                     const MainlandRewardPayment& payment)
    : feature_(feature),
      mines_(mines),
      mainland_(mainland),
      persistence_(persistence),
      bonuses_(bonuses),
      state_(state),
      payment_(payment) {
  // MakeContainer reads the state and other members, so the models are made in the body, after
  // those are set.
  for (const int id : mainland.OrderedSuperMinesIds()) {
    selects_.Models.push_back(std::make_unique<MainlandMineSelectModel>(id, mainland, MakeContainer(id)));
  }
}

std::unique_ptr<IMainlandRewardModelContainer> MainlandInstaller::MakeContainer(int superMineId) {
  // Decided once here and captured by value, so the tiers and their container agree on it even if
  // the active mine changes later.
  const bool active = superMineId == state_.ActiveSuperMineId().Value();
  // The callback keeps a pointer to the installer, which must therefore outlive its use.
  return std::make_unique<MainlandMineRewardModelContainer>(
      [this, superMineId, active] { return MakeTiers(superMineId, active); }, feature_, persistence_, bonuses_, active);
}

MainlandMineRewardModelContainer::Tiers MainlandInstaller::MakeTiers(int superMineId, bool active) const {
  // Read on each call, so the tiers reflect the progress at that time. With 7 as the highest, mine
  // 8 has its star open, mine 6 does not, and mine 7 has it until completed.
  const int highest = state_.HighestUnlockedSuperMineId().Value();
  // The star is open until the mine is completed for the first time.
  const bool starOpen =
      highest < superMineId || (highest == superMineId && !state_.WasLastUnlockedMineCompleted().Value());
  const bool isLast = superMineId == mainland_.GetLastSuperMineId();
  const auto record =
      std::ranges::find_if(mines_, [superMineId](const auto& mine) { return mine->MineNumber == superMineId; });
  // Null when the savegame has no record of this mine.
  const std::shared_ptr<MineSavegame> mine = record == mines_.end() ? nullptr : *record;

  MainlandMineRewardModelContainer::Tiers tiers;
  for (const SuperMineRewardEntryData& entry : mainland_.GetRewardEntries(superMineId)) {
    // Only the highest tier carries the star, and with it the unlock of the next mine, except on
    // the last mine, which has none after it.
    const bool star = starOpen && entry.RewardTier == entry.MaxRewardTier;
    MainlandRewardData data{.GemRewards = {{GemType::RegularGem, entry.GreenGems},
                                           {GemType::IceGem, entry.IceGems},
                                           {GemType::FireGem, entry.FireGems}},
                            .ShouldAwardAStar = star,
                            .ShouldAwardNextMineUnlock = star && !isLast};
    // A payable tier needs both the record and the active mine; otherwise the tier gets the same
    // reward data but neither record nor payment.
    if (mine && active) {
      tiers.push_back(std::make_unique<MainlandMineRewardModel>(superMineId, entry, std::move(data), mine, payment_));
    } else {
      tiers.push_back(std::make_unique<InactiveMainlandMineRewardModel>(superMineId, entry, std::move(data)));
    }
  }
  return tiers;
}

void InstallMainlandModels(Container& game) {
  game.BindSingle<MainlandSystemStateModel>();
  game.BindSingle<MainlandRewardPayment>();
  game.BindSingle<MainlandInstaller>();
  // The models belong to the installer, so resolving them resolves it first and returns a
  // reference into it.
  game.BindFunction<MainlandMineSelectModels>([](Container& level) -> MainlandMineSelectModels& {
        return level.Resolve<MainlandInstaller>().SelectModels();
      })
      .Needs<MainlandInstaller>();
}

}  // namespace lw
