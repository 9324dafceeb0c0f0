/*
 * Joins a node's stored level with its table rows and turns level changes into effects, saved
 * state and purchases. Setting the level property runs the effect with the old and new values and
 * then writes the record, so a purchase and a tree reset share one path. The buy command spends
 * the tree's points when they suffice; otherwise it offers the missing ones for super cash and
 * then tries the same purchase. Derived properties are cached on first read, and some of them read
 * the record, so the record has to follow the level.
 */
#include "features/skills/skill_node_model.h"

#include <fmt/core.h>
#include <algorithm>
#include <limits>

#include "analytics/analytics_context.h"
#include "features/skills/skill_point_purchase.h"
#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "mine/economy/skill_points.h"
#include "savegame/model/player_records.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/logging/logger.h"

namespace lw {

// ---- SpecificSkillNodeData ----

SpecificSkillNodeData::SpecificSkillNodeData(std::shared_ptr<SkillSavegame> record, ISkillNodeData& table,
                                             IBonusTree& bonuses)
    : record_(std::move(record)),
      table_(table),
      bonuses_(bonuses),
      type_(table.SkillType(record_->SkillId)),
      isMajor_(table.IsMajorSkill(record_->SkillId)),
      maxLevel_(table.MaxSkillLevel(record_->SkillId)) {}

int SpecificSkillNodeData::Id() const {
  return record_->SkillId;
}

int SpecificSkillNodeData::Level() const {
  return record_->Level;
}

void SpecificSkillNodeData::SetLevel(int level) {
  record_->Level = level;
}

// At the top level the cost is the largest 64-bit value, which GetOutstandingSkillPoints
// recognises as "no next level". With a top of 5, level 4 asks the table for row 5, while level 5
// returns the maximum.
std::int64_t SpecificSkillNodeData::NextSkillPointCost() const {
  if (Level() + 1 > maxLevel_) return std::numeric_limits<std::int64_t>::max();
  return table_.SkillCost(Id(), Level() + 1);
}

// Only levels above the top are answered here. Level 0 goes to the table, and a reset relies on
// that, since its new value is the one of level 0.
double SpecificSkillNodeData::GetParamX(int level) const {
  if (level > maxLevel_) return std::numeric_limits<double>::quiet_NaN();
  return table_.ParamX(Id(), level);
}

double SpecificSkillNodeData::GetParamY(int level) const {
  if (level > maxLevel_) return std::numeric_limits<double>::quiet_NaN();
  return table_.ParamY(Id(), level);
}

std::string SpecificSkillNodeData::ToString() const {
  return fmt::format("SpecificSkillNodeData: Continent: {}, ID: {}, Level: {}", EnumName(type_), Id(), Level());
}

// ---- SkillNodeModel ----

SkillNodeModel::SkillNodeModel(ISkillNodeModel& parent, ISpecificSkillNodeData& data, ISkillEffect& effect,
                               ISkillPointsModel& points, BuySkillsWithSuperCash& superCash,
                               IPurchaseConfirmPopupService& confirmations, IEventBus& bus, ILogger& logger,
                               IDisposer& disposer)
    : parent_(parent),
      data_(data),
      effect_(effect),
      points_(points),
      superCash_(superCash),
      confirmations_(confirmations),
      bus_(bus),
      logger_(logger),
      disposer_(disposer),
      skillLevel_(data.Level()) {
  // An exception from this first call leaves the constructor, unlike one during a later change,
  // which ApplyLevelChange logs.
  effect_.Apply(1, data_.GetParamX(data_.Level()), false);
  // The effect first, then the record.
  skillLevel_.Pairwise().Subscribe(
      disposer, [this](const Change<int>& change) { ApplyLevelChange(change.Previous, change.Current); });
  skillLevel_.Subscribe(disposer, [this](int level) { data_.SetLevel(level); });

  // A reset of the node's tree puts it back to level 0, undoing its effect, whether the tree panel is open or not.
  bus_.OnEvent<SkillTreeResettingEvent>().Subscribe(disposer, [this](const SkillTreeResettingEvent& reset) {
    // The two enums are compared by number, so each tree must have the same value in both.
    const bool ofThisTree = reset.ResetType == SkillTreeResetType::All ||
                            static_cast<int>(reset.ResetType) == static_cast<int>(SkillType());
    if (ofThisTree) skillLevel_.Set(0);
  });
}

ReadOnlyProperty<bool> SkillNodeModel::IsActive() const {
  if (!isActive_) isActive_ = skillLevel_.Select([](int level) { return level > 0; }).ToReadOnlyProperty(disposer_);
  return *isActive_;
}

ReadOnlyProperty<bool> SkillNodeModel::CanBeUpgraded() const {
  if (!canBeUpgraded_) {
    // Follows the parent as well as the level. With a top of 5 and an active parent, level 4 gives
    // true and level 5 false.
    canBeUpgraded_ =
        CombineLatest(Observable<bool>(IsParentUnlocked()), Observable<int>(skillLevel_),
                      [this](bool parentUnlocked, int level) { return parentUnlocked && level < MaxLevel(); })
            .ToReadOnlyProperty(disposer_);
  }
  return *canBeUpgraded_;
}

ReadOnlyProperty<bool> SkillNodeModel::HasEnoughSkillPointsToUnlock() const {
  if (!hasEnoughSkillPoints_) {
    const CountBalance balance = points_.GetSkillPoints(SkillType());
    // The level only triggers a new check: NextSkillPointCost reads the level from the record,
    // which the constructor's earlier subscription has to update first.
    hasEnoughSkillPoints_ = CombineLatest(Observable<std::int64_t>(balance), Observable<int>(skillLevel_),
                                          [this](std::int64_t unspent, int) { return unspent >= NextSkillPointCost(); })
                                .ToReadOnlyProperty(disposer_);
  }
  return *hasEnoughSkillPoints_;
}

ReactiveCommand<> SkillNodeModel::BuySkillCommand() const {
  if (!buyCommand_) {
    // Regular points count here whatever tree the node belongs to. A shortage of the tree's own
    // points does not disable the command, so that ExecuteBuySkill can offer the missing ones.
    const auto canExecute = CombineLatest(
        Observable<bool>(CanBeUpgraded()),
        Observable<std::int64_t>(points_.GetPossessedSkillPoints(lw::SkillType::Regular)),
        [](bool upgradable, std::int64_t regular) { return upgradable && regular >= RequiredRegularSkillPoints; });
    // CanBuyNow states the same condition as canExecute and gives the command its initial state;
    // the two must change together.
    buyCommand_ = ReactiveCommand<>(disposer_, canExecute, CanBuyNow());
    buyCommand_->Subscribe(disposer_, [this](Unit) { ExecuteBuySkill(); });
  }
  return *buyCommand_;
}

std::int64_t SkillNodeModel::GetOutstandingSkillPoints() const {
  const std::int64_t next = NextSkillPointCost();
  // Tested before the subtraction, or a node at its top would report a huge shortage. Otherwise a
  // cost of 8 with 5 points gives 3, and with 12 points gives 0.
  if (next == std::numeric_limits<std::int64_t>::max()) return 0;
  return std::max<std::int64_t>(0, next - points_.GetSkillPoints(SkillType()).Value());
}

bool SkillNodeModel::IsSkillTypeUnlocked() const {
  return points_.IsSkillTypeUnlocked(SkillType());
}

bool SkillNodeModel::CanBuyNow() const {
  return CanBeUpgraded().Value() &&
         points_.GetPossessedSkillPoints(lw::SkillType::Regular).Value() >= RequiredRegularSkillPoints;
}

// Takes both levels from the change, because the record still holds the old one, which is also the
// level that the log shows. A caught exception stops here, so the new level is still recorded.
void SkillNodeModel::ApplyLevelChange(int previous, int current) {
  try {
    effect_.Apply(data_.GetParamX(previous), data_.GetParamX(current), true);
  } catch (const std::exception& error) {
    logger_.Error(error, "Cant apply Skill {0}!", data_.ToString());
  }
}

void SkillNodeModel::ExecuteBuySkill() const {
  if (HasEnoughSkillPointsToUnlock().Value()) {
    BuyLevel();
  } else {
    BuyMissingPointsFirst();
  }
}

void SkillNodeModel::BuyLevel() const {
  // Read before the level changes; afterwards this would be the price of the level after the one
  // being bought.
  const std::int64_t cost = NextSkillPointCost();
  const int level = skillLevel_.Value() + 1;
  const SpendReason reason{.Source = TransactionSource::SpendSkillPoints,
                           .Context = AnalyticsContextGenerator::SkillNode(Id(), level)};
  // A refused payment leaves the level untouched. The event comes last, once the new level has
  // been set.
  if (!points_.GetSkillPoints(SkillType()).TrySpend(cost, reason)) return;
  skillLevel_.Set(level);
  bus_.Publish(SkillBoughtEvent{});
}

void SkillNodeModel::BuyMissingPointsFirst() const {
  const std::int64_t missing = GetOutstandingSkillPoints();
  // Zero means either that the node is at its top or that the points already suffice.
  if (missing <= 0) return;
  const double price = superCash_.GetCost(missing);
  confirmations_.ConfirmBuyMissingSkillpointsWithSuperCash(missing, price, SkillType())
      .Then(disposer_, [this, missing](ConfirmationPopupResult result) {
        if (result != ConfirmationPopupResult::Confirmed) return;
        // The player agreed to a count and its price: never more than that, even if the points ran low meanwhile.
        const std::int64_t amount = std::min(GetOutstandingSkillPoints(), missing);
        // If 3 points were agreed and 2 arrived meanwhile, only 1 is paid for; if 2 were lost, 5
        // are missing but still only 3 are bought. An amount of 0 skips the payment and goes on to
        // the level.
        if (amount > 0 && !superCash_.OnSkillPointReceiving(amount, superCash_.GetCost(amount), SkillType(), true)) {
          return;
        }
        // Checked again because the state may have changed while the popup was open. If the level
        // cannot be bought now, the points just paid for stay in the balance.
        if (CanBuyNow() && HasEnoughSkillPointsToUnlock().Value()) BuyLevel();
      });
}

// ---- SkillInitializationData ----

void SkillInitializationData::AddMultiplier(int mineId, double factor) {
  const auto [entry, added] = multipliers_.emplace(mineId, 1.0);
  // Factors accumulate by multiplication, since emplace leaves an existing entry alone: 1.5 and
  // then 2 give 3.
  entry->second *= factor;
}

double SkillInitializationData::GetMultiplier(int mineId) const {
  const auto found = multipliers_.find(mineId);
  return found == multipliers_.end() ? 1.0 : found->second;
}

}  // namespace lw
