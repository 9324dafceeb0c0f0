/*
 * Keeps owned super managers and their assignments in step with the savegame. A
 * SuperManagerPersistence copies level and promotion from its record into reactive properties,
 * writes changes back, and has Update derive costs, limits and the conditions of its two commands
 * from them. The pool wraps the saved managers at construction, adds and removes them later, and
 * answers who works where by searching the assignment records. A manager asks the pool for its own
 * assignment, so that is stored in one place.
 */
#include "features/mainland/super_managers/super_manager_persistence.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "features/mainland/super_managers/super_manager_transactions.h"
#include "mine/bonus/bonus_tree.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"

namespace lw {

// The initialisers read record_, because the record parameter has already been moved from. That
// works because record_ is the first member declared, and members are initialised in the order of
// declaration.
SuperManagerPersistence::SuperManagerPersistence(std::shared_ptr<SuperManagerSavegame> record,
                                                 SuperManagerPoolPersistence& pool, const ISuperManagerData& data,
                                                 const IGemCurrencyModel& gems, const IBonusTree& bonuses)
    : record_(std::move(record)),
      pool_(pool),
      data_(data),
      iceGems_(gems.GetGems(GemType::IceGem)),
      fireGems_(gems.GetGems(GemType::FireGem)),
      area_(record_->Area),
      milestones_(data.GetPromotionLevels(record_->Id)),
      level_(record_->Level),
      promotion_(record_->Promotion),
      upgradeFactor_(bonuses.At(BonusNodeType::LevelingUpSuperManagerCostReduction).CompleteBonusFactor()),
      promotionFactor_(bonuses.At(BonusNodeType::PromotingSuperManagerCostReduction).CompleteBonusFactor()),
      upgrade_(Disposer(), canLevelUp_, false),
      promote_(Disposer(), canPromote_, false) {
  // From here on the properties lead and the record follows: a change made through level_ or
  // promotion_ reaches the savegame without a separate save step.
  level_.Subscribe(Disposer(), [this](int level) { record_->Level = level; });
  promotion_.Subscribe(Disposer(), [this](int promotion) { record_->Promotion = promotion; });
  // These are the inputs of Update that can change. The gem balances belong here because they
  // decide whether the next step can be paid, and the two factors because they scale its price.
  Merge(level_.AsUnit(), promotion_.AsUnit(), upgradeFactor_.AsUnit(), promotionFactor_.AsUnit(), iceGems_.AsUnit(),
        fireGems_.AsUnit())
      .Subscribe(Disposer(), [this] { Update(); });
  upgrade_.Subscribe(Disposer(), [this] { LevelUp(); });
  promote_.Subscribe(Disposer(), [this] { Promote(); });
}

int SuperManagerPersistence::Id() const {
  return record_->Id;
}

// With milestones 10 and 20 and promotion 0, level 10 is promoting: the next milestone is 10 and
// milestones_[0] is 10. After the promotion, milestones_[1] is 20, so level 10 counts as promoted
// and can level on.
bool SuperManagerPersistence::IsPromoting(int level) const {
  const int promotion = promotion_.Value();
  // Finds the first milestone at or above the level, which is the nearest one only as long as
  // milestones_ is in ascending order.
  const auto next = std::ranges::find_if(milestones_, [level](int milestone) { return milestone >= level; });
  // Past the last milestone, or with every promotion taken, there is nothing left to promote.
  if (next == milestones_.end() || promotion >= static_cast<int>(milestones_.size())) return false;
  const bool isAtMilestone = *next == level;
  // The check above has returned if promotion reached the number of milestones, so the index is
  // valid here.
  const bool hasPromoted = *next != milestones_[promotion];
  return isAtMilestone && !hasPromoted;
}

// A level on an open milestone is blocked until the promotion is taken, and the highest level is
// blocked for good.
bool SuperManagerPersistence::IsLevelUpping(int level) const {
  return !IsPromoting(level) && level < data_.GetMaxLevel(Id());
}

// At the highest level or promotion the tables have no next price, and the cost reads 0.
void SuperManagerPersistence::Update() {
  const int level = level_.Value();
  const int promotion = promotion_.Value();
  // The flags come first because the costs and the two conditions below read them back.
  atMaxLevel_.Set(level >= data_.GetMaxLevel(Id()));
  atMaxPromotion_.Set(promotion >= data_.GetMaxPromotions(Id()));
  atPromotion_.Set(IsPromoting(level));
  const SuperManagerRarity rarity = data_.GetRarity(Id());
  // The upgrade is priced by the current level, the promotion below by the one to be reached. The
  // factor scales the table price: a price of 100 with a factor of 0.9 costs 90.
  nextUpgradeCost_.Set(
      atMaxLevel_.Value() ? 0 : data_.GetSuperManagerUpgradeCostForRarity(level, rarity) * upgradeFactor_.Value());
  nextPromotionCost_.Set(
      atMaxPromotion_.Value() ? 0 : data_.GetPromotionCost(Id(), promotion + 1) * promotionFactor_.Value());
  // Counts the passives whose unlock promotion has been reached: with unlocks at 1, 3 and 5,
  // promotion 3 gives 2.
  const std::vector<int> unlocks = data_.GetPassiveUnlockPromotions(Id());
  unlockedPassives_.Set(static_cast<int>(std::ranges::count_if(unlocks, [&](int p) { return p <= promotion; })));
  // Set last, from the fresh costs. A cost of 0 at the maximum would pass the price check with an
  // empty balance, so affordability alone cannot decide.
  canLevelUp_.Set(IsLevelUpping(level) && iceGems_.Value() >= nextUpgradeCost_.Value() && !atMaxLevel_.Value());
  canPromote_.Set(atPromotion_.Value() && fireGems_.Value() >= nextPromotionCost_.Value() && !atMaxPromotion_.Value());
}

// Runs through upgrade_, whose condition is canLevelUp_. The payment comes first, and if it fails
// the level stays as it is. The transaction carries the level being bought, so going from 7 to 8
// reports 8.
void SuperManagerPersistence::LevelUp() {
  if (!iceGems_.TrySpend(nextUpgradeCost_.Value(),
                         {.Source = TransactionSource::LevelUpSuperManager,
                          .Context = SuperManagerContextWithLevel(data_, Id(), level_.Value() + 1)}))
    return;
  // Setting the level before publishing lets handlers of the event read the new one from this
  // object.
  level_.Set(level_.Value() + 1);
  Publish(SuperManagerLevelChangedEvent{Id(), level_.Value()});
}

// Works like LevelUp with fire gems, but reports the current level, since a promotion leaves it
// unchanged. Once the promotion is counted, IsPromoting turns false for this level and levelling
// can go on.
void SuperManagerPersistence::Promote() {
  if (!fireGems_.TrySpend(nextPromotionCost_.Value(),
                          {.Source = TransactionSource::PromoteSuperManager,
                           .Context = SuperManagerContextWithLevel(data_, Id(), level_.Value())}))
    return;
  promotion_.Set(promotion_.Value() + 1);
  Publish(SuperManagerPromotionEvent{Id()});
}

std::optional<int> SuperManagerPersistence::NextPromotionLevel() const {
  // The maximum is checked first, so no milestone is requested for a promotion beyond it. At
  // promotion 1 the answer is the level of promotion 2.
  if (atMaxPromotion_.Value()) return std::nullopt;
  return data_.GetLevelMilestoneForPromotion(Id(), promotion_.Value() + 1);
}

// Assignments are kept in the pool's records, not in this manager's record, so this and the next
// two methods ask the pool by id.
std::optional<int> SuperManagerPersistence::CurrentAssignedMine() const {
  return pool_.AssignedInMine(Id());
}

bool SuperManagerPersistence::IsAssignedInCurrentMine() const {
  return pool_.AssignedInCurrentMine(Id());
}

std::optional<int> SuperManagerPersistence::Tier() const {
  return pool_.AssignedInTier(Id());
}

ManagerEffectTimes SuperManagerPersistence::EffectTimes() const {
  return {record_->EffectState, record_->TimestampEffectStarted.Time, record_->TimestampEffectEnded.Time};
}

// Goes straight into the record. No property changes, so neither Update nor its observers run.
void SuperManagerPersistence::SetEffectTimes(const ManagerEffectTimes& times) {
  record_->EffectState = times.EffectState;
  record_->TimestampEffectStarted.Time = times.TimestampEffectStarted;
  record_->TimestampEffectEnded.Time = times.TimestampEffectEnded;
}

DateTime SuperManagerPersistence::Hired() const {
  return record_->Hired.Time;
}

bool SuperManagerPersistence::UnlockedWithGems() const {
  return record_->UnlockedWithGems;
}

void SuperManagerPersistence::SetHired(DateTime hired) {
  record_->Hired.Time = hired;
}

// Derives the promotion from the level by counting milestones. With milestones 10 and 20, level 20
// gives promotion 1 and still waits for the second; with promoteAtPromotionLevel it gives 2. No
// gems are spent and no event is published here.
void SuperManagerPersistence::CheatLevelAndPromotion(int level, bool promoteAtPromotionLevel) {
  const auto below = std::ranges::count_if(
      milestones_, [&](int milestone) { return milestone < level || (promoteAtPromotionLevel && milestone == level); });
  promotion_.Set(static_cast<int>(below));
  level_.Set(level);
}

SuperManagerPoolPersistence::SuperManagerPoolPersistence(SuperManagerPoolSavegame& record, MineSavegame& openMine,
                                                         ISuperManagerData& data, IGemCurrencyModel& gems,
                                                         IBonusTree& bonuses, IDisposer& disposer)
    : record_(record),
      currentMine_(openMine.MineNumber),
      data_(data),
      gems_(gems),
      bonuses_(bonuses),
      disposer_(disposer) {
  // The persistences receive *this before this constructor has finished. Their constructor only
  // stores the reference, and must not call the pool.
  for (const auto& manager : record.Managers) Add(manager);
}

// Wraps a record that is already in the saved list; it does not put it there. The object is made
// with disposer_, while owned_ keeps a plain pointer for lookups.
SuperManagerPersistence& SuperManagerPoolPersistence::Add(std::shared_ptr<SuperManagerSavegame> record) {
  auto& persistence = Make<SuperManagerPersistence>(disposer_, std::move(record), *this, data_, gems_, bonuses_);
  owned_.push_back(&persistence);
  return persistence;
}

ISuperManagerPersistence& SuperManagerPoolPersistence::CreateSuperManagerPersistence(int superManagerId,
                                                                                     ManagerArea area,
                                                                                     bool unlockedWithGems, int level) {
  // The record is filled in completely before Add, because the persistence copies area, level and
  // promotion and looks up its milestones by id while it is constructed.
  auto record = AddRecord(record_.Managers);
  record->Id = superManagerId;
  record->Area = area;
  record->EffectState = EffectStateType::Ready;
  record->Level = level;
  // Starting above level 1 brings along the promotion that the tables give for that level.
  record->Promotion = data_.GetPromotionForLevel(superManagerId, level);
  record->UnlockedWithGems = unlockedWithGems;
  record->Hired.Time = Clock::UtcNow();
  return Add(std::move(record));
}

void SuperManagerPoolPersistence::RemoveSuperManagerData(int superManagerId) {
  std::erase_if(record_.Managers, [&](const auto& manager) { return manager->Id == superManagerId; });
  // Erasing the record from the saved list first is fine, as the persistence shares ownership of
  // it and can still read its id. It is disposed before its pointer leaves owned_, since
  // afterwards the loop could not find it.
  for (SuperManagerPersistence* persistence : owned_) {
    if (persistence->Id() == superManagerId) persistence->Dispose();
  }
  std::erase_if(owned_,
                [&](const SuperManagerPersistence* persistence) { return persistence->Id() == superManagerId; });
}

std::vector<ISuperManagerPersistence*> SuperManagerPoolPersistence::OwnedManagerData() const {
  return {owned_.begin(), owned_.end()};
}

SuperManagerPersistence* SuperManagerPoolPersistence::Find(int superManagerId) const {
  const auto found = std::ranges::find(owned_, superManagerId, &SuperManagerPersistence::Id);
  return found == owned_.end() ? nullptr : *found;
}

// An assignment of a super manager who is no longer owned counts as none.
double SuperManagerPoolPersistence::SuperManagerPassiveEffectFactor(int mineId, ManagerArea area, int tier) const {
  // The mine comes first in this method's parameters but last in the lookup's. Mine and tier are
  // both int, so the compiler would not notice a swap.
  const std::optional<int> id = SuperManagerAssignedToArea(area, tier, mineId);
  return id && Find(*id) ? SuperManagerPassiveEffectFactor(*id) : 1.0;
}

// A factor of 1.0 is neutral, so an unowned id changes nothing when multiplied in.
double SuperManagerPoolPersistence::SuperManagerPassiveEffectFactor(int superManagerId) const {
  const SuperManagerPersistence* owned = Find(superManagerId);
  return owned ? data_.GetHiddenPassiveEffectBonus(superManagerId, owned->Promotion().Value()) : 1.0;
}

std::shared_ptr<SuperManagerAssignmentSavegame> SuperManagerPoolPersistence::AssignmentOf(int managerId) const {
  return FindRecord(record_.Assignments, &SuperManagerAssignmentSavegame::ManagerId, managerId);
}

// A manager holds one assignment at a time. Assigning one who already has a place is ignored, so a
// move needs Unassign first.
void SuperManagerPoolPersistence::Assign(int managerId, int mineId, ManagerArea area, int tier) {
  if (AssignmentOf(managerId)) return;
  AddRecord(record_.Assignments, SuperManagerAssignmentSavegame{managerId, mineId, area, tier});
}

void SuperManagerPoolPersistence::Unassign(int managerId) {
  std::erase_if(record_.Assignments, [&](const auto& assignment) { return assignment->ManagerId == managerId; });
}

std::optional<int> SuperManagerPoolPersistence::AssignedInMine(int managerId) const {
  const auto assignment = AssignmentOf(managerId);
  return assignment ? std::optional(assignment->MineNumber) : std::nullopt;
}

std::optional<int> SuperManagerPoolPersistence::AssignedInTier(int managerId) const {
  const auto assignment = AssignmentOf(managerId);
  return assignment ? std::optional(assignment->Tier) : std::nullopt;
}

bool SuperManagerPoolPersistence::AssignedInCurrentMine(int managerId) const {
  // An empty optional never equals a number, so an unassigned manager gives false.
  return AssignedInMine(managerId) == currentMine_;
}

// Ignores the tier: a manager on any tier of the area counts. IsAnyManagerAssignedToArea asks
// about one tier.
bool SuperManagerPoolPersistence::HasManagerAssigned(ManagerArea area, int mineNumber) const {
  return std::ranges::any_of(record_.Assignments, [&](const auto& assignment) {
    return assignment->Area == area && assignment->MineNumber == mineNumber;
  });
}

bool SuperManagerPoolPersistence::IsAnyManagerAssignedToArea(ManagerArea area, int tier, int mine) const {
  return SuperManagerAssignedToArea(area, tier, mine).has_value();
}

// Returns the id from the first matching assignment, without checking that this super manager is
// still owned.
std::optional<int> SuperManagerPoolPersistence::SuperManagerAssignedToArea(ManagerArea area, int tier, int mine) const {
  for (const auto& assignment : record_.Assignments) {
    if (assignment->Area == area && assignment->Tier == tier && assignment->MineNumber == mine) {
      return assignment->ManagerId;
    }
  }
  return std::nullopt;
}

int SuperManagerPoolPersistence::AmountOfSuperManagersInMine(int mineId) const {
  return static_cast<int>(std::ranges::count_if(
      record_.Assignments, [&](const auto& assignment) { return assignment->MineNumber == mineId; }));
}

}  // namespace lw
