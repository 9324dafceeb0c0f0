/*
 * Declares the configured milestone conditions and the service that checks progress against them.
 * A condition names its trigger; the fields after it narrow the match for level upgrades and
 * consumables only. The service holds references to the configuration, savegame, mine data and
 * analytics bus, so all four must outlive it.
 */
#pragma once

#include <string>
#include <vector>

#include "analytics/milestone_tracking.h"
#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"

namespace lw {

class IAnalyticsBus;
class IMineIdentifierData;
struct Savegame;

// The trigger decides which condition fields are read. A MineUnlocked condition, for instance, is
// met by any mine, whatever its Mine field says.
LW_ENUM(MilestoneTrigger, UpgradeLevel, ConsumableUsed, MainlandUnlocked, ShaftUnlocked, MineUnlocked, MinePrestiged,
        MineTierReached);

// Sends its name whenever its trigger occurs.
struct MilestoneCondition {
  std::string MilestoneName;
  MilestoneTrigger Trigger{};
  // An upgrade counts if it reaches or passes that level, in that area, mine and prestige.
  ManagerArea Area = ManagerArea::Elevator;
  // Left at 0, an upgrade condition is not met by an upgrade from level 0 or higher, because the
  // previous level must lie below this one.
  int Level = 0;
  MineResource Mine = MineResource::Coal;
  // Compared for equality: a condition for prestige 1 is not met at prestige 2.
  int Prestige = 0;
  // An item counts if it is this one.
  int ConsumableId = 0;
  LW_FIELDS(MilestoneName, Trigger, Area, Level, Mine, Prestige, ConsumableId)
};

// content/config/milestones.json
struct MilestoneTrackingConditionConfig {
  std::vector<MilestoneCondition> Conditions;
  LW_FIELDS(Conditions)
};

// Remembers nothing: a condition is sent each time it is met.
class MilestoneTrackingService final : public Implements<IMilestoneTrackingService> {
 public:
  LW_INJECT(MilestoneTrackingService(const MilestoneTrackingConditionConfig& config, Savegame& savegame,
                                     IMineIdentifierData& mines, IAnalyticsBus& analytics))
      : config_(config), savegame_(savegame), mines_(mines), analytics_(analytics) {}

  void UnlockShaft(int tier, bool unlockedWithSuperCash) override;
  void MineUnlocked(int mineId) override;
  void MinePrestiged(int mineId, int prestigeCount) override;
  void MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete, std::optional<int> tier) override;
  void MainlandUnlocked() override;
  void UseConsumable(int consumableId) override;
  void UpgradeLevel(ManagerArea area, int previousLevel, int newLevel, int prestigeCount,
                    std::optional<int> tier) override;
  void SendFirstTimeUserExperienceEvent(FirstTimeUserExperienceMilestone milestone,
                                        const MilestonePayloadAdditionalData& data) override;

 private:
  // Calls isMet only for conditions that already have the right trigger, so it need not check that
  // itself.
  void CheckTrigger(MilestoneTrigger trigger, const MilestonePayloadAdditionalData& data,
                    const Callback<bool(const MilestoneCondition&)>& isMet = {});
  // Takes the data by value and returns it with the selected mine filled in. Throws
  // InvalidOperationError if no mine is selected.
  MilestonePayloadAdditionalData InSelectedMine(MilestonePayloadAdditionalData data) const;
  void Send(const std::string& name, const MilestonePayloadAdditionalData& data);

  const MilestoneTrackingConditionConfig& config_;
  Savegame& savegame_;
  IMineIdentifierData& mines_;
  IAnalyticsBus& analytics_;
};

}  // namespace lw
