/*
 * Runs an owned super manager on top of its stored record: display values, passives that follow
 * its assignment, and the rental countdown. The factory finds the record in the pool, gathers the
 * effect and passives, builds the model, assigns it if it works in the open mine, and then calls
 * Setup. From there the level drives the active strength, and assignment and unassignment switch
 * the passives on and off. A change of the hire date made here is followed by a fresh start of the
 * countdown.
 */
#include "features/mainland/super_managers/super_manager_model.h"

#include <cmath>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/runtime/app_events.h"
#include "features/mainland/super_managers/super_manager_rarity.h"
#include "localization/script_localization.h"
#include "utility/text/format.h"

namespace lw {

SuperManagerModel::SuperManagerModel(SuperManagerPersistence& persistence, SuperManagerEffect& effect,
                                     std::vector<IPassiveEffect*> passives, const ISuperManagerData& data,
                                     ManagerAssignmentSavegameService& assignments,
                                     const IManageableAreaProvider& areas,
                                     const IRentableSuperManagerAvailability* rentals)
    : AbstractManagerModel(persistence, effect, assignments, areas),
      persistence_(persistence),
      passives_(std::move(passives)),
      data_(data),
      rentals_(rentals),
      rental_(Disposer()) {
  // Ties the command to the model's disposer, so that it ends together with the model.
  Disposer().OnDisposal([this] { promotionComplete_.Dispose(); });
  if (data_.IsRentable(Id())) {
    // On return from a pause the time left is worked out again from the hire date, so the
    // countdown doesn't depend on having run in the background. The subscription hangs on the
    // disposer because the callback uses this model.
    AppEvents::Get().OnPause().Subscribe(Disposer(), [this](bool paused) {
      if (!paused) RestartRental();
    });
    RestartRental();
  }
}

std::string SuperManagerModel::Name() const {
  return ScriptLocalization::Get(data_.GetNameTermKey(Id()));
}

lw::Gender SuperManagerModel::Gender() const {
  return data_.GetGender(Id());
}

// The color goes into the tag unchanged, so it must already be in the form the tag expects:
// "#FF0000" gives "<color=#FF0000>".
std::string SuperManagerModel::RankText(const std::string& hexColor) const {
  return Format("<color={0}>{1}</color>", hexColor, ScriptLocalization::Get("SuperManager"));
}

// Depends on rarity alone; level and promotion don't change it.
int SuperManagerModel::Priority() const {
  return SuperManagerPriority(SuperManagerRarity());
}

lw::SuperManagerRarity SuperManagerModel::SuperManagerRarity() const {
  return data_.GetRarity(Id());
}

int SuperManagerModel::GetUnlockLevelForPassive(SuperManagerPassiveType passive) const {
  return data_.GetPassiveUnlockLevel(Id(), passive);
}

// Empty unless both a mine and a tier are known. The last field tells whether that mine is the
// open one.
std::optional<ManagerTarget> SuperManagerModel::CurrentTarget() const {
  const std::optional<int> mine = CurrentAssignedMine();
  const std::optional<int> tier = AssignedTier();
  if (!mine || !tier) return std::nullopt;
  return ManagerTarget{*mine, Area(), *tier, IsAssignedInCurrentMine()};
}

std::string SuperManagerModel::GetAssignedTargetName(const IMineIdentifierData& mines) const {
  const std::optional<int> mine = CurrentAssignedMine();
  if (!mine) return "";
  // The open mine is checked first, so there the text is the translated shaft label with the tier,
  // such as the label followed by 3. Only for another mine does it become the mainland label or
  // the mine's own name.
  if (IsAssignedInCurrentMine())
    return Format("{0} {1}", ScriptLocalization::Get("Mine Shaft"), AssignedTier().value_or(1));
  if (mines.IsMainlandMine(*mine)) return ScriptLocalization::Get("Mainland");
  return mines.GetMineName(*mine);
}

// The step as the panel shows it, with two decimals cut off, in the strength's own unit.
double SuperManagerModel::GetActiveStrengthIncrementAtLevel(int level, bool usesPercentage) const {
  const double scale = usesPercentage ? 100 : 1;
  // Both strengths are cut before they are subtracted, so the step equals the difference between
  // two shown numbers. With strengths 0.12345 and 0.13579 as percentages, the floors are 1234 and
  // 1357, and the result is 123 / 100 / 100 = 0.0123. Without percentages the floors are 12 and
  // 13, which gives 0.01.
  const double from = std::floor(data_.GetActiveStrength(Id(), level) * scale * 100);
  const double to = std::floor(data_.GetActiveStrength(Id(), level + 1) * scale * 100);
  return (to - from) / 100 / scale;
}

float SuperManagerModel::GetProgressToNextPromotionAtLevel(int level) const {
  // At the last promotion there is no next milestone to ask for, so this must come before the
  // lookups.
  if (AtMaxPromotion().Value()) return 0;
  const int promotion = Promotion().Value();
  // Promotion 0 has no milestone of its own, so its stretch starts at level 1.
  const int from = promotion == 0 ? 1 : data_.GetLevelMilestoneForPromotion(Id(), promotion);
  const int to = data_.GetLevelMilestoneForPromotion(Id(), promotion + 1);
  // With milestones at 10 and 20, level 15 gives 5 / 10 = 0.5. The check avoids dividing by zero
  // when the milestones coincide. The result isn't clamped, so a level below the stretch gives a
  // negative value and one beyond it more than 1.
  return to - from >= 1 ? static_cast<float>(level - from) / static_cast<float>(to - from) : 0.0f;
}

void SuperManagerModel::Setup() {
  AbstractManagerModel::Setup();
  Level().Subscribe(Disposer(), [this](int level) { activeStrength_.Set(data_.GetActiveStrength(Id(), level)); });
  // Covers a manager at work in a mine that isn't open, which the factory doesn't assign. One in
  // the open mine may already have been through DoAssignment, so ActivatePassive has to accept a
  // second call with the same target.
  if (IsAssignedInAnyMine()) ActivatePassives();
}

void SuperManagerModel::DoAssignment(AbstractManageableModel& target) {
  // The base assigns first, because ActivatePassives takes its target from the stored record.
  AbstractManagerModel::DoAssignment(target);
  ActivatePassives();
}

void SuperManagerModel::DoUnassignment() {
  // The reverse order of DoAssignment: the passives stop while the assignment still stands.
  DeactivatePassives();
  AbstractManagerModel::DoUnassignment();
}

void SuperManagerModel::ActivatePassives() {
  const std::optional<ManagerTarget> target = CurrentTarget();
  // Without a full target this does nothing and reports nothing, so callers needn't check first.
  if (!target) return;
  for (IPassiveEffect* passive : passives_) passive->ActivatePassive(*target);
}

void SuperManagerModel::DeactivatePassives() {
  for (IPassiveEffect* passive : passives_) passive->DeActivatePassive();
}

void SuperManagerModel::RestartRental() {
  DateTime hired = Hired();
  // The availability may move the hire date back. The new date is stored before the time left is
  // read, so the countdown uses it.
  if (rentals_ && rentals_->PullBackHire(hired)) persistence_.SetHired(hired);
  // Without a rental service the time left counts as 0 and the countdown stops.
  const std::int64_t left = rentals_ ? rentals_->SecondsOfRentalLeft(Hired()) : 0;
  if (left > 0) {
    rental_.Start(left);
  } else {
    rental_.Stop();
  }
}

void SuperManagerModel::SetLevelAndPromotion(int level, bool promoteAtPromotionLevel) {
  // The passives are off while level and promotion change, then start again for the new state. At
  // promotion 0 they stay off here even if the manager is assigned.
  DeactivatePassives();
  persistence_.CheatLevelAndPromotion(level, promoteAtPromotionLevel);
  if (CurrentTarget() && Promotion().Value() != 0) ActivatePassives();
}

// The hire moves back so that the rental, as the availability counts it, ends after the given seconds.
void SuperManagerModel::ExpireRentalInSeconds(int seconds) {
  if (!rentals_) return;
  const std::int64_t left = rentals_->SecondsOfRentalLeft(Hired());
  // With 600 seconds left and 60 asked for, the hire moves by 60 - 600 = -540 seconds, so the
  // rental ends 540 seconds sooner. Asking for more than is left moves the hire forward instead.
  persistence_.SetHired(Hired().AddSeconds(static_cast<double>(seconds - left)));
  RestartRental();
}

SuperManagerModel& SuperManagerModelFactory::Create(ISuperManagerPersistence& stored) {
  // Only the id of the argument is used; the model works on the pool's own record with that id.
  SuperManagerPersistence* persistence = pool_.Find(stored.Id());
  if (!persistence) throw KeyNotFoundError("The pool has no record of super manager " + std::to_string(stored.Id()));
  const int id = persistence->Id();

  std::vector<IPassiveEffect*> passives;
  for (SuperManagerPassiveType passive : data_.GetPassives(id)) {
    // The effect gets the promotion as a property rather than a number, so it can follow later
    // promotions.
    passives.push_back(&passives_.CreatePassiveEffect(persistence->Promotion(), data_.GetRarity(id), passive,
                                                      data_.GetPromotionLevelOfPassiveUnlock(id, passive),
                                                      data_.GetMaxPromotions(id)));
  }
  SuperManagerEffect& effect = effects_.GetOrCreateEffect(*persistence, *persistence);
  auto& model = Make<SuperManagerModel>(disposer_, *persistence, effect, std::move(passives), data_, assignments_,
                                        areas_, rentals_);
  if (persistence->IsAssignedInCurrentMine()) {
    const ManagerArea area = persistence->Area();
    if (area != ManagerArea::Corridor && area != ManagerArea::Ground && area != ManagerArea::Elevator) {
      throw ArgumentOutOfRangeError("area");
    }
    // Only a corridor is looked up by tier; ground and elevator use 0, as does a corridor without
    // a stored tier.
    const int tier = area == ManagerArea::Corridor ? persistence->Tier().value_or(0) : 0;
    // If no such area is found, the model stays without a target object and Setup still runs.
    if (AbstractManageableModel* target = areas_.Find(area, tier)) model.DoAssignment(*target);
  }
  model.Setup();
  return model;
}

}  // namespace lw
