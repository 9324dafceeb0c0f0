#include "features/mainland/super_mines/mainland_installer.h"

#include <algorithm>

#include "engine/container/container.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"

namespace lw {

MainlandInstaller::MainlandInstaller(SuperMineSystemStateSavegame& state, SuperFeatureSavegame& feature,
                                     RecordList<MineSavegame>& mines, IMainlandData& mainland,
                                     ISuperFeatureSavegamePersistence& persistence, IBonusTree& bonuses,
                                     IGemCurrencyModel& gems, IMineTierReachedService& tiers,
                                     ITransactionHandlerService& reports, ITransactionDataGenerator& lines,
                                     ItemTransactionLines& itemLines, Lazy<IConsumableItemModelPool> items,
                                     ISelectedSavegameService& selected, IMineSwitchService& mineSwitch,
                                     ICashModel& cash, ILogger& logger)
    : feature_(feature),
      mines_(mines),
      mainland_(mainland),
      persistence_(persistence),
      bonuses_(bonuses),
      payment_{gems, tiers, reports, lines} {
  const MainlandLevelModel::Services levelServices{mainland, selected, mineSwitch, cash};
  const MainlandBlockCompletionRewardModel::Services blockServices{mainland,  persistence, reports,
                                                                   itemLines, items,       logger};
  state_ = std::make_unique<MainlandSystemStateModel>(
      state, mainland, mines, logger,
      [this, levelServices](int mineId, IMainlandSystemStateModel& owner) -> std::unique_ptr<IMainlandLevelModel> {
        return std::make_unique<MainlandLevelModel>(
            mineId, owner, std::make_unique<MainlandMineRewards>(mainland_, bonuses_, mineId), levelServices);
      },
      [blockServices](int blockId,
                      IMainlandSystemStateModel& owner) -> std::unique_ptr<IMainlandBlockCompletionRewardModel> {
        return std::make_unique<MainlandBlockCompletionRewardModel>(blockId, owner, blockServices);
      });
  for (const int id : mainland.OrderedSuperMinesIds()) {
    selects_.Models.push_back(std::make_unique<MainlandMineSelectModel>(id, mainland, MakeContainer(id)));
  }
}

std::unique_ptr<IMainlandRewardModelContainer> MainlandInstaller::MakeContainer(int superMineId) {
  const bool active = superMineId == state_->ActiveSuperMineId().Value();
  return std::make_unique<MainlandMineRewardModelContainer>(
      [this, superMineId, active] { return MakeTiers(superMineId, active); }, feature_, persistence_, bonuses_, active);
}

MainlandMineRewardModelContainer::Tiers MainlandInstaller::MakeTiers(int superMineId, bool active) const {
  const int highest = state_->HighestUnlockedSuperMineId().Value();
  // The star is open until the mine is completed for the first time.
  const bool starOpen =
      highest < superMineId || (highest == superMineId && !state_->WasLastUnlockedMineCompleted().Value());
  const bool isLast = superMineId == mainland_.GetLastSuperMineId();
  const auto record =
      std::ranges::find_if(mines_, [superMineId](const auto& mine) { return mine->MineNumber == superMineId; });
  const std::shared_ptr<MineSavegame> mine = record == mines_.end() ? nullptr : *record;

  MainlandMineRewardModelContainer::Tiers tiers;
  for (const SuperMineRewardEntryData& entry : mainland_.GetRewardEntries(superMineId)) {
    const bool star = starOpen && entry.RewardTier == entry.MaxRewardTier;
    MainlandRewardData data{.GemRewards = {{GemType::RegularGem, entry.GreenGems},
                                           {GemType::IceGem, entry.IceGems},
                                           {GemType::FireGem, entry.FireGems}},
                            .ShouldAwardAStar = star,
                            .ShouldAwardNextMineUnlock = star && !isLast};
    if (mine && active) {
      tiers.push_back(std::make_unique<MainlandMineRewardModel>(superMineId, entry, std::move(data), mine, payment_));
    } else {
      tiers.push_back(std::make_unique<InactiveMainlandMineRewardModel>(superMineId, entry, std::move(data)));
    }
  }
  return tiers;
}

void InstallMainlandModels(Container& game) {
  game.BindSingle<MainlandInstaller>();
  game.BindFunction<IMainlandSystemStateModel>(
          [](Container& level) -> IMainlandSystemStateModel& { return level.Resolve<MainlandInstaller>().State(); })
      .Needs<MainlandInstaller>();
  game.BindFunction<MainlandMineSelectModels>([](Container& level) -> MainlandMineSelectModels& {
        return level.Resolve<MainlandInstaller>().SelectModels();
      })
      .Needs<MainlandInstaller>();
}

}  // namespace lw
