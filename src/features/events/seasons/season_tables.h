#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "features/events/seasons/season_interfaces.h"

namespace lw {

class Table;

using SeasonTableLoader = Callback<Table(std::string_view)>;

// "EventSeasonItems": every season's rewards on both tracks, level by level (project level).
class EventSeasonRewardsImporter final : public Implements<IEventSeasonRewardsImporter> {
 public:
  LW_INJECT(EventSeasonRewardsImporter());
  // Reads its table through `load`, as a test does.
  explicit EventSeasonRewardsImporter(const SeasonTableLoader& load);

  std::vector<int> SupportedSeasonIds() const override;
  const std::vector<EventSeasonReward>& GetRewardsForSeason(int seasonId, bool isPremium) const override;
  int GetMaxLevel(int seasonId) const override;
  bool HasSeason(int seasonId) const override { return maxLevels_.contains(seasonId); }
  bool IsPremiumReward(int seasonId, int rewardId) const override;

 private:
  std::map<int, std::vector<EventSeasonReward>> free_, premium_;
  std::map<int, int> maxLevels_;
  std::vector<int> seasonOrder_;
  std::vector<EventSeasonReward> none_;
};

// "TotalLevelExp": the experience of each season level and the price of skipping it.
class EventSeasonLevelImporter final : public Implements<IEventSeasonLevelImporter> {
 public:
  LW_INJECT(EventSeasonLevelImporter());
  explicit EventSeasonLevelImporter(const SeasonTableLoader& load);

  int GetTotalExperiencePoints(int level) const override { return Row(level).TotalExperiencePoints; }
  int GetExperiencePointsToNextLevel(int level) const override {
    return GetTotalExperiencePoints(level + 1) - GetTotalExperiencePoints(level);
  }
  int GetCostToSkipLevel(int level) const override { return Row(level).SuperCashSkipCost; }

 private:
  struct Level {
    int TotalExperiencePoints = 0;
    int SuperCashSkipCost = 0;
  };
  const Level& Row(int level) const;

  std::map<int, Level> levels_;
};

// "RewardExp": the season experience of each event reward tier.
class EventMineRewardExperienceImporter final : public Implements<IEventMineRewardExperienceImporter> {
 public:
  LW_INJECT(EventMineRewardExperienceImporter());
  explicit EventMineRewardExperienceImporter(const SeasonTableLoader& load);

  int GetExperiencePoints(int rewardTier) const override;

 private:
  std::map<int, int> experience_;
};

}  // namespace lw
