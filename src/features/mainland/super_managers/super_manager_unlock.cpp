/*
 * Hires super managers for gems, rerolls them for super cash, and draws which one the player gets.
 * The generator prefers an id or rarity set for the roll number and otherwise draws by weight. The
 * unlock model recomputes cost and state whenever the pool, the gems or the hiring bonus change,
 * and its command and the reroll event start the purchases. Hires and rerolls both end in
 * CreateNewSuperManager, which adds the model to the pool and publishes the unlock.
 */
#include "features/mainland/super_managers/super_manager_unlock.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "features/mainland/super_managers/super_manager_transactions.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "mine/bonus/bonus_tree.h"
#include "utility/logging/logger.h"

namespace lw {

// False during a reroll, even with the cheat on, so a reroll cannot be steered to a set result.
bool SuperManagerRandomGenerator::IsSeeded() const {
  return (data_.IsSeededRoll(RollNumber()) || AlwaysSeedCheatEnabled) && rerollFinished_;
}

// A set id counts only if it is above 0 and not yet owned; otherwise the draw goes on by rarity.
int SuperManagerRandomGenerator::RollRandomFreeId() {
  const int seeded = AlwaysSeedCheatEnabled ? CheatSeedManagerId : data_.SeededSuperManagerIdOfRoll(RollNumber());
  const std::vector<int> owned = pool_.UnlockedSuperManagerIds();
  if (seeded > 0 && IsSeeded() && std::ranges::find(owned, seeded) == owned.end()) return seeded;
  return RollRandomFreeUnseededId();
}

// Only the id is unseeded here: the rarity may still be a set one. A rarity without candidates is
// excluded and another is drawn, so the loop needs at most one pass per rarity.
int SuperManagerRandomGenerator::RollRandomFreeUnseededId() const {
  const std::vector<int> candidates = pool_.PurchasableSuperManagerIds();
  std::vector<SuperManagerRarity> excluded;
  for (std::size_t attempt = 0; attempt < data_.AllSuperManagerRarities().size(); ++attempt) {
    const SuperManagerRarity rarity = GetRandomRarityExcluding(excluded);
    std::vector<int> ofRarity;
    std::ranges::copy_if(candidates, std::back_inserter(ofRarity),
                         [&](int id) { return data_.GetRarity(id) == rarity; });
    if (!ofRarity.empty())
      return ofRarity[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ofRarity.size())))];
    excluded.push_back(rarity);
  }
  throw ArgumentOutOfRangeError("No super manager is left to draw");
}

SuperManagerRarity SuperManagerRandomGenerator::GetRandomRarityExcluding(
    const std::vector<SuperManagerRarity>& excluded) const {
  std::vector<SuperManagerRarity> included = data_.AllSuperManagerRarities();
  std::erase_if(included,
                [&](SuperManagerRarity rarity) { return std::ranges::find(excluded, rarity) != excluded.end(); });
  const int seeded =
      AlwaysSeedCheatEnabled ? CheatRarityId : static_cast<int>(data_.SeededSuperManagerRarityOfRoll(RollNumber()));
  const auto rarity = static_cast<SuperManagerRarity>(seeded);
  // A set rarity that was already excluded for lack of candidates gives way to the weighted draw.
  if (seeded > 0 && IsSeeded() && std::ranges::find(included, rarity) != included.end()) return rarity;
  return GetRandomUnseededRarityIn(included);
}

SuperManagerRarity SuperManagerRandomGenerator::GetRandomUnseededRarityIn(
    const std::vector<SuperManagerRarity>& included) const {
  int total = 0;
  for (SuperManagerRarity rarity : included) total += std::max(0, data_.GetRollWeightOfRarity(rarity));
  // With weights 70, 25 and 5 the roll is 1 to 100, and 71 passes the first sum of 70 and lands in
  // the second at 95. The high roll cheat takes the total, which picks the last rarity with a
  // positive weight.
  const int roll = HighRollCheatEnabled ? total : Random::Range(1, total + 1);
  int upTo = 0;
  for (SuperManagerRarity rarity : included) {
    upTo += std::max(0, data_.GetRollWeightOfRarity(rarity));
    // With no positive weight the total is 0, and the cheat's roll of 0 would match the first
    // rarity without the second condition.
    if (roll <= upTo && total > 0) return rarity;
  }
  throw ArgumentOutOfRangeError("No rarity can be drawn");
}

// The flag turns seeding off for this draw and is restored on failure too, or later hires would
// stay unseeded.
int SuperManagerRandomGenerator::RerollSuperManagerToDifferentFreeId(ISuperManagerModel& toReroll) {
  rerollFinished_ = false;
  int id = 0;
  try {
    id = RollRandomFreeId();
  } catch (...) {
    rerollFinished_ = true;
    throw;
  }
  // Removed only after the draw: a failed draw leaves the old one in the pool, and a successful
  // one is made while it still counts as owned.
  pool_.RemoveSuperManager(toReroll);
  rerollFinished_ = true;
  return id;
}

SuperManagerUnlockModel::SuperManagerUnlockModel(ISuperManagerPoolModel& pool, ISuperManagerPoolModelWrapper& wrapper,
                                                 ISuperManagerRandomGenerator& generator, ISuperManagerData& data,
                                                 IGemCurrencyModel& gems, IPremiumCurrencyProvider& superCash,
                                                 IBonusTree& bonuses, const SuperManagerRerollReport& rerollReport,
                                                 ILogger& logger)
    : pool_(pool),
      wrapper_(wrapper),
      generator_(generator),
      data_(data),
      regularGems_(gems.GetGems(GemType::RegularGem)),
      superCash_(superCash),
      hiringFactor_(bonuses.At(BonusNodeType::HiringSuperManagerCostReduction).CompleteBonusFactor()),
      rerollReport_(rerollReport),
      logger_(logger),
      unlock_(Disposer(), unlockState_.Select([](SuperManagerUnlockState state) {
        return state == SuperManagerUnlockState::CanUnlock;
      }),
              false) {
  // Followed before the subscriptions below, which read the cost and state that depend on this
  // count.
  count_.Follow(Disposer(), pool.Managers().ObserveCountChanged(true));
  Merge(count_.AsUnit(), hiringFactor_.AsUnit()).Subscribe(Disposer(), [this] { UpdateCost(); });
  // The count is watched beside the cost, since a change of the pool can alter the candidates
  // while the cost stays equal.
  Merge(nextUnlockCost_.AsUnit(), regularGems_.AsUnit(), count_.AsUnit()).Subscribe(Disposer(), [this] {
    UpdateState();
  });
  // A regular sale that starts makes one more super manager a candidate.
  Subscribe<SuperManagerRegularSaleStartedEvent>([this] { UpdateState(); });
  unlock_.Subscribe(Disposer(), [this] { UnlockSuperManager(); });
  Subscribe<RerollSuperManagerEvent>([this](const RerollSuperManagerEvent& reroll) {
    if (reroll.SuperManagerModel) RerollSuperManager(*reroll.SuperManagerModel);
  });
}

// Once every row is used, no candidate is left to hire and the cost is not shown; it stays at the last row.
void SuperManagerUnlockModel::UpdateCost() {
  const int next = wrapper_.AmountOfSuperManagerBoughtWithGems() + 1;
  double cost = 0;
  // Walks down to the nearest row that exists: with 40 rows and 40 bought, row 41 is missing and
  // row 40 is used. Without any row the cost is 0.
  for (int n = next; n >= 1; --n) {
    try {
      cost = data_.GetUnlockCost(n);
      break;
    } catch (const KeyNotFoundError&) {
    }
  }
  nextUnlockCost_.Set(cost * hiringFactor_.Value());
}

// Having no candidate outranks the gem check. Gems equal to the cost are enough: 800 at a cost of
// 800 can unlock.
void SuperManagerUnlockModel::UpdateState() {
  if (LockedSuperManagerIds().empty()) return unlockState_.Set(SuperManagerUnlockState::MoreComingSoon);
  unlockState_.Set(regularGems_.Value() < nextUnlockCost_.Value() ? SuperManagerUnlockState::NotEnoughMoney
                                                                  : SuperManagerUnlockState::CanUnlock);
}

bool SuperManagerUnlockModel::IsRerollAllowed() const {
  return !LockedSuperManagerIds().empty() && rerollCount_ < data_.GetMaxRerollCount();
}

bool SuperManagerUnlockModel::EnoughSuperCashForRerolling() const {
  return superCash_.SuperCash().Value() >= GetRerollCost();
}

// With a limit of 3, a count of 2 reads the cost of reroll 3, and a count of 3 gives 0. That 0
// does not mean a free reroll, so IsRerollAllowed has to be asked as well.
double SuperManagerUnlockModel::GetRerollCost() const {
  return rerollCount_ < data_.GetMaxRerollCount() ? static_cast<double>(data_.GetRerollSuperCashCost(rerollCount_ + 1))
                                                  : 0;
}

// The draw comes first: should it fail, no gems are spent.
void SuperManagerUnlockModel::UnlockSuperManager() {
  // Each gem hire starts a new series of rerolls, with the limit and the costs counted from the
  // beginning.
  rerollCount_ = 0;
  const double cost = nextUnlockCost_.Value();
  const int id = generator_.RollRandomFreeId();
  if (!regularGems_.TrySpend(
          cost, {.Source = TransactionSource::HireSuperManager, .Received = {SuperManagerTransactionData(data_, id)}}))
    return;
  CreateNewSuperManager(id, /*unlockedWithGems=*/true, /*startingLevel=*/1);
}

// Paid first: the reroll lets the one rolled away go at once. The deal is reported once the new one is known, as the
// super cash and the old super manager given for the new one.
void SuperManagerUnlockModel::RerollSuperManager(ISuperManagerModel& model) {
  // Checked again here because the request arrives as an event, not through the unlock command and
  // its state.
  if (!IsRerollAllowed()) return;
  const double cost = GetRerollCost();
  if (!superCash_.SuperCash().TrySpend(cost, {.Source = TransactionSource::RerollSuperManager, .Reported = false}))
    return;
  ++rerollCount_;
  // Read before the reroll, which takes the model out of the pool.
  const int rolledAway = model.Id();
  const int id = generator_.RerollSuperManagerToDifferentFreeId(model);
  CreateNewSuperManager(id, /*unlockedWithGems=*/true, /*startingLevel=*/1);
  rerollReport_.Report(cost, rolledAway, id, rerollCount_);
}

// An id that is already owned is logged and dropped: no second model is made and no event is
// published.
void SuperManagerUnlockModel::CreateNewSuperManager(int superManagerId, bool unlockedWithGems, int startingLevel) {
  const std::vector<int> owned = wrapper_.UnlockedSuperManagerIds();
  if (std::ranges::find(owned, superManagerId) != owned.end()) {
    logger_.Critical("Super Manager already owned: {0}", superManagerId);
    return;
  }
  ISuperManagerModel& model = pool_.CreateNewSuperManagerModel(superManagerId, unlockedWithGems, startingLevel);
  Publish(SuperManagerUnlockedEvent{&model});
}

// Takes no payment and makes no draw, and the model is marked as not unlocked with gems.
void SuperManagerUnlockModel::HireSuperManager(int superManagerId) {
  CreateNewSuperManager(superManagerId, /*unlockedWithGems=*/false, /*startingLevel=*/1);
}

}  // namespace lw
