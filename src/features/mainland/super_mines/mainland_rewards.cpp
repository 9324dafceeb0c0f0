/*
 * Watches the played super mine's record for reached tiers, pays their gems and remembers which
 * were paid. Production events make a tier check itself; a newly reached one pays and then
 * publishes an event, on which the container stores it as claimed and pays any reached tier still
 * outstanding. Tiers of other mines are made only when first needed. A change of the gem bonus
 * rescales the amounts inside the tiers, so payments and totals read the same numbers.
 */
#include "features/mainland/super_mines/mainland_rewards.h"

#include <algorithm>
#include <cmath>

#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "map/model/mine_switch.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/gems.h"
#include "mine/production/corridor/corridor_events.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"
#include "utility/collections/comparers.h"

namespace lw {
namespace {

// The order in which gems are credited and their bonuses followed.
constexpr GemType GemOrder[] = {GemType::RegularGem, GemType::IceGem, GemType::FireGem};

// A shaft record at level 0 is not counted as built.
int BuiltShafts(const MineSavegame& mine) {
  return static_cast<int>(
      std::ranges::count_if(mine.Tier.Corridors, [](const auto& shaft) { return shaft->Level > 0; }));
}

// Searches by the shaft's own number, not by its position in the list; a shaft without a record
// has not reached any level.
bool ShaftReached(const MineSavegame& mine, int shaft, int level) {
  const auto found =
      std::ranges::find_if(mine.Tier.Corridors, [shaft](const auto& record) { return record->Tier == shaft; });
  return found != mine.Tier.Corridors.end() && (*found)->Level >= level;
}

// Elevator 10, ground 12 and shafts at 5 and 3 make 30.
int TotalLevel(const MineSavegame& mine) {
  int total = mine.Elevator.Level + mine.Ground.Level;
  for (const auto& shaft : mine.Tier.Corridors) total += shaft->Level;
  return total;
}

}  // namespace

MainlandRewardTier::MainlandRewardTier(int mineId, const SuperMineRewardEntryData& entry, MainlandRewardData data)
    : mineId_(mineId), entry_(entry), data_(std::move(data)) {}

MainlandMineRewardModel::MainlandMineRewardModel(int mineId, const SuperMineRewardEntryData& entry,
                                                 MainlandRewardData data, std::shared_ptr<const MineSavegame> record,
                                                 MainlandRewardPayment payment)
    : MainlandRewardTier(mineId, entry, std::move(data)), record_(std::move(record)), payment_(payment) {
  // Only a final tier asks for the total level.
  totalLevelMet_ = !IsMaxEventReward();
  // A tier that already holds when the scene is built is not paid here and does not listen for
  // level changes. The container's pass over outstanding tiers pays it if it is not yet claimed.
  Check();
  if (!unlocked_.Value()) {
    OnEvent<CorridorUnlockEvent, TierNewCorridorUnlockedEvent, CorridorLevelChangedEvent, ElevatorLevelChangedEvent,
            GroundLevelChangedEvent>()
        .Subscribe(Disposer(), [this] {
          // The subscription outlives the unlocking, so this stops later level changes from paying
          // again.
          if (unlocked_.Value()) return;
          Check();
          if (!unlocked_.Value()) return;
          // Pays before publishing: the container answers the event by storing this tier as
          // claimed, and its pass over outstanding tiers then skips it.
          GiveRewardsToPlayer();
          Publish(SuperMineRewardUnlockedEvent{this});
        });
  }
  Subscribe<MainlandMineEndedEvent>([this](const MainlandMineEndedEvent& event) {
    // After a first completion the star and the next unlock are used up for this mine, so the
    // container's queries about them turn false.
    if (!event.IsFirstTimeCompletion || event.MineId != MineId()) return;
    Data().ShouldAwardAStar = false;
    Data().ShouldAwardNextMineUnlock = false;
  });
}

// Each condition latches: once met it stays met, whatever the record says later.
void MainlandMineRewardModel::Check() {
  const MineSavegame& mine = *record_;
  shaftCountMet_ = shaftCountMet_ || BuiltShafts(mine) >= RequiredShaft();
  shaftLevelMet_ = shaftLevelMet_ || ShaftReached(mine, RequiredShaft(), RequiredShaftLevel());
  totalLevelMet_ = totalLevelMet_ || TotalLevel(mine) >= RequiredTotalLevel();
  unlocked_.Set(shaftCountMet_ && shaftLevelMet_ && totalLevelMet_);
}

// Does not ask whether the tier was paid before; the caller has to check the claimed list and
// store the tier afterwards.
bool MainlandMineRewardModel::TryGiveRewardsToPlayer(bool /*immediately*/) {
  if (!unlocked_.Value()) return false;
  GiveRewardsToPlayer();
  return true;
}

void MainlandMineRewardModel::GiveRewardsToPlayer() {
  payment_.Tiers.MineTierReached(MineId(), std::nullopt, Tier());
  // Uses at(), so the rewards need an entry for each of the three gems, even if it is zero; a
  // missing one throws.
  for (const GemType gem : GemOrder) payment_.Gems.GetGems(gem).Add(GemsRewards().at(gem));
  for (const auto& [gem, amount] : GemsRewards()) {
    // Zero amounts are credited without effect above but not reported. Each positive gem gets a
    // report of its own.
    if (amount <= 0) continue;
    payment_.Reports.OnTransactionBatch(TransactionSource::ReceiveMainlandMineReward, {},
                                        {payment_.Lines.CreateGemsTransactionData(gem, amount)},
                                        AnalyticsContextGenerator::MainlandMineReward(MineId(), Tier()));
  }
}

bool InactiveMainlandMineRewardModel::TryGiveRewardsToPlayer(bool /*immediately*/) {
  throw InvalidOperationError("A tier of a super mine that is not being played cannot pay");
}

MainlandMineRewardModelContainer::MainlandMineRewardModelContainer(std::function<Tiers()> makeTiers,
                                                                   SuperFeatureSavegame& record,
                                                                   ISuperFeatureSavegamePersistence& persistence,
                                                                   IBonusTree& bonuses, bool active)
    : makeTiers_(std::move(makeTiers)), record_(record) {
  // The played mine's tiers are made at once because they must hear the production events from the
  // start.
  if (active) {
    MakeTiers();
    // If all tiers are already reached, the tutorial mine counts as both started and completed.
    if (!persistence.IsTutorialMainlandMineCompleted().Value() && AllRewardsUnlocked()) {
      persistence.IsTutorialMainlandMineStarted().Set(true);
      persistence.IsTutorialMainlandMineCompleted().Set(true);
    }
  }
  FollowGemBonus(bonuses);
  if (active) {
    Subscribe<SuperMineRewardUnlockedEvent>([this](const SuperMineRewardUnlockedEvent& event) {
      // Stored before the pass below, which would otherwise find this tier reached but unclaimed
      // and pay it a second time.
      StoreCollectedTier(event.MainlandMineRewardModel->Tier());
      GiveOutstandingRewardsToPlayerIfUnlocked();
    });
  }
  // Inert containers listen too; clearing a list that is already empty changes nothing.
  Subscribe<StartSuperMineEvent>([this] { record_.CollectedRewardTiers.clear(); });
}

void MainlandMineRewardModelContainer::MakeTiers() const {
  if (made_) return;
  // Set before the factory runs, so the tiers are made at most once. The views point into the
  // tiers owned beside them.
  made_ = true;
  tiers_ = makeTiers_();
  for (const auto& tier : tiers_) views_.push_back(tier.get());
}

void MainlandMineRewardModelContainer::FollowGemBonus(IBonusTree& bonuses) {
  for (const GemType gem : GemOrder) {
    // Table amounts stand for a factor of 1. The last applied factor is shared with the callback
    // so that it survives from one change to the next.
    auto previous = std::make_shared<double>(1.0);
    bonuses.At(BonusNodeType::GemRewardBonus, static_cast<int>(gem))
        .CompleteBonusFactor()
        .Subscribe(Disposer(), [this, gem, previous](double current) {
          if (DoubleComparer::AlmostEqual(*previous, current)) return;
          Rescale(gem, *previous, current);
          *previous = current;
        });
  }
}

// Back to whole table amounts first, then up to the new factor, so that amounts never drift with repeated changes.
void MainlandMineRewardModelContainer::Rescale(GemType gemType, double previous, double current) {
  MakeTiers();
  for (const auto& tier : tiers_) {
    double& amount = tier->MutableGems().at(gemType);
    // A table amount of 10 becomes 13 at factor 1.25. On a change to 1.5, 13 / 1.25 = 10.4 is
    // floored to 10 and then becomes 15; without the floor it would end at 16.
    amount = std::floor(amount / previous);
  }
  for (const auto& tier : tiers_) {
    double& amount = tier->MutableGems().at(gemType);
    amount = std::ceil(amount * current);
  }
}

// The list holds a tier at most once; a second attempt is treated as an error in the caller.
void MainlandMineRewardModelContainer::StoreCollectedTier(int tier) {
  if (RewardWasAlreadyClaimed(tier))
    throw InvalidOperationError("Can not add collected reward tier, as it has been collected before.");
  record_.CollectedRewardTiers.push_back(tier);
}

// Needs one tier that is both reached and still carries the star. Ask before the mine's end is
// published, as a first completion clears the star.
bool MainlandMineRewardModelContainer::StarRewardUnlocked() const {
  return std::ranges::any_of(RewardModels(), [](const IMainlandMineRewardModel* tier) {
    return tier->IsRewardUnlocked().Value() && tier->ShouldAwardAStar();
  });
}

const std::vector<IMainlandMineRewardModel*>& MainlandMineRewardModelContainer::RewardModels() const {
  MakeTiers();
  return views_;
}

int MainlandMineRewardModelContainer::UnlockedRewards() const {
  return static_cast<int>(std::ranges::count_if(
      RewardModels(), [](const IMainlandMineRewardModel* tier) { return tier->IsRewardUnlocked().Value(); }));
}

bool MainlandMineRewardModelContainer::AllRewardsUnlocked() const {
  // A mine without tiers counts as fully unlocked, since 0 equals 0.
  return UnlockedRewards() == std::ssize(RewardModels());
}

bool MainlandMineRewardModelContainer::ShouldAwardAStar() const {
  return std::ranges::any_of(RewardModels(),
                             [](const IMainlandMineRewardModel* tier) { return tier->ShouldAwardAStar(); });
}

bool MainlandMineRewardModelContainer::ShouldAwardNextSuperMineUnlock() const {
  return std::ranges::any_of(
      RewardModels(), [](const IMainlandMineRewardModel* tier) { return tier->ShouldAwardNextSuperMineUnlock(); });
}

// Sums amounts already rounded up tier by tier, so it can exceed the unrounded total of
// MainlandMineRewards: tiers of 10 and 15 at factor 1.25 give 13 + 19 = 32 here and 31.25 there.
double MainlandMineRewardModelContainer::GetTotalGemsForAllObjectives(GemType gemType) const {
  double total = 0;
  for (const IMainlandMineRewardModel* tier : RewardModels()) total += tier->GemsRewards().at(gemType);
  return total;
}

double MainlandMineRewardModelContainer::GetTotalGemsForUnlockedObjectives(GemType gemType) const {
  double total = 0;
  for (const IMainlandMineRewardModel* tier : RewardModels()) {
    if (tier->IsRewardUnlocked().Value()) total += tier->GemsRewards().at(gemType);
  }
  return total;
}

bool MainlandMineRewardModelContainer::RewardWasAlreadyClaimed(int tier) const {
  return std::ranges::find(record_.CollectedRewardTiers, tier) != record_.CollectedRewardTiers.end();
}

void MainlandMineRewardModelContainer::GiveOutstandingRewardsToPlayerIfUnlocked() {
  for (IMainlandMineRewardModel* tier : RewardModels()) {
    if (!tier->IsRewardUnlocked().Value() || RewardWasAlreadyClaimed(tier->Tier())) continue;
    // Stored only after the tier reports that it paid, so one that refuses stays outstanding.
    if (tier->TryGiveRewardsToPlayer(true)) StoreCollectedTier(tier->Tier());
  }
}

MainlandMineRewards::MainlandMineRewards(const IMainlandData& mainland, IBonusTree& bonuses, int superMineId) {
  Follow(bonuses, GemType::RegularGem, mainland.GetTotalGreenGemsForMine(superMineId), green_);
  Follow(bonuses, GemType::IceGem, mainland.GetTotalIceGemsForMine(superMineId), blue_);
  Follow(bonuses, GemType::FireGem, mainland.GetTotalFireGemsForMine(superMineId), red_);
}

void MainlandMineRewards::Follow(IBonusTree& bonuses, GemType gemType, double total,
                                 const ReactiveProperty<double>& target) {
  // The table total is captured once; only the factor changes it afterwards.
  bonuses.At(BonusNodeType::GemRewardBonus, static_cast<int>(gemType))
      .CompleteBonusFactor()
      .Subscribe(Disposer(), [target, total](double factor) { target.Set(factor * total); });
}

}  // namespace lw
