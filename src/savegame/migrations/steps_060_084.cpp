/*
 * Upgrades a savegame tree in place through a table of steps numbered 60 to 84. Each entry pairs a
 * number with a function that gets the root node; short changes sit in the table as lambdas,
 * longer ones are named functions above it. The steps share nothing but the tree, and later ones
 * build on what earlier ones left there: step 70 consumes the list from step 68, step 78 appends
 * to the records from step 77, and step 84 trims the areas that step 81 builds. The table order is
 * therefore part of the logic.
 */
#include <algorithm>
#include <cmath>

#include "savegame/migrations/steps.h"

namespace lw::migration {
namespace {

// Replaces the whole object, so steps 67 and 75 can both call it and the result does not depend on
// what was there before.
void ShowUpdateInfo(Node data) {
  data.Set("UpdateInfo", R"({"ShouldShowUpdateInfo": true})"_json);
}

// A savegame that enters below step 79 passes through this in steps 79, 80 and 83, so it has to
// cope with an event mine that is already gone.
void ResetEventMine(Node data) {
  RemoveEventMineSavegame(data);
  ResetEventMineCash(data);
}

void RenumberEventRewards(Node data) {
  // The events with id 1 go first, so the loop below renumbers just the ones that stay.
  RemoveWhere(data["Events"], "EventID", 1);
  for (Node event : data.Each("Events")) {
    event.Add("EventMineResource", event.Get<int>("EventID"));
    // The sum is made in 64 bits, so a stored 2147483647 becomes 2147483648 instead of overflowing
    // an int. A count of 4 becomes 5.
    for (const char* name : {"UnlockedRewards", "TotalRewards"}) event.Set(name, int64_t{event.Get<int>(name)} + 1);
  }
  RemoveEventMineSavegame(data);
}

// Folds three kinds of purchase marks into one id list. A list of [7] with the starter package and
// double cash bought becomes [7, 1001, 2].
void GatherBoughtOffers(Node data) {
  const Node iaps = data["Iaps"];
  const Node firstIdle = data["Mines"][0]["IdleSavegame"];
  Json bought = iaps.Take("BoughtSkillpointOfferIds");
  if (iaps.Take("StarterPackageBought").AsBool()) bought.Append(1001);
  // Both flags are read from the first mine alone and before the loop below removes them from each
  // mine; after that loop there would be nothing left to read.
  if (firstIdle.Get<bool>("DoubleIdleRewardUnlocked")) bought.Append(1);
  if (firstIdle.Get<bool>("DoubleCashUnlocked")) bought.Append(2);
  for (Node mine : data.Each("Mines")) {
    mine["IdleSavegame"].Remove("DoubleIdleRewardUnlocked");
    mine["IdleSavegame"].Remove("DoubleCashUnlocked");
  }
  iaps.Add("BoughtOfferIds", std::move(bought));
}

// Tutorial chests that are left after the tutorial become normal ones, and four old chests make one new.
void ReworkChests(Node data) {
  const Node tutorial = data["GeneralTutorialSavegame"];
  const bool completed = tutorial.Take("CollectibleTutorialHasCompletedFirstStep").AsBool();
  tutorial.Remove("CollectibleTutorialHasCompletedSecondStep");
  tutorial.Add("CollectionTutorialCompleted", completed);

  if (completed) {
    int64_t leftOver = 0;
    // Amounts of type 0 move to type 1 before the division, so the sum is rounded once. One chest
    // of type 0 and three of type 1 make 4 and then 1, while rounding them apart would give 2.
    for (Node chest : Where(data["Chests"], "Type", 0)) {
      leftOver = chest.Get<int>("Amount");
      chest.Set("Amount", 0);
    }
    for (Node chest : Where(data["Chests"], "Type", 1)) chest.Set("Amount", chest.Get<int>("Amount") + leftOver);
  }
  for (Node chest : data.Each("Chests")) {
    // Rounding up leaves at least one chest to a player who had any: 1 and 4 both become 1, 5
    // becomes 2, and 0 stays 0.
    chest.Set("Amount", static_cast<int>(std::ceil(static_cast<float>(chest.Get<int>("Amount")) * 0.25f)));
  }
}

void MakeMineCashRecords(Node data) {
  const Node resources = data["Resources"];
  resources.Add("WorldCash", "[10, 10, 10, 10]"_json);
  Json records = Json::Array();
  // The position in the old list becomes the cash id, except that position 3 takes EventCashId.
  // Amounts below 10 are raised to 10, so [0, 250, 40, 10] gives 10, 250, 40 and 10 under the ids
  // 0, 1, 2 and EventCashId.
  for (int position = 0; Node cash : resources.Each("WorldCash")) {
    records.Append(MineCash(position == 3 ? EventCashId : position, std::max(cash.As<double>(), 10.0)));
    ++position;
  }
  // The loop reads its nodes out of this list, so it can go only once the records are complete.
  resources.Remove("WorldCash");
  resources.Add("MineCashSavegames", std::move(records));
  data["Notifiers"].RemoveIfPresent("SkillpointBubbleNotifier");
}

// Builds the record of one area by picking its managers out of the mixed list. A sold one is
// reduced to its id; any other is kept whole, and its tier is written a second time as an
// assignment. Sold manager 4 and manager 5 on tier 2 give SoldManagers [4], Managers with 5, and
// one assignment of 5 to tier 2.
Json CreateManagerAreaSavegame(int area, const std::vector<Node>& managers) {
  Json record = Json::Object({{"Area", area}});
  // The three references are used after all Set calls are done, so they rely on members of record
  // staying in place while others are added.
  Json& kept = record.Set("Managers", Json::Array());
  Json& assignments = record.Set("Assignments", Json::Array());
  Json& sold = record.Set("SoldManagers", Json::Array());
  for (Node manager : managers) {
    if (manager.Get<int>("Area") != area) continue;
    // A missing Sold member counts as not sold. The continue also keeps a sold manager from
    // getting an assignment.
    if (manager.Get<bool>("Sold", false)) {
      sold.Append(manager.Get<int>("Id"));
      continue;
    }
    kept.Append(manager.Value());
    if (const int tier = manager.Get<int>("AssignedEntityId"); tier != UnassignedManager) {
      assignments.Append(Json::Object({{"ManagerId", manager.Get<int>("Id")}, {"Tier", tier}}));
    }
  }
  return record;
}

void SplitManagersByArea(Node data) {
  for (Node mine : data.Each("Mines")) {
    mine.Add("ManagerPool", Json::Object());
    const Node pool = mine["ManagerPool"];
    // These nodes point into the old Manager list, which all three calls below go through. That is
    // why the list is removed after them. A pool without the list yields three empty areas.
    const std::vector<Node> managers = pool.EachIfAny("/Manager");
    pool.Add("Corridor", CreateManagerAreaSavegame(1, managers));
    pool.Add("Ground", CreateManagerAreaSavegame(2, managers));
    pool.Add("Elevator", CreateManagerAreaSavegame(3, managers));
    pool.RemoveIfPresent("Manager");
  }
}

// Only sold ids are dropped to meet the cap, oldest first; the managers that the player owns all stay.
void AdjustManagerCount(Node area, int maxManagerCount) {
  constexpr int MaxBuyOrder = 230;
  int excess = area["Managers"].Count() + area["SoldManagers"].Count() - maxManagerCount;
  // The predicate counts excess down, so it depends on being asked once per element from the
  // front. With 200 owned, 20 sold and a cap of 211, excess starts at 9 and the first nine sold
  // ids go. A start of zero or less removes nothing.
  area["SoldManagers"].RemoveFromArray([&](Node) { return excess-- > 0; });
  for (Node manager : area.Each("Managers")) {
    if (manager.Get<int>("BuyOrder") > MaxBuyOrder) manager.Set("BuyOrder", MaxBuyOrder);
  }
}

}  // namespace

// The table is static because the returned span merely points at it; an ordinary local array would
// be gone when the caller reads it.
std::span<const Step> Steps60To84() {
  // clang-format off
  static constexpr Step Steps[] = {
    {60, [](Node data) { data.Add("CollectionBuildingBought", false); }},
    {61, [](Node data) {
      data.Add("CollectibleRewardsSavegame",
               R"({"VideosWatchedToday": 0, "LastVideoWatchedTimestamp": {"___Serialized": 0}, "ChestsReceived": 0})"_json);
    }},
    {62, [](Node data) {
      for (Node mine : data.Each("Mines")) mine["IdleSavegame"].Add("DoubleCashUnlocked", false);
    }},
    {63, [](Node data) {
      // Steps 76 and 77 find the event cash by position 3, so in a list of three this value has to
      // go at the end.
      data["Resources"]["WorldCash"].PushBack(0.0);
      data["Statistics"]["NetWorths"].PushBack(0.0);
    }},
    {64, [](Node data) { data.Add("Events", Json::Array()); }},
    {65, [](Node data) {
      data["Notifiers"].Add("InstagramLikeUsNotifier", R"({"HasLikedUs": false, "HasPressedHudButton": false})"_json);
    }},
    {66, [](Node data) { data.Add("PlayWithFriends", R"({"AmountOfFriends": 0})"_json); }},
    {67, [](Node data) {
      ShowUpdateInfo(data);
      RemoveEventMineSavegame(data);
      RemoveWhere(data["Events"], "EventID", 0);
    }},
    {68, [](Node data) { data["Iaps"].Add("BoughtSkillpointOfferIds", Json::Array()); }},
    {69, RenumberEventRewards},
    {70, GatherBoughtOffers},
    {71, [](Node data) {
      data["PlayWithFriends"].Add("ExpeditionSystemState", R"({
        "ExpeditionTickets": [], "HasActiveExpedition": false, "ActiveExpedition": {}, "HasPressedHudButton": false})"_json);
      AddAll(data["GeneralTutorialSavegame"],
             {"ExpeditionTutorialHasCompletedFirstStep", "ExpeditionTutorialHasCompletedSecondStep"}, false);
    }},
    {72, [](Node data) {
      RemoveEventMineSavegame(data);
      data.Add("MineQuitTimestamp", Timestamp());
      Expeditions(data).Add("SecondsRemainingToReroll", 0);
      const Node active = Expeditions(data)["ActiveExpedition"];
      active.Add("SecondsRemainingToBoost", 0);
      active.Add("IsOwnExpedition", false);
      active.Add("InvitedFriendPlayFabIds", Json::Array());
    }},
    {73, [](Node data) { data.Add("MineQuitTimestamp", Timestamp()); }},
    {74, [](Node data) {
      data.Add("LastLoadingTime", 0);
      data["Iaps"].Add("LimitedOfferCycleOffset", false);
      data.Add("PlatformPromotionSavegame",
               Json::Object({{"AppFirstConnectedTimeStamp", data["AppFirstStartedTimeStamp"].Value()}, {"Collected", false}}));
    }},
    {75, [](Node data) {
      ShowUpdateInfo(data);
      ReworkChests(data);
    }},
    {76, [](Node data) {
      RemoveEventMineSavegame(data);
      // Position 3 is the entry that step 77 turns into the EventCashId record. A shorter list or
      // a missing one gives a null pointer and is left as it is.
      if (Json* eventCash = data.Value().FindPointer("/Resources/WorldCash/3")) *eventCash = 10.0;
    }},
    {77, MakeMineCashRecords},
    {78, [](Node data) {
      data.Add("SuperMineSystemStateSavegame",
               R"({"ActiveSuperMineId": 0, "HighestUnlockedSuperMineId": 17, "WasLastUnlockedMineVisited": false})"_json);
      data["Resources"].Add("Gems", 0);
      data["Resources"]["MineCashSavegames"].PushBack(MineCash(20000));
      data.Add("SuperFeatureSavegame", R"({"HasBoughtMainlandContinent": false, "HasStartedSuperMine": false,
                                           "HasCompletedSuperMine": false, "HasEndedSuperMine": false})"_json);
    }},
    {79, [](Node data) {
      const Node state = data["SuperMineSystemStateSavegame"];
      // The active id must name a mine that exists in the list. One without a mine falls back to
      // 0, the value that step 78 starts with.
      if (Where(data["Mines"], "MineNumber", state.Get<int>("ActiveSuperMineId")).empty()) state.Set("ActiveSuperMineId", 0);
      ResetEventMine(data);
    }},
    {80, ResetEventMine},
    {81, SplitManagersByArea},
    {82, [](Node data) { data.Add("SuperManagers", R"({"Managers": [], "Assignments": []})"_json); }},
    {83, ResetEventMine},
    {84, [](Node data) {
      for (Node mine : data.Each("Mines")) {
        AdjustManagerCount(mine["ManagerPool"]["Corridor"], 211);
        AdjustManagerCount(mine["ManagerPool"]["Elevator"], 130);
        AdjustManagerCount(mine["ManagerPool"]["Ground"], 130);
      }
    }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
