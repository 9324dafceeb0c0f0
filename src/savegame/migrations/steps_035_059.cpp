/*
 * Moves the player's records under "Data" and then extends them up to version 59. Steps 35 and 36
 * still work on the root; from 37 on, a step is given "Data". Much of the rest concerns skill
 * points, whose bought, rewarded and free amounts lie in parallel lists with one entry for each
 * path. Those lists begin with two entries and get a third in step 53, on which the recount in
 * step 54 depends.
 */
#include <algorithm>
#include <array>

#include "savegame/migrations/steps.h"

namespace lw::migration {
namespace {

void WrapRecordsInData(Node root) {
  Json data = Json::Object();
  for (const char* name : {"Mines", "Statistics", "Resources", "Achievements", "DailyReward", "Iaps", "UpdateInfo",
                           "SavedTimestamp", "AppQuitTimestamp", "AppFirstStartedTimeStamp", "RateUs"}) {
    data.Set(name, root.Take(name));
  }
  // Assigning the root drops whatever was neither taken above nor is Id or Version, such as the
  // Buff whose copies the mines hold since step 21. The new object is complete before the old one
  // goes, so reading from the root here is fine.
  root.Value() = Json::Object({{"Id", root["Id"].Value()}, {"Version", root["Version"].Value()}});
  root.Add("Data", std::move(data));
}

bool HasBoughtSkill(Node data, int skillId) {
  // Relies on IsActive, which step 48 replaces by Level, so this suits only steps before that one.
  // Without a Skills list nothing counts as bought.
  return data.Exists("Skills") && std::ranges::any_of(Where(data["Skills"], "SkillId", skillId),
                                                      [](Node skill) { return skill.Get<bool>("IsActive"); });
}

// A count that ends in 1 holds a point that was never bought, and whoever owns a path's last skill bought all 120.
void FixBoughtSkillPoints(Node data) {
  const Node counts = data["Resources"]["PurchasedSkillPointsCount"];
  for (const int path : {0, 1}) {
    const int count = counts.Get<int>(path);
    // A path without bought points is left alone, even if its last skill is active.
    if (count <= 0) continue;
    // A count of 31 becomes 30, while 30 stays.
    if (count % 10 == 1) counts.Set(path, count - 1);
    // The last skills are 12 on path 0 and 1012 on path 1. This comes second, so that 120 replaces
    // the corrected count.
    if (HasBoughtSkill(data, 1000 * path + 12)) counts.Set(path, 120);
  }
}

void AddPrestigeBubbleNotifier(Node data) {
  Json levels = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"_json;
  for (Node mine : data.Each("Mines")) {
    // Mine 3 has its level at index 2. Mines that the savegame does not have keep 0.
    Node(levels).Set(std::max(mine.Get<int>("MineNumber"), 0) - 1, mine.Get<int>("PrestigeCount", 0));
  }
  data.Add("Notifiers",
           Json::Object({{"PrestigeBubbleNotifier", Json::Object({{"MinePrestigeLevelsShown", levels}})}}));
}

void GatherNotifiers(Node data) {
  const Node notifiers = data["Notifiers"];
  // Starts as a copy of the bought points, which stay in Resources as well.
  notifiers.Add(
      "SkillpointBubbleNotifier",
      Json::Object({{"PurchasableSkillpointsAmount", data["Resources"]["PurchasedSkillPointsCount"].Value()}}));
  notifiers.Add("LikeUs", data.Take("LikeUs"));
  notifiers.Add("RateUs", data.Take("RateUs"));
  // The record from step 43 is dropped, not moved like the two above.
  data.Remove("DcpVote");
}

// The five lists with one entry for each path or continent. One of them exists only since step 52,
// so no earlier step can use this.
std::vector<Node> ContinentLists(Node data) {
  std::vector<Node> lists = SkillPointLists(data);
  lists.push_back(data["Resources"]["WorldCash"]);
  lists.push_back(data["Statistics"]["NetWorths"]);
  return lists;
}

void AddFireContinent(Node data) {
  for (Node list : ContinentLists(data)) list.PushBack(0.0);
  // Only ever lengthens the list; one with 15 or more entries keeps them all.
  if (PrestigeLevelsShown(data).Count() < 15) PrestigeLevelsShown(data).SetElementCount(15);
  data["Notifiers"]["SkillpointBubbleNotifier"]["PurchasableSkillpointsAmount"].PushBack(0);
}

int SkillPointsUsed(int skillId, int level) {
  // Totals up to and including a level, not the price of a single one: level 3 costs 13
  // altogether, of which 2 are for the step up from level 2.
  constexpr std::array TotalCostOfLevel{0, 10, 11, 13, 16, 21, 28, 38, 48, 58, 68};
  if (level < 0 || level >= std::ssize(TotalCostOfLevel)) return 0;
  // Two skills cost double, so skill 18 at level 3 comes to 26.
  return TotalCostOfLevel[level] * (skillId == 18 || skillId == 24 ? 2 : 1);
}

// Works out the free points anew as bought plus rewarded less spent, whatever WorldSkillpoints
// held before.
void RecomputeSkillPoints(Node data) {
  std::array<int64_t, 3> spent{};
  for (Node skill : data.Each("Skills")) {
    const int id = skill.Get<int>("SkillId");
    // The thousands of the id give the path, so 12 belongs to path 0 and 1012 to path 1. The clamp
    // keeps an odd id inside the array: 3001 counts for path 2.
    spent[std::clamp(id / 1000, 0, 2)] += SkillPointsUsed(id, skill.Get<int>("Level"));
  }
  const Node resources = data["Resources"];
  for (const int path : {0, 1, 2}) {
    // Widened before the addition, so that two large counts cannot overflow an int.
    const int64_t received = int64_t{resources["PurchasedSkillPointsCount"].Get<int>(path)} +
                             resources["DailyRewardSkillPointsCount"].Get<int>(path);
    // With 30 bought, 5 rewarded and 26 spent, 9 remain. Whoever has spent more than they received
    // ends at 0, not below.
    resources["WorldSkillpoints"].Set(path, std::max<int64_t>(0, received - spent[path]));
  }
}

}  // namespace

std::span<const Step> Steps35To59() {
  // clang-format off
  static constexpr Step Steps[] = {
    {35, [](Node root) {
      for (Node mine : root.Each("Mines")) mine.Add("IsNewMineUnlocked", false);
      // Has to exist before step 36, which takes RateUs along into "Data".
      root.Add("RateUs", R"({"ShowedRatingPanel": false})"_json);
    }},
    {36, WrapRecordsInData},
    {37, [](Node data) {
      for (Node mine : data.Each("Mines")) {
        const Node idle = mine["IdleSavegame"];
        idle.Add("PossibleIdleDollarWithoutBuffsPerSec", idle.Get<double>("IdleDollarWithouBuffsPerSec"));
      }
    }},
    {38, [](Node data) { data.Add("IsPrestigeUnlocked", true); }},
    {39, [](Node data) { data.Add("Skills", Json::Array()); }},
    {40, [](Node data) { data["Resources"].Add("WorldSkillpoints", "[0, 0]"_json); }},
    {41, [](Node data) { data["Resources"].Add("PurchasedSkillPointsCount", "[0, 0]"_json); }},
    {42, [](Node data) { data.Add("SkillBuildingBought", false); }},
    {43, [](Node data) {
      data.Add("DcpVote", R"({"EnabledDcpVotePanelDisplay": false, "ShowedDcpVotePanel": false})"_json);
    }},
    {44, [](Node data) { data.Add("Inventory", R"({"ConsumableInventory": {"Consumables": []}})"_json); }},
    {45, [](Node data) {
      data["Iaps"].Add("CurrentLimitedOfferId", 0);
      data["Iaps"].Add("LastTimeRandomOfferGenerated", Timestamp());
    }},
    {46, FixBoughtSkillPoints},
    {47, [](Node data) { data.Add("LikeUs", R"({"HasLikedUs": false, "HasPressedHudButton": false})"_json); }},
    {48, [](Node data) {
      // Take removes the old flag, so a skill ends up with a Level of 1 or 0 in its place.
      for (Node skill : data.Each("Skills")) skill.Add("Level", skill.Take("IsActive").AsBool() ? 1 : 0);
    }},
    {49, [](Node data) {
      for (Node mine : data.Each("Mines")) {
        mine["MineRegion"].Add("LastVideoWatchedTimestamp", Timestamp());
        // Sets the count back to 0 in each mine, also where videos had been watched.
        mine["MineRegion"].SetOrAdd("CurrentVideosWatchedCount", 0);
      }
    }},
    {50, AddPrestigeBubbleNotifier},
    {51, GatherNotifiers},
    {52, [](Node data) { data["Resources"].Add("DailyRewardSkillPointsCount", "[0, 0]"_json); }},
    {53, AddFireContinent},
    {54, RecomputeSkillPoints},
    {55, [](Node data) {
      // Cuts longer lists to three entries and leaves shorter ones at their length.
      for (Node list : ContinentLists(data)) list.SetElementCount(std::min(list.Count(), 3));
    }},
    {56, [](Node data) { data.Add("Collectibles", Json::Array()); }},
    {57, [](Node data) { data.Add("Chests", Json::Array()); }},
    {58, [](Node data) { data["Notifiers"].Add("HrBubbleNotifier", R"({"HasClickedBubble": false})"_json); }},
    {59, [](Node data) {
      data.Add("GeneralTutorialSavegame", R"({
        "HasReceivedFreeCollectionChests": false, "HasShownCollectibleActivationTutorial": false,
        "CollectibleTutorialHasCompletedFirstStep": false, "CollectibleTutorialHasCompletedSecondStep": false})"_json);
    }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
