#include "features/skills/skill_effects.h"

#include <cmath>

#include "engine/core/errors.h"
#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "managers/model/manager_data.h"
#include "managers/model/manager_pool.h"
#include "mine/bonus/bonus_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/mine_models.h"

namespace lw {

namespace {

void SetAreaFlag(SkillInitializationData& changes, ManagerArea area) {
  switch (area) {
    case ManagerArea::Corridor: changes.ManagerSkillChangedCorridor = true; return;
    case ManagerArea::Ground: changes.ManagerSkillChangedGround = true; return;
    case ManagerArea::Elevator: changes.ManagerSkillChangedElevator = true; return;
  }
}

}  // namespace

void PublishManagerSkillChanged(IEventBus& bus, ManagerArea area) {
  switch (area) {
    case ManagerArea::Corridor: bus.Publish(CorridorManagerSkillChangedEvent{}); return;
    case ManagerArea::Ground: bus.Publish(GroundManagerSkillChangedEvent{}); return;
    case ManagerArea::Elevator: bus.Publish(ElevatorManagerSkillChangedEvent{}); return;
  }
}

void BonusNodesSkillEffect::Apply(double oldValue, double newValue, bool) {
  const double ratio = newValue / oldValue;
  // Most nodes stand at level 0 when the trees are built: they would only ask for the idle cash again.
  if (ratio == 1) return;
  for (IBonusNode* node : nodes_) node->AddBonus(ratio, suppress_);
  if (announce_ && !nodes_.empty()) announce_->Publish(BonusTreeChangedUpdateIdleCashEvent{});
}

MineNodesSkillEffect::MineNodesSkillEffect(Mines which, BonusNodeType kind, std::vector<UnlockedMineModel*> unlocked,
                                           IBonusTree& bonuses, SkillInitializationData& deferred)
    : which_(which), kind_(kind), bonuses_(bonuses), deferred_(deferred) {
  for (const UnlockedMineModel* mine : unlocked) {
    const bool concerned = which.MineNumber ? mine->MineNumber() == *which.MineNumber
                                            : !which.Continent || mine->Continent() == *which.Continent;
    if (concerned) mineNumbers_.push_back(mine->MineNumber());
  }
  // One mine by its number counts once, however often it would be listed.
  if (which.MineNumber && mineNumbers_.size() > 1) mineNumbers_.resize(1);
}

void MineNodesSkillEffect::Apply(double oldValue, double newValue, bool immediate) {
  const double ratio = newValue / oldValue;
  if (ratio == 1) return;
  // The income nodes wait for the end of the build, which adds each mine's collected factor once.
  const bool defer = !immediate && kind_ == BonusNodeType::Mine && !which_.Continent;
  for (const int mine : mineNumbers_) {
    if (defer) {
      deferred_.AddMultiplier(mine, ratio);
    } else if (IBonusNode* node = bonuses_.GetNode(kind_, mine)) {
      node->AddBonus(ratio, false);
    }
  }
}

ManagerEffectSkillEffect::ManagerEffectSkillEffect(double paramY, IBonusTree& bonuses, SkillInitializationData& changes,
                                                   IEventBus& bus)
    : changes_(changes), bus_(bus) {
  const auto effect = static_cast<ManagerEffect>(static_cast<int>(std::nearbyint(paramY)));
  if (!IsDefined(effect)) throw ArgumentOutOfRangeError("There is no manager effect " + std::to_string(paramY));
  area_ = ManagerEffectExtensions::ToManagerArea(effect);
  node_ = bonuses.GetNode(ManagerEffectExtensions::ToSkillNode(effect));
}

void ManagerEffectSkillEffect::Apply(double oldValue, double newValue, bool immediate) {
  if (node_) node_->AddBonus(newValue / oldValue, false);
  SetAreaFlag(changes_, area_);
  if (immediate) PublishManagerSkillChanged(bus_, area_);
}

ManagerAreaSkillEffect::ManagerAreaSkillEffect(double paramY, SkillNodeType kind, IBasicManagerPoolModel& managers,
                                               ManagerSkillEffects& factors, SkillInitializationData& changes,
                                               IEventBus& bus)
    : area_(static_cast<ManagerArea>(static_cast<int>(paramY))),
      isDuration_(kind == SkillNodeType::ManagerEffectDuration),
      managers_(managers),
      factors_(factors),
      changes_(changes),
      bus_(bus) {
  if (!IsDefined(area_))
    throw ArgumentError("Manager Area " + std::to_string(static_cast<int>(area_)) + " doesn't exist!");
}

void ManagerAreaSkillEffect::Apply(double, double newValue, bool immediate) {
  for (BasicManagerModel* manager : managers_.GetAllUnlockedUnsoldManagers()) {
    if (manager->Area() != area_) continue;
    (isDuration_ ? manager->EffectTimeFactor() : manager->CooldownFactor()).Set(newValue);
  }
  ManagerSkillEffects::Times& times = factors_.Areas[area_];
  (isDuration_ ? times.DurationSkillFactor : times.CooldownSkillFactor) = newValue;
  SetAreaFlag(changes_, area_);
  if (immediate) PublishManagerSkillChanged(bus_, area_);
}

void ManagerCostSkillEffect::Apply(double, double newValue, bool immediate) {
  factors_.HireCostSkillFactor.Set(newValue);
  changes_.ManagerSkillCostChange = true;
  if (immediate) bus_.Publish(ManagerSkillCostSkillChangedEvent{});
}

}  // namespace lw
