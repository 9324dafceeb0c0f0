#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/reactive/subject.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IDisposer;
class IEventMineProxyService;
class ILogger;
class Table;

// The reward tables of all event mines: "EventRewardTiers" (what each tier asks), "EventRewards" (its items, by
// rotation) and "EventRewardsBadges" (the tier of each badge, by theme). Read once; the rotation follows the current
// event whenever its content is loaded.
class EventRewardsImporter final : public Implements<IEventRewardData> {
 public:
  using TableLoader = Callback<Table(std::string_view)>;

  LW_INJECT(EventRewardsImporter(IEventMineProxyService& proxy, ILogger& logger, IDisposer& disposer));
  // Reads its tables through `load`, as a test does.
  EventRewardsImporter(IEventMineProxyService& proxy, ILogger& logger, IDisposer& disposer, const TableLoader& load);

  void UpdateBalancing(int rotationId) override { rotation_ = KnownRotation(rotationId); }
  int CurrentRotation() const override { return rotation_; }
  const std::vector<int>& RewardTiers() const override { return tierOrder_; }
  EventRewardTierData GetRewardData(int tier, EventMineResource theme) const override;
  const EventBadgeTiers& GetEventRewardBadgeTiers(EventMineResource theme) const override;
  Observable<Unit> Changed() const override { return changed_; }

  // One column of a tier's row.
  int MineShaftRequired(int tier) const { return Tier(tier).ShaftRequired; }
  int MineLevelRequired(int tier) const { return Tier(tier).ShaftLevelRequired; }
  int TotalLevelRequired(int tier) const { return Tier(tier).TotalLevelRequired; }
  int ItemsAmount(int tier) const { return Tier(tier).ItemsAmount; }

 private:
  struct TierRow {
    int ShaftRequired = 0;
    int TotalLevelRequired = 0;
    int ShaftLevelRequired = 0;
    int ItemsAmount = 0;
  };
  struct RewardRow {
    int Rotation = 0;
    int Tier = 0;
    int ItemId = 0;
    int Amount = 0;
    std::string Type;
  };

  void Read(const TableLoader& load);
  void ReadTiers(const Table& table);
  void ReadRewards(const Table& table);
  void ReadBadges(const Table& table);
  void SetUp();
  // The rotation itself when the tables have it, else the first of the table, with a line once per rotation.
  int KnownRotation(int rotationId);
  const TierRow& Tier(int tier) const;

  IEventMineProxyService& proxy_;
  ILogger& logger_;
  Subject<Unit> changed_;
  std::vector<int> tierOrder_;
  std::map<int, TierRow> tiers_;
  std::vector<RewardRow> rewards_;         // in table order
  std::map<int, EventBadgeTiers> badges_;  // by theme number
  EventBadgeTiers noBadges_{{EventBadgeType::None, NoUnlockedEventRewardTier}};
  int rotation_ = 1;
  std::vector<int> rotations_;     // those of the table, in table order
  std::vector<int> replacedOnce_;  // unknown rotations already told of
};

}  // namespace lw
