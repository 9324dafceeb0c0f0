/*
 * Keeps the skill points of each tree as reactive values that write themselves back to the
 * savegame, and maps a skill type to its continent, HUD resource and localized name. The
 * constructor builds one Tree per skill type from three stored lists: unspent, purchased and
 * rewarded points. The totals and flags are derived from those, so they are not stored. Lookups
 * use the type's number as an index into trees_, so the values of SkillType must run from 0
 * without gaps, in the order of EnumValues.
 */
#include "mine/economy/skill_points.h"

#include "analytics/transactions.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

int IndexOfTree(SkillType type) {
  if (!IsDefined(type)) throw ArgumentOutOfRangeError("skillType");
  return static_cast<int>(type);
}

// A list that is too short is filled up with zeros.
ReactiveProperty<std::int64_t> StoredPoints(IDisposer& owner, std::vector<std::int64_t>& list, SkillType type) {
  const auto index = static_cast<std::size_t>(type);
  if (list.size() <= index) list.resize(index + 1);
  const ReactiveProperty<std::int64_t> points(list[index]);
  // Holds the list and an index, not a reference to the element, because the call for a later tree
  // may resize the list and move its elements. The list itself must outlive the subscription.
  points.Subscribe(owner, [&list, index](std::int64_t count) { list[index] = count; });
  return points;
}

}  // namespace

SkillPointsModel::SkillPointsModel(Savegame& savegame, IMineIdentifierData& mines,
                                   IAllUnlockedCashTypeProvider& unlocked, ITransactionHandlerService& reports,
                                   ITransactionDataGenerator& lines, IDisposer& disposer) {
  const auto sum = [](std::int64_t a, std::int64_t b) { return SaturatingAdd(a, b); };
  const auto difference = [](std::int64_t a, std::int64_t b) { return SaturatingSubtract(a, b); };
  // With 10 points possessed and 4 unspent this is true. With none possessed it is false, even if
  // some are unspent.
  const auto hasSpent = [](std::int64_t all, std::int64_t unspent) { return all != unspent && all != 0; };

  ResourcesSavegame& record = *savegame.Resources;
  std::vector<ReadOnlyProperty<bool>> spentFlags;
  for (const SkillType type : EnumValues<SkillType>()) {
    Tree& tree = trees_.emplace_back(Tree{
        .Unspent = CountBalance(StoredPoints(disposer, record.WorldSkillpoints, type),
                                lines.CreateSkillTransactionData(type, 0), reports),
        .Purchased = StoredPoints(disposer, record.PurchasedSkillPointsCount, type),
        .Rewarded = StoredPoints(disposer, record.DailyRewardSkillPointsCount, type),
    });
    // Possessed comes first, since Spent and HasSpent are combined from it.
    tree.Possessed = CombineLatest(tree.Purchased, tree.Rewarded, sum).ToReadOnlyProperty(disposer);
    tree.Spent = CombineLatest(tree.Possessed, tree.Unspent, difference).ToReadOnlyProperty(disposer);
    tree.HasSpent = CombineLatest(tree.Possessed, tree.Unspent, hasSpent).ToReadOnlyProperty(disposer);
    // Compared once, at construction: a continent reached later does not change it. The comparison
    // relies on the order of the cash types.
    tree.IsUnlocked = mines.GetCashType(ToContinentType(type)) <= unlocked.HighestUnlockedCashType();

    spentFlags.push_back(tree.HasSpent);
    // Pairwise needs two values, so the loaded count alone signals nothing. A change from 7 to 9
    // does, and one from 9 to 7 does not. The lambda avoids `tree`, a reference that the next
    // emplace_back may invalidate.
    tree.Unspent.Pairwise().Subscribe(disposer, [this](const Change<std::int64_t>& change) {
      if (change.Current > change.Previous) increased_.OnNext({});
    });
  }
  anySpent_ = CombineUsingOr(spentFlags).ToReadOnlyProperty(disposer);
}

const SkillPointsModel::Tree& SkillPointsModel::Of(SkillType type) const {
  return trees_[IndexOfTree(type)];
}

ContinentType ToContinentType(SkillType type) {
  if (!IsDefined(type))
    throw ArgumentOutOfRangeError("There is no Continent unlock requirement for the given SkillType: " +
                                  EnumName(type));
  return static_cast<ContinentType>(type);
}

HudResourceType ToResourceHudType(SkillType type) {
  // The HUD's skill entries must follow SkillRegular in the order of the trees: index 2 gives the
  // second entry after it.
  return static_cast<HudResourceType>(static_cast<int>(HudResourceType::SkillRegular) + IndexOfTree(type));
}

std::string GetLocalizedSkillpointName(SkillType type) {
  // The enumerator's name is part of the localization key, so renaming one changes the text that
  // is looked up.
  return ScriptLocalization::Get(IndexOfTree(type) == 0 ? "Skillpoint" : EnumName(type) + " Skillpoint");
}

std::string GetLocalizedSkillpointsName(SkillType type) {
  return ScriptLocalization::Get(IndexOfTree(type) == 0 ? "Skillpoints" : EnumName(type) + " Skillpoints");
}

}  // namespace lw
