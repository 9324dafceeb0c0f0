/*
 * Turns a level and its bonuses into live values for an area's stats. AbstractStatValue builds the
 * properties on demand and asks its subclass, through Changes() and BoostFlags(), what to listen
 * to. A boostable stat listens to its bonus node; a derived stat listens to other stats, so asking
 * for its value also creates theirs.
 */
#include "mine/economy/stats.h"

#include <algorithm>

#include "mine/bonus/bonus_tree.h"

namespace lw {

ReadOnlyProperty<double> AbstractStatValue::CurrentValue() const {
  // This cannot move to the constructor, where the subclass that supplies Changes() does not exist
  // yet.
  if (!currentValue_) {
    // Each value is calculated afresh, so it never mixes a new level with an input that has yet to hear of it.
    const auto calculate = [this] { return ValueAtLevel(CurrentLevel()); };
    // The merged streams serve only as a signal. The lambda holds `this`, so the stat must live as
    // long as its subscriptions.
    currentValue_ = MergeAsUnit(level_, Merge(Changes())).Select(calculate).ToReadOnlyProperty(owner_, calculate());
  }
  return *currentValue_;
}

ReadOnlyProperty<bool> AbstractStatValue::IsBoostedByManager() const {
  if (!isBoosted_) {
    const auto any = [](const std::vector<bool>& flags) { return std::ranges::count(flags, true) > 0; };
    isBoosted_ = CombineLatest(BoostFlags()).Select(any).ToReadOnlyProperty(owner_, false);
  }
  return *isBoosted_;
}

AbstractBoostableStat::AbstractBoostableStat(IDisposer& owner, ReadOnlyProperty<int> level, const IBonusNode& node)
    : AbstractStatValue(owner, std::move(level)), node_(node) {}

double AbstractBoostableStat::ValueAtLevel(int level) const {
  // Uses the present factor at whatever level is asked: a factor of 3 and a table value of 50 give
  // 150.
  return node_.CompleteBonusFactor().Value() * GetImportedValue(level);
}

std::vector<Observable<Unit>> AbstractBoostableStat::Changes() const {
  return {node_.CompleteBonusFactor().AsUnit()};
}

std::vector<Observable<bool>> AbstractBoostableStat::BoostFlags() const {
  // A node at the top of the tree has no parent to listen to.
  if (!node_.Parent()) return {node_.IsBoosted()};
  return {node_.IsBoosted(), node_.Parent()->IsBoosted()};
}

BoostableStat::BoostableStat(IDisposer& owner, ReadOnlyProperty<int> level, const IBonusNode& node,
                             Callback<double(int)> importedValue)
    : AbstractBoostableStat(owner, std::move(level), node), importedValue_(std::move(importedValue)) {}

DerivedStat::DerivedStat(IDisposer& owner, ReadOnlyProperty<int> level, std::vector<const IStatValue*> inputs,
                         Callback<double(int)> calculateValue, Observable<Unit> alsoOn)
    : AbstractStatValue(owner, std::move(level)),
      inputs_(std::move(inputs)),
      calculateValue_(std::move(calculateValue)),
      alsoOn_(std::move(alsoOn)) {}

std::vector<Observable<Unit>> DerivedStat::Changes() const {
  std::vector<Observable<Unit>> changes{alsoOn_};
  // An input that the formula reads but that is neither listed here nor covered by alsoOn_ would
  // leave the value stale when it changes.
  for (const IStatValue* input : inputs_) changes.push_back(input->CurrentValue().AsUnit());
  return changes;
}

std::vector<Observable<bool>> DerivedStat::BoostFlags() const {
  std::vector<Observable<bool>> flags;
  for (const IStatValue* input : inputs_) flags.push_back(input->IsBoostedByManager());
  return flags;
}

}  // namespace lw
