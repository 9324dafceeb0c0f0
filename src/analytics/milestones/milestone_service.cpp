/*
 * Turns reports of player progress into analytics events. Most public methods gather the mine data
 * and hand it to CheckTrigger with their trigger, and it publishes one event for each configured
 * condition that matches. First-time steps skip the configuration and go straight to Send. Reports
 * that do not name a mine take it from the selected one, so they need a selected mine in the
 * savegame.
 */
#include "analytics/milestones/milestone_service.h"

#include "analytics/analytics_bus.h"
#include "domain/mine_identifier.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"

namespace lw {
namespace {

struct MilestonePayload {
  static constexpr auto EventName = DataEventName::ProgressionMilestone;

  std::string ProgressionMilestone;
  MilestonePayloadAdditionalData Data;
  // The keys differ from some member names, as with PostOfficeId for MineId, so renaming a member
  // must leave its key alone.
  LW_FIELDS(ProgressionMilestone, Keyed("PostOfficeId", Data.MineId), Keyed("Prestige", Data.Prestige),
            Keyed("FloorNumber", Data.ShaftNumber), Keyed("UnlockedWithSuperCash", Data.UnlockedWithSuperCash),
            Keyed("TimeToComplete", Data.TimeToComplete), Keyed("Tier", Data.Tier))
};

}  // namespace

void MilestoneTrackingService::UnlockShaft(int tier, bool unlockedWithSuperCash) {
  CheckTrigger(MilestoneTrigger::ShaftUnlocked,
               InSelectedMine({.ShaftNumber = tier, .UnlockedWithSuperCash = unlockedWithSuperCash}));
}

void MilestoneTrackingService::MineUnlocked(int mineId) {
  // A newly unlocked mine is reported with prestige 0 without looking it up in the savegame.
  CheckTrigger(MilestoneTrigger::MineUnlocked, {.MineId = mineId, .Prestige = 0});
}

void MilestoneTrackingService::MinePrestiged(int mineId, int prestigeCount) {
  CheckTrigger(MilestoneTrigger::MinePrestiged, {.MineId = mineId, .Prestige = prestigeCount});
}

void MilestoneTrackingService::MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete,
                                               std::optional<int> tier) {
  CheckTrigger(MilestoneTrigger::MineTierReached, {.MineId = mineId, .TimeToComplete = timeToComplete, .Tier = tier});
}

void MilestoneTrackingService::MainlandUnlocked() {
  CheckTrigger(MilestoneTrigger::MainlandUnlocked, InSelectedMine({}));
}

void MilestoneTrackingService::UseConsumable(int consumableId) {
  CheckTrigger(MilestoneTrigger::ConsumableUsed, InSelectedMine({}),
               [=](const MilestoneCondition& condition) { return condition.ConsumableId == consumableId; });
}

void MilestoneTrackingService::UpgradeLevel(ManagerArea area, int previousLevel, int newLevel, int prestigeCount,
                                            std::optional<int> tier) {
  const MilestonePayloadAdditionalData data = InSelectedMine({.ShaftNumber = tier});
  // MineId is set whenever InSelectedMine returns, since it throws otherwise, so it can be
  // dereferenced.
  const MineResource mine = mines_.GetMineResource(*data.MineId);
  CheckTrigger(MilestoneTrigger::UpgradeLevel, data, [=](const MilestoneCondition& condition) {
    // The level must be crossed by this upgrade: going from 8 to 25 meets conditions at 10 and at
    // 25, but not one at 8. Several conditions can be met at once, and each is sent.
    return condition.Area == area && previousLevel < condition.Level && newLevel >= condition.Level &&
           condition.Prestige == prestigeCount && condition.Mine == mine;
  });
}

void MilestoneTrackingService::SendFirstTimeUserExperienceEvent(FirstTimeUserExperienceMilestone milestone,
                                                                const MilestonePayloadAdditionalData& data) {
  // The enumerator's name is what gets sent, so renaming one changes the data.
  Send(EnumName(milestone), data);
}

void MilestoneTrackingService::CheckTrigger(MilestoneTrigger trigger, const MilestonePayloadAdditionalData& data,
                                            const Callback<bool(const MilestoneCondition&)>& isMet) {
  // An empty isMet accepts every condition with the right trigger.
  for (const MilestoneCondition& condition : config_.Conditions) {
    if (condition.Trigger == trigger && (!isMet || isMet(condition))) Send(condition.MilestoneName, data);
  }
}

// Overwrites the mine and prestige in the data and keeps its other fields. The first selected mine
// wins.
MilestonePayloadAdditionalData MilestoneTrackingService::InSelectedMine(MilestonePayloadAdditionalData data) const {
  for (const auto& mine : savegame_.Mines) {
    if (!mine->Selected) continue;
    data.MineId = mine->MineNumber;
    data.Prestige = mine->PrestigeCount;
    return data;
  }
  throw InvalidOperationError("No mine is selected");
}

void MilestoneTrackingService::Send(const std::string& name, const MilestonePayloadAdditionalData& data) {
  analytics_.Publish(MilestonePayload{name, data});
}

}  // namespace lw
