/*
 * Counts the shafts from the savegame records, prices the next one and builds it on request. The
 * command and RequestUnlock both end in a CorridorUnlockEvent, which the model itself answers in
 * UnlockCorridor, so cash and super cash share one path. The price and the possibility of an
 * unlock are republished when cash, bonus or region changes, and after each new shaft.
 */
#include "mine/production/tier/tier_model.h"

#include "framework/events/game_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/mine_region.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/tier/corridor_unlock_service.h"
#include "savegame/model/mine_records.h"

namespace lw {

TierModel::TierModel(const AreaServices& services, CashType cashType, const ICorridorData& data, ITierData& tiers,
                     IMineRegionModel& region, CorridorUnlockService& unlockService)
    : services_(services),
      cashType_(cashType),
      data_(data),
      maxCount_(tiers.MaxCountTiers()),
      region_(region),
      unlockService_(unlockService),
      unlockCostBonus_(services.Bonuses.At(BonusNodeType::UnlockCostCorridorBonus)),
      count_(CurrentNumberOfCorridors()) {
  region.SetCurrentMaxTier(CurrentNumberOfCorridors());
  MergeAsUnit(services.Cash.ActiveCash(), unlockCostBonus_.CompleteBonusFactor(),
              OnEvent<MineRegionUnlockNewRegionEvent>())
      .Subscribe(Disposer(), [this] { CheckIfNextUnlockIsPossibleChanged(); });
  unlockCommand_.Subscribe(Disposer(), [this] { RequestUnlock(false); });
  // Super cash purchases arrive here too; the flag in the event keeps them from being charged in
  // cash.
  Subscribe<CorridorUnlockEvent>(
      [this](const CorridorUnlockEvent& request) { UnlockCorridor(request.UnlockedWithSuperCash); });
}

void TierModel::InitializeCorridors(ICorridorFactory& factory) {
  for (const auto& record : services_.Mine.Tier.Corridors) corridors_.push_back(&factory.CreateCorridor(record));
}

int TierModel::CurrentNumberOfCorridors() const {
  return static_cast<int>(services_.Mine.Tier.Corridors.size());
}

bool TierModel::ShouldScrollToSecondMineShaft() const {
  const RecordList<CorridorSavegame>& records = services_.Mine.Tier.Corridors;
  // A lone shaft at level 9 gives false, at level 10 true. With two shafts the answer is false
  // whatever their levels.
  return records.size() == 1 && records.front()->Level >= FirstCorridorLevelUnlocksTierView;
}

bool TierModel::ExceedsNextCorridorMaxRegionTier() const {
  // If the region reaches down to tier 5, four shafts leave room for a fifth, but with five the
  // next would be tier 6, behind the barrier.
  return CurrentNumberOfCorridors() >= region_.ToTier();
}

double TierModel::CostNewCorridor() const {
  if (AllCorridorsBuilt()) return -1;
  // The records hold the shafts built so far, so the next tier is their count plus one. A base
  // cost of 1000 and a factor of 0.8 give 800.
  return data_.Cost(1, CurrentNumberOfCorridors() + 1) * unlockCostBonus_.CompleteBonusFactor().Value();
}

bool TierModel::IsNextUnlockPossible() const {
  // Room has to be tested as well as price: when all shafts are built the cost is -1, which any
  // balance of 0 or more would cover.
  return HasRoomForNextCorridor() && CostNewCorridor() <= services_.Cash.ActiveCash().Value();
}

ReadOnlyProperty<bool> TierModel::IsUnlockCostBoosted() const {
  return unlockCostBonus_.IsBoosted();
}

void TierModel::RequestUnlock(bool withSuperCash) const {
  Publish(CorridorUnlockEvent{.Tier = CurrentNumberOfCorridors() + 1,
                              .Mine = services_.Mine.MineNumber,
                              .UnlockedWithSuperCash = withSuperCash,
                              .Prestige = services_.Mine.PrestigeCount});
}

void TierModel::UnlockCorridor(bool unlockedWithSuperCash) {
  const MineSavegame& mine = services_.Mine;
  // Taken before the shaft is added, because afterwards CostNewCorridor quotes the shaft after it.
  const double cost = CostNewCorridor();
  // If this throws because all shafts are built, the count stays as it was and no cash is taken.
  corridors_.push_back(&unlockService_.CreateCorridor(unlockedWithSuperCash));
  const int tier = CurrentNumberOfCorridors();
  count_.Set(tier);
  region_.SetCurrentMaxTier(tier);

  if (!unlockedWithSuperCash) {
    services_.Cash.ActiveCash().Subtract(cost);
    services_.Ledger.Report(TransactionSource::UnlockFloor, cashType_, {.Cash = cost}, {},
                            AnalyticsContextGenerator::UnlockMineShaft(tier, mine.MineNumber, mine.PrestigeCount));
  }
  // Needed even without a cash payment: a super cash purchase leaves the cash balance alone, yet
  // the next shaft has another price.
  CheckIfNextUnlockIsPossibleChanged();
  // Published last, so that subscribers find the count, the region and the price up to date.
  Publish(TierNewCorridorUnlockedEvent{mine.MineNumber, tier});
}

void TierModel::CheckIfNextUnlockIsPossibleChanged() {
  // Skipped at the maximum, so that the -1 of CostNewCorridor does not reach the displayed price.
  if (!AllCorridorsBuilt()) nextCost_.Set(CostNewCorridor());
  nextUnlockPossible_.Set(IsNextUnlockPossible());
}

}  // namespace lw
