/*
 * Reads three season tables into maps when the importers are built and answers lookups from memory
 * afterwards. Each importer has a constructor that takes a loader and a default one that passes
 * LoadShippedTable to it. Duplicate keys are caught while reading. A lookup of a single value for
 * an unknown key ends in Missing, whereas the reward list of an unknown season is simply empty.
 */
#include "features/events/seasons/season_tables.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {
namespace {

constexpr std::string_view RewardsTable = "EventSeasonItems";
constexpr std::string_view LevelsTable = "TotalLevelExp";
constexpr std::string_view ExperienceTable = "RewardExp";

Table LoadShippedTable(std::string_view name) {
  return Table::Load(name);
}

// For season 7 in the rewards table the error names tables/EventSeasonItems.csv and says "has no
// row for season 7".
[[noreturn]] void Missing(std::string_view table, std::string_view what, int key) {
  throw ContentError(fmt::format("tables/{}.csv", table), 0, fmt::format("has no row for {} {}", what, key));
}

}  // namespace

EventSeasonRewardsImporter::EventSeasonRewardsImporter() : EventSeasonRewardsImporter(LoadShippedTable) {}

EventSeasonRewardsImporter::EventSeasonRewardsImporter(const SeasonTableLoader& load) {
  std::map<int, std::vector<int>> idsBySeason;
  for (TableRow row : load(RewardsTable)) {
    const int season = row.Int("SeasonID");
    const EventSeasonReward reward{.RewardId = row.Int("ID"),
                                   .UnlockLevel = row.Int("UnlockLevel"),
                                   .ItemId = row.Int("ItemID"),
                                   .Amount = row.Int("Amount")};
    std::vector<int>& ids = idsBySeason[season];
    // The ids of both tracks are checked together, because IsPremiumReward and the record of
    // collected rewards know a row by its id alone.
    if (std::ranges::find(ids, reward.RewardId) != ids.end()) row.Fail("the ID stands twice in its season");
    ids.push_back(reward.RewardId);
    if (reward.UnlockLevel < 1) row.Fail("the UnlockLevel is below 1");
    (row.Bool("IsPremium") ? premium_ : free_)[season].push_back(reward);
    // Must come before the next line, whose operator[] creates the entry and would make every
    // season look known.
    if (!maxLevels_.contains(season)) seasonOrder_.push_back(season);
    // A new entry starts at 0, and rows at levels 2, 5 and 3 leave 5, so the table need not be
    // sorted.
    maxLevels_[season] = std::max(maxLevels_[season], reward.UnlockLevel);
  }
}

// Leaves out seasons that have only free rows. The order is that of first appearance in the table,
// not of the ids.
std::vector<int> EventSeasonRewardsImporter::SupportedSeasonIds() const {
  std::vector<int> ids;
  for (int season : seasonOrder_) {
    if (premium_.contains(season)) ids.push_back(season);
  }
  return ids;
}

const std::vector<EventSeasonReward>& EventSeasonRewardsImporter::GetRewardsForSeason(int seasonId,
                                                                                      bool isPremium) const {
  const auto& track = isPremium ? premium_ : free_;
  const auto found = track.find(seasonId);
  // The method returns a reference, so an unknown season gets the empty member none_ instead of a
  // temporary that would be gone.
  return found == track.end() ? none_ : found->second;
}

// Throws for an unknown season, so ask HasSeason first where that can happen.
int EventSeasonRewardsImporter::GetMaxLevel(int seasonId) const {
  const auto found = maxLevels_.find(seasonId);
  if (found == maxLevels_.end()) Missing(RewardsTable, "season", seasonId);
  return found->second;
}

bool EventSeasonRewardsImporter::IsPremiumReward(int seasonId, int rewardId) const {
  return std::ranges::any_of(GetRewardsForSeason(seasonId, true),
                             [rewardId](const EventSeasonReward& reward) { return reward.RewardId == rewardId; });
}

EventSeasonLevelImporter::EventSeasonLevelImporter() : EventSeasonLevelImporter(LoadShippedTable) {}

EventSeasonLevelImporter::EventSeasonLevelImporter(const SeasonTableLoader& load) {
  for (TableRow row : load(LevelsTable)) {
    const Level level{.TotalExperiencePoints = row.Int("ExpTotal"), .SuperCashSkipCost = row.Int("SCSkipCost")};
    // emplace does not overwrite an existing level, and its false result reveals the duplicate.
    if (!levels_.emplace(row.Int("Lvl"), level).second) row.Fail("the Lvl stands twice");
  }
}

// GetExperiencePointsToNextLevel looks up both a level and the one after it: totals of 100 and 250
// give 150, and the highest level in the table ends in the throw.
const EventSeasonLevelImporter::Level& EventSeasonLevelImporter::Row(int level) const {
  const auto found = levels_.find(level);
  if (found == levels_.end()) Missing(LevelsTable, "level", level);
  return found->second;
}

EventMineRewardExperienceImporter::EventMineRewardExperienceImporter()
    : EventMineRewardExperienceImporter(LoadShippedTable) {}

EventMineRewardExperienceImporter::EventMineRewardExperienceImporter(const SeasonTableLoader& load) {
  for (TableRow row : load(ExperienceTable)) {
    if (!experience_.emplace(row.Int("RewardTier"), row.Int("Exp")).second) row.Fail("the RewardTier stands twice");
  }
}

// A tier must stand in the table; an absent one throws and does not count as 0 experience.
int EventMineRewardExperienceImporter::GetExperiencePoints(int rewardTier) const {
  const auto found = experience_.find(rewardTier);
  if (found == experience_.end()) Missing(ExperienceTable, "tier", rewardTier);
  return found->second;
}

}  // namespace lw
