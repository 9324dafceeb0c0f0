#pragma once

#include <vector>

#include "domain/manager_types.h"
#include "engine/core/callback.h"
#include "features/skills/skill_node_model.h"
#include "mine/bonus/bonus_node_type.h"

// What each kind of node does to the game. Most multiply nodes of the bonus tree by the ratio of the new value to the
// old one, so that after any sequence of levels a node's share is its current level's value; the managers' times and
// hire cost are set to the value itself. While the trees are built (not immediate), the managers' effects only note
// which managers changed, and the factory tells of each once.

namespace lw {

class IBasicManagerPoolModel;
class IBonusNode;
class UnlockedMineModel;
struct ManagerSkillEffects;

// Does nothing: a node that only shows what is to come.
class TeaserSkillEffect final : public Implements<ISkillEffect> {
 public:
  void Apply(double, double, bool) override {}
};

// Multiplies a fixed set of bonus nodes, chosen when the node is made (missing nodes are left out). Suppressed, the
// nodes do not ask for the idle cash to be recomputed; `announceOnce` then publishes one request after all of them.
class BonusNodesSkillEffect final : public Implements<ISkillEffect> {
 public:
  BonusNodesSkillEffect(std::vector<IBonusNode*> nodes, bool suppressIdleCashRecalculation, IEventBus* announceOnce)
      : nodes_(std::move(nodes)), suppress_(suppressIdleCashRecalculation), announce_(announceOnce) {}

  void Apply(double oldValue, double newValue, bool immediate) override;

 private:
  std::vector<IBonusNode*> nodes_;
  bool suppress_;
  IEventBus* announce_;
};

// Multiplies a node of each unlocked mine that it concerns: one mine by its number, or the mines of a continent, or of
// all continents. While the trees are built, the mines' income nodes are collected per mine instead, for the factory
// to add once.
class MineNodesSkillEffect final : public Implements<ISkillEffect> {
 public:
  // Which mines: a mine number, a continent, or all continents.
  struct Mines {
    std::optional<int> MineNumber;
    std::optional<ContinentType> Continent;
  };

  MineNodesSkillEffect(Mines which, BonusNodeType kind, std::vector<UnlockedMineModel*> unlocked, IBonusTree& bonuses,
                       SkillInitializationData& deferred);

  void Apply(double oldValue, double newValue, bool immediate) override;

 private:
  Mines which_;
  BonusNodeType kind_;
  std::vector<int> mineNumbers_;
  IBonusTree& bonuses_;
  SkillInitializationData& deferred_;
};

// Hands the ratio to a model that keeps its own factor: the ad boost's or the idle cash video's.
class RatioSkillEffect final : public Implements<ISkillEffect> {
 public:
  explicit RatioSkillEffect(Callback<void(double)> multiply) : multiply_(std::move(multiply)) {}

  void Apply(double oldValue, double newValue, bool) override { multiply_(newValue / oldValue); }

 private:
  Callback<void(double)> multiply_;
};

// Strengthens one manager effect: the node above the effect's manager nodes, which is the strength's skill factor.
class ManagerEffectSkillEffect final : public Implements<ISkillEffect> {
 public:
  // Throws ArgumentOutOfRangeError for a value that names no manager effect.
  ManagerEffectSkillEffect(double paramY, IBonusTree& bonuses, SkillInitializationData& changes, IEventBus& bus);

  void Apply(double oldValue, double newValue, bool immediate) override;

 private:
  ManagerArea area_;
  IBonusNode* node_;
  SkillInitializationData& changes_;
  IEventBus& bus_;
};

// The effect duration (kind 11) or cooldown (kind 12) of the managers of an area, set to the value: on every unlocked,
// unsold manager of the area now, and for those hired or loaded later.
class ManagerAreaSkillEffect final : public Implements<ISkillEffect> {
 public:
  // Throws ArgumentError for a value that names no area.
  ManagerAreaSkillEffect(double paramY, SkillNodeType kind, IBasicManagerPoolModel& managers,
                         ManagerSkillEffects& factors, SkillInitializationData& changes, IEventBus& bus);

  void Apply(double oldValue, double newValue, bool immediate) override;

 private:
  ManagerArea area_;
  bool isDuration_;
  IBasicManagerPoolModel& managers_;
  ManagerSkillEffects& factors_;
  SkillInitializationData& changes_;
  IEventBus& bus_;
};

// The hire cost of the normal managers, set to the value.
class ManagerCostSkillEffect final : public Implements<ISkillEffect> {
 public:
  ManagerCostSkillEffect(ManagerSkillEffects& factors, SkillInitializationData& changes, IEventBus& bus)
      : factors_(factors), changes_(changes), bus_(bus) {}

  void Apply(double oldValue, double newValue, bool immediate) override;

 private:
  ManagerSkillEffects& factors_;
  SkillInitializationData& changes_;
  IEventBus& bus_;
};

// Publishes the event of an area whose managers' skill factors changed.
void PublishManagerSkillChanged(IEventBus& bus, ManagerArea area);

}  // namespace lw
