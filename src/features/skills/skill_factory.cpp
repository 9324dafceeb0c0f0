#include "features/skills/skill_factory.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ads/boost/ad_boost.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/skills/skill_effects.h"
#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_data.h"
#include "map/model/map_model.h"
#include "mine/bonus/bonus_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/idle_cash.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/entry_ids.h"
#include "savegame/model/player_records.h"
#include "utility/logging/logger.h"

namespace lw {

namespace {

constexpr double AllContinents = -1;

int AsInt(double paramY) {
  return static_cast<int>(std::trunc(paramY));
}

// One node, or none when the tree lacks it.
std::vector<IBonusNode*> NodeIfAny(IBonusNode* node) {
  return node ? std::vector<IBonusNode*>{node} : std::vector<IBonusNode*>{};
}

std::unique_ptr<ISkillEffect> SingleNode(const SkillEffectServices& services, BonusNodeType kind, int id) {
  return std::make_unique<BonusNodesSkillEffect>(NodeIfAny(services.Bonuses.GetNode(kind, id)), false, nullptr);
}

std::unique_ptr<ISkillEffect> MinesOf(const SkillEffectServices& services, double continent, BonusNodeType kind) {
  MineNodesSkillEffect::Mines which;
  if (continent >= 0) which.Continent = static_cast<ContinentType>(AsInt(continent));
  return std::make_unique<MineNodesSkillEffect>(which, kind, services.UnlockedMines.AllUnlockedMineModels(),
                                                services.Bonuses, services.Deferred);
}

// A node of a kind that names a continent or mine type by ParamY: its own node when ParamY names one, else the node of
// all of them. Idle cash is not recomputed for these costs and durations.
template <class Target>
std::unique_ptr<ISkillEffect> SpecificType(const SkillEffectServices& services, double paramY, BonusNodeType specific,
                                           BonusNodeType general) {
  const int id = AsInt(paramY);
  const bool named = IsDefined(static_cast<Target>(id));
  IBonusNode* node = named ? services.Bonuses.GetNode(specific, id) : services.Bonuses.GetNode(general, 0);
  return std::make_unique<BonusNodesSkillEffect>(NodeIfAny(node), true, nullptr);
}

// The active super mine's income, while it is of the node's difficulty.
std::unique_ptr<ISkillEffect> ActiveSuperMineOfDifficulty(const SkillEffectServices& services, double paramY) {
  const int active = services.MainlandState.ActiveSuperMineId().Value();
  const bool ofDifficulty = active != 0 && services.Mines.IsMainlandMine(active) &&
                            static_cast<int>(services.Mainland.GetDifficultyType(active)) == AsInt(paramY);
  IBonusNode* node = ofDifficulty ? services.Bonuses.GetNode(BonusNodeType::Mine, active) : nullptr;
  return std::make_unique<BonusNodesSkillEffect>(NodeIfAny(node), false, nullptr);
}

// An area of every super mine that the tree holds, recomputing the idle cash once.
std::unique_ptr<ISkillEffect> SuperMinesArea(const SkillEffectServices& services, double paramY) {
  const BonusNodeType kind = ManagerAreaMethods::GetBonusNodeType(static_cast<ManagerArea>(AsInt(paramY)));
  std::vector<IBonusNode*> nodes;
  for (const int mine : services.Mines.MainlandMineIds()) {
    if (IBonusNode* node = services.Bonuses.GetNode(kind, mine)) nodes.push_back(node);
  }
  return std::make_unique<BonusNodesSkillEffect>(std::move(nodes), true, &services.Bus);
}

// The node of a reduction that one id names: a continent's upgrade costs, or a super manager's costs.
std::optional<BonusNodeType> ReductionNode(SkillNodeType kind) {
  using enum SkillNodeType;
  switch (kind) {
    case WarehouseUpgradeCost: return BonusNodeType::WarehouseUpgradeCostReduction;
    case ElevatorUpgradeCost: return BonusNodeType::ElevatorUpgradeCostReduction;
    case MineshaftUpgradeCost: return BonusNodeType::MineshaftUpgradeCostReduction;
    case AllUpgradeCost: return BonusNodeType::ContinentUpgradeCostReduction;
    case HiringSmCostReduction: return BonusNodeType::HiringSuperManagerCostReduction;
    case LevelingSmCostReduction: return BonusNodeType::LevelingUpSuperManagerCostReduction;
    case PromotingSmCostReduction: return BonusNodeType::PromotingSuperManagerCostReduction;
    default: return std::nullopt;
  }
}

// The node of an area's speed or capacity, which every mine of a continent has.
std::optional<BonusNodeType> AreaNode(SkillNodeType kind) {
  using enum SkillNodeType;
  switch (kind) {
    case WarehouseLoadingSpeed: return BonusNodeType::WarehouseLoadingSpeed;
    case WarehouseCapacity: return BonusNodeType::WarehouseCapacity;
    case ElevatorLoadingSpeed: return BonusNodeType::ElevatorLoadingSpeed;
    case ElevatorCapacity: return BonusNodeType::ElevatorCapacity;
    case CorridorGainPerSecond: return BonusNodeType::CorridorGainPerSecond;
    case CorridorCapacity: return BonusNodeType::CorridorCapacity;
    default: return std::nullopt;
  }
}

// A cost or duration of a continent's or a mine type's regions, prestiges or barriers.
std::unique_ptr<ISkillEffect> RegionalEffect(SkillNodeType kind, double paramY, const SkillEffectServices& services) {
  using enum SkillNodeType;
  using Node = BonusNodeType;
  switch (kind) {
    case RegionUnlockCost:
      return SpecificType<ContinentType>(services, paramY, Node::ContinentRegionUnlockCostBonus,
                                         Node::RegionUnlockCostBonus);
    case RegionUnlockDuration:
      return SpecificType<MineType>(services, paramY, Node::MineTypeRegionUnlockDuration, Node::RegionUnlockDuration);
    case PrestigeUpgradeCost:
      return SpecificType<ContinentType>(services, paramY, Node::ContinentPrestigeCostReduction,
                                         Node::PrestigeCostReduction);
    case BarrierAdDuration:
      return SpecificType<MineType>(services, paramY, Node::MineTypeRegionUnlockAdReduction,
                                    Node::RegionUnlockAdReduction);
    default: return nullptr;
  }
}

// A factor of the videos' rewards: the idle cash's, or the ad boost's strength and durations.
std::unique_ptr<ISkillEffect> VideoEffect(SkillNodeType kind, const SkillEffectServices& services) {
  using enum SkillNodeType;
  const auto ratio = [](auto apply) { return std::make_unique<RatioSkillEffect>(std::move(apply)); };
  switch (kind) {
    case AdIdleCashFactor:
      return ratio([&model = services.IdleCashAd](double r) { model.MultiplyRewardVideoBonusFactor(r); });
    case AdBoostFactor: return ratio([&model = services.AdBoost](double r) { model.IncreaseBoostFactorValue(r); });
    case AdSingleBoostDuration:
      return ratio([&model = services.AdBoost](double r) { model.IncreaseBoostDurationValue(r); });
    case AdMaxBoostDuration:
      return ratio([&model = services.AdBoost](double r) { model.IncreaseBoostMaxDurationValue(r); });
    default: return nullptr;
  }
}

// What the managers' nodes change: their effects, durations, cooldowns and costs.
std::unique_ptr<ISkillEffect> ManagersEffect(SkillNodeType kind, double paramY, const SkillEffectServices& services) {
  using enum SkillNodeType;
  switch (kind) {
    case SkillNodeType::ManagerEffect:
      return std::make_unique<ManagerEffectSkillEffect>(paramY, services.Bonuses, services.Deferred, services.Bus);
    case ManagerEffectDuration:
    case ManagerCooldown:
      return std::make_unique<ManagerAreaSkillEffect>(paramY, kind, services.Managers, services.ManagerFactors,
                                                      services.Deferred, services.Bus);
    case ManagerCost:
      return std::make_unique<ManagerCostSkillEffect>(services.ManagerFactors, services.Deferred, services.Bus);
    default: return nullptr;
  }
}

// The kinds that stand alone: the teaser, one mine or all, the gems, and the mainland's continent and super mines.
std::unique_ptr<ISkillEffect> SingleEffect(SkillNodeType kind, double paramY, const SkillEffectServices& services) {
  using enum SkillNodeType;
  using Node = BonusNodeType;
  switch (kind) {
    case Teaser: return std::make_unique<TeaserSkillEffect>();
    case SingleMineSkillNode: {
      MineNodesSkillEffect::Mines which{.MineNumber = AsInt(paramY)};
      return std::make_unique<MineNodesSkillEffect>(which, Node::Mine, services.UnlockedMines.AllUnlockedMineModels(),
                                                    services.Bonuses, services.Deferred);
    }
    case AllMinesSkillNode: return MinesOf(services, AllContinents, Node::Mine);
    case BoostAllGemReward:
      return std::make_unique<BonusNodesSkillEffect>(NodeIfAny(services.Bonuses.GetNode(Node::AllGemRewardBonus, 0)),
                                                     true, nullptr);
    case ContinentMines:
    case MainlandAllBoost: return SingleNode(services, Node::Continent, AsInt(paramY));
    case MainlandDifficultyBoost: return ActiveSuperMineOfDifficulty(services, paramY);
    case GemRewardBoost: return SingleNode(services, Node::GemRewardBonus, AsInt(paramY));
    case MainlandAreaBoost: return SuperMinesArea(services, paramY);
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<ISkillEffect> CreateSkillEffect(SkillNodeType kind, double paramY,
                                                const SkillEffectServices& services) {
  if (const std::optional<BonusNodeType> node = ReductionNode(kind)) return SingleNode(services, *node, AsInt(paramY));
  if (const std::optional<BonusNodeType> node = AreaNode(kind)) return MinesOf(services, paramY, *node);
  for (auto* family : {RegionalEffect, ManagersEffect, SingleEffect}) {
    if (std::unique_ptr<ISkillEffect> effect = family(kind, paramY, services)) return effect;
  }
  if (std::unique_ptr<ISkillEffect> effect = VideoEffect(kind, services)) return effect;
  throw ArgumentOutOfRangeError("type: no skill effect for " + EnumName(kind));
}

SkillSystemMigrator::SkillSystemMigrator(RecordList<SkillSavegame>& records, ISkillNodeData& table, ILogger& logger) {
  std::vector<int> ids = table.GetSkillIDs();
  std::ranges::sort(ids);
  // A stored skill that the table lacks had its id damaged: it takes the one id that the list lacks when that is
  // certain, and is left out otherwise, so that no new skill at level 0 stands beside the level it kept.
  std::vector<size_t> unknown;
  for (size_t index = 0; index < records.size(); ++index) {
    if (!std::ranges::binary_search(ids, records[index]->SkillId)) unknown.push_back(index);
  }
  std::vector<std::string> expected;
  for (const int id : ids) expected.push_back(std::to_string(id));
  NameUnnamedEntries(records, unknown, expected, "Data/Skills", logger);
  for (const int id : table.GetSkillIDs()) {
    if (!FindRecord(records, &SkillSavegame::SkillId, id)) AddRecord(records, SkillSavegame{.SkillId = id, .Level = 0});
  }
  for (const std::shared_ptr<SkillSavegame>& record : records) {
    if (!std::ranges::binary_search(ids, record->SkillId)) continue;
    const int top = table.MaxSkillLevel(record->SkillId);
    const int clamped = std::clamp(record->Level, 0, top);
    if (clamped != record->Level) {
      logger.Warning("The skill {0} was stored at level {1}, outside 0 to {2}; it is at level {3} now", record->SkillId,
                     record->Level, top, clamped);
      record->Level = clamped;
    }
  }
}

SkillFactory::SkillFactory(ISkillNodeData& table, RecordList<SkillSavegame>& records, SkillNodePoolModel& pool,
                           const SkillEffectServices& services, DataFactory makeData, NodeFactory makeNode)
    : services_(services),
      table_(table),
      records_(records),
      pool_(pool),
      makeData_(std::move(makeData)),
      makeNode_(std::move(makeNode)) {
  SkillInitializationData& deferred = services.Deferred;
  deferred.Reset();
  pool.Clear();
  pool.Add(0, root_);
  for (const SkillType type : EnumValues<SkillType>()) BuildChildren(root_, -(static_cast<int>(type) + 1));

  for (const UnlockedMineModel* mine : services.UnlockedMines.AllUnlockedMineModels()) {
    if (IBonusNode* node = services.Bonuses.GetNode(BonusNodeType::Mine, mine->MineNumber())) {
      node->AddBonus(deferred.GetMultiplier(mine->MineNumber()), true);
    }
  }
  IEventBus& bus = services.Bus;
  bus.Publish(BonusTreeChangedUpdateIdleCashEvent{});
  if (deferred.ManagerSkillChangedCorridor) bus.Publish(CorridorManagerSkillChangedEvent{});
  if (deferred.ManagerSkillChangedElevator) bus.Publish(ElevatorManagerSkillChangedEvent{});
  if (deferred.ManagerSkillChangedGround) bus.Publish(GroundManagerSkillChangedEvent{});
  if (deferred.ManagerSkillCostChange) bus.Publish(ManagerSkillCostSkillChangedEvent{});
}

void SkillFactory::BuildChildren(ISkillNodeModel& parent, int parentId) {
  for (const int id : table_.GetChildIDs(parentId)) {
    SpecificSkillNodeData& data = makeData_.Create(FindRecord(records_, &SkillSavegame::SkillId, id));
    ISkillEffect& effect =
        *effects_.emplace_back(CreateSkillEffect(table_.GetSkillNodeType(id), data.ParamY(), services_));
    SkillNodeModel& model = makeNode_.Create(parent, data, effect);
    pool_.Add(id, model);
    BuildChildren(model, id);
  }
}

}  // namespace lw
