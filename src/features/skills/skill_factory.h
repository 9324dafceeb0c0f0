#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/skills/skill_node_model.h"
#include "savegame/model/record.h"

namespace lw {

class IAdBoostModel;
class IAllUnlockedMineModelDataProvider;
class IBasicManagerPoolModel;
class IIdleCashAdRewardModel;
class IMainlandData;
class IMainlandSystemStateModel;
class IMineIdentifierData;
struct ManagerSkillEffects;

// Completes the stored skill records before any node is built: a record at level 0 for every node that has none, and a
// stored level outside 0 to the node's top clamped into it, with a warning. Records of nodes that the table no longer
// has are kept and ignored.
class SkillSystemMigrator final {
 public:
  LW_INJECT(SkillSystemMigrator(RecordList<SkillSavegame>& records, ISkillNodeData& table, ILogger& logger));
};

// What the effects need of the game level, between all their kinds.
struct SkillEffectServices {
  LW_INJECT(SkillEffectServices(IBonusTree& bonuses, SkillInitializationData& deferred, IEventBus& bus,
                                IAllUnlockedMineModelDataProvider& unlockedMines, IAdBoostModel& adBoost,
                                IIdleCashAdRewardModel& idleCashAd, ManagerSkillEffects& managerFactors,
                                IBasicManagerPoolModel& managers, IMineIdentifierData& mines, IMainlandData& mainland,
                                IMainlandSystemStateModel& mainlandState))
      : Bonuses(bonuses),
        Deferred(deferred),
        Bus(bus),
        UnlockedMines(unlockedMines),
        AdBoost(adBoost),
        IdleCashAd(idleCashAd),
        ManagerFactors(managerFactors),
        Managers(managers),
        Mines(mines),
        Mainland(mainland),
        MainlandState(mainlandState) {}

  IBonusTree& Bonuses;
  SkillInitializationData& Deferred;
  IEventBus& Bus;
  IAllUnlockedMineModelDataProvider& UnlockedMines;
  IAdBoostModel& AdBoost;
  IIdleCashAdRewardModel& IdleCashAd;
  ManagerSkillEffects& ManagerFactors;
  IBasicManagerPoolModel& Managers;
  IMineIdentifierData& Mines;
  IMainlandData& Mainland;
  IMainlandSystemStateModel& MainlandState;
};

// The effect of a node of `kind` aimed at `paramY`. Throws ArgumentOutOfRangeError for a kind that has none.
std::unique_ptr<ISkillEffect> CreateSkillEffect(SkillNodeType kind, double paramY, const SkillEffectServices& services);

// Builds the six trees from the table and the stored levels when it is made: every node with its effect, depth first
// and parents first; then each unlocked mine's collected income factor once, one recomputation of the idle cash, and
// the events of the managers whose factors changed. A node's data and model are the container's; the walk is by hand,
// since a node needs its parent's model, and runs only once SkillSystemMigrator has completed the stored records.
class SkillFactory final {
 public:
  using DataFactory = Factory<SpecificSkillNodeData(std::shared_ptr<SkillSavegame>)>;
  using NodeFactory = Factory<SkillNodeModel(ISkillNodeModel&, ISpecificSkillNodeData&, ISkillEffect&)>;

  LW_INJECT(SkillFactory(ISkillNodeData& table, RecordList<SkillSavegame>& records, SkillNodePoolModel& pool,
                         const SkillEffectServices& services, DataFactory makeData, NodeFactory makeNode));

 private:
  void BuildChildren(ISkillNodeModel& parent, int parentId);

  const SkillEffectServices& services_;
  ISkillNodeData& table_;
  RecordList<SkillSavegame>& records_;
  SkillNodePoolModel& pool_;
  DataFactory makeData_;
  NodeFactory makeNode_;
  RootSkillModel root_;
  std::vector<std::unique_ptr<ISkillEffect>> effects_;
};

}  // namespace lw
