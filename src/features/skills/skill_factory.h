#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/skills/skill_node_model.h"
#include "savegame/model/record.h"

namespace lw {

class BuySkillsWithSuperCash;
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

// What the effects need of the game level.
struct SkillEffectServices {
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
// the events of the managers whose factors changed.
class SkillFactory final {
 public:
  LW_INJECT(SkillFactory(SkillInitializationData& deferred, ISkillNodeData& table, RecordList<SkillSavegame>& records,
                         SkillNodePoolModel& pool, IBonusTree& bonuses,
                         IAllUnlockedMineModelDataProvider& unlockedMines, IEventBus& bus, IAdBoostModel& adBoost,
                         IIdleCashAdRewardModel& idleCashAd, ManagerSkillEffects& managerFactors,
                         IBasicManagerPoolModel& managers, IMineIdentifierData& mines, IMainlandData& mainland,
                         IMainlandSystemStateModel& mainlandState, ISkillPointsModel& points,
                         BuySkillsWithSuperCash& superCash, IPurchaseConfirmPopupService& confirmations,
                         ILogger& logger, IDisposer& disposer));

 private:
  void BuildChildren(ISkillNodeModel& parent, int parentId);

  SkillEffectServices services_;
  ISkillNodeData& table_;
  RecordList<SkillSavegame>& records_;
  SkillNodePoolModel& pool_;
  ISkillPointsModel& points_;
  BuySkillsWithSuperCash& superCash_;
  IPurchaseConfirmPopupService& confirmations_;
  ILogger& logger_;
  IDisposer& disposer_;
  RootSkillModel root_;
  std::vector<std::unique_ptr<ISpecificSkillNodeData>> data_;
  std::vector<std::unique_ptr<ISkillEffect>> effects_;
  std::vector<std::unique_ptr<SkillNodeModel>> models_;
};

}  // namespace lw
