/*
 * Carries a savegame through steps 85 to 110, mainly by adding members with starting values and by
 * translating ids of mines, managers and offers. The same id can stand in several lists, so the
 * helpers change the related places together to keep references matching. Table order matters:
 * step 94 takes the flag that step 88 adds and makes the gem list that step 103 walks, and step
 * 100 corrects offer ids before step 101 looks for duplicates among them.
 */
#include <algorithm>
#include <array>

#include "savegame/migrations/steps.h"

namespace lw::migration {
namespace {

// Serves both as the offset into the table of new ids and as the border below which a mine is not
// a super mine.
constexpr int OldFirstSuperMineId = 17;

// Assignments to the event mine are removed along with the mine, so that no super manager stays
// bound to a mine that is gone.
void ResetEventMineWithSuperManagers(Node data) {
  RemoveEventMineSavegame(data);
  RemoveWhere(data["SuperManagers"]["Assignments"], "MineNumber", OldEventMineNumber);
  ResetEventMineCash(data);
}

// The skill levels are tested first, so one learned skill gives 2 whatever the building flag says.
// A missing Level counts as 0 and a missing flag as not bought.
int GetSkillTutorialProgress(Node data) {
  if (std::ranges::any_of(data.Each("Skills"), [](Node skill) { return skill.Get<int>("Level", 0) > 0; })) return 2;
  return data.Get<bool>("SkillBuildingBought", false) ? 1 : 0;
}

// A sold id of exactly 10000 moves, an owned one does not.
void UpdateFemaleManagerIds(Node area) {
  constexpr int64_t Shift = 90000;
  // Managers and their assignments go through the same rule, which keeps each ManagerId equal to
  // the Id it refers to: 10001 becomes 100001 in both lists, while 10000 stays.
  for (const auto& [list, name] : {std::pair{"Managers", "Id"}, std::pair{"Assignments", "ManagerId"}}) {
    for (Node record : area.Each(list)) {
      if (const int id = record.Get<int>(name); id > 10000) record.Set(name, id + Shift);
    }
  }
  ConvertEach(area["SoldManagers"], [](int id) { return id + (id >= 10000 ? Shift : 0); });
}

// Changes the id behind the given node, using its distance from 17 as the index into NewIds: 22
// has position 5 and becomes 10101. Ids outside 17 to 24 stay as they are, so 0 is kept and an id
// that was already translated is not changed again.
void ChangeSuperMineId(Node id) {
  constexpr std::array NewIds{10001, 10002, 10003, 10004, 10005, 10101, 10102, 10103};
  const int64_t position = int64_t{id.As<int>()} - OldFirstSuperMineId;
  if (position >= 0 && position < std::ssize(NewIds)) id.Value() = NewIds[position];
}

// A super mine that was unlocked but not bought becomes "the one before it is completed".
void RenumberSuperMines(Node data) {
  const Node state = data["SuperMineSystemStateSavegame"];
  const int unlocked = state.Get<int>("HighestUnlockedSuperMineId");
  // Unlocked mine 20 that was not bought becomes 19, marked as completed. Mine 17 has no super
  // mine before it, so it stays and is not marked. The bool counts as 1 in the subtraction below.
  const bool stepBack = !state.Take("WasLastUnlockedMineBought").AsBool() && unlocked != OldFirstSuperMineId;
  const int64_t highest = int64_t{unlocked} - stepBack;
  state.Set("HighestUnlockedSuperMineId", highest);
  state.Add("WasLastUnlockedMineCompleted", stepBack);
  // After a step back the flag describes the mine before, which counts as visited whatever was
  // stored for the later one.
  state.Set("WasLastUnlockedMineVisited", state.Get<bool>("WasLastUnlockedMineVisited") || stepBack);
  state.Add("HighestUnlockClickedSuperMineId", highest);

  // Translation has to follow the step back, because old ids are consecutive and new ones jump
  // from 10005 to 10101. Old 22 steps back to 21 and becomes 10005; subtracting one from 10101
  // would give an id that does not exist. HighestUnlockClickedSuperMineId keeps its old number
  // until step 99.
  ChangeSuperMineId(state["ActiveSuperMineId"]);
  ChangeSuperMineId(state["HighestUnlockedSuperMineId"]);
  for (Node mine : data.Each("Mines")) ChangeSuperMineId(mine["MineNumber"]);
  for (Node assignment : data["SuperManagers"].Each("Assignments")) ChangeSuperMineId(assignment["MineNumber"]);

  // Keeps the active super mine and drops the others; mines below 17 all stay. The active id is
  // read after translation, so both sides of the comparison are new ids: with 10002 active, mines
  // 3, 10001 and 10002 leave 3 and 10002.
  data["Mines"].RemoveFromArray([active = state.Get<int>("ActiveSuperMineId")](Node mine) {
    const int number = mine.Get<int>("MineNumber");
    return number >= OldFirstSuperMineId && number != active;
  });
}

void MakeGemRecords(Node resources) {
  Json gems = R"([{"GemId": 0}, {"GemId": 1, "GemAmount": 0}, {"GemId": 2, "GemAmount": 0}])"_json;
  // The old Gems member is a plain number and has the same name as the new list, so it is read
  // before SetOrAdd replaces it. A balance of 250 moves to GemId 0, and a missing one gives 0.
  Node(gems)[0].Add("GemAmount", resources.Get<double>("Gems", 0));
  resources.SetOrAdd("Gems", std::move(gems));
}

// The first loop finds the highest event id, the second sets the flags. Any older event counts as
// entered; the latest does so only if an event mine is among the mines. Ids 4, 7 and 9 without an
// event mine give true, true and false.
void MarkEnteredEvents(Node data) {
  const bool entered = !Where(data["Mines"], "MineNumber", OldEventMineNumber).empty();
  int latest = 0;
  for (Node event : data.Each("Events")) latest = std::max(latest, event.Get<int>("EventID"));
  for (Node event : data.Each("Events")) event.Add("EventMineEntered", entered || event.Get<int>("EventID") != latest);
}

// Each test looks at the id passed in, so an id is translated at most once. None of the results is
// itself an id to be translated, so a second pass would change nothing.
int64_t GetCorrectOfferId(int64_t id) {
  return id == 50001 ? 50006 : id == 50002 ? 50007 : id == 50003 ? 50005 : id;
}

// The list of bought offers holds super manager offers negated.
void UpdateSuperManagerOfferIds(Node data) {
  const Node iaps = data["Iaps"];
  iaps.Set("LastSuperManagerOfferIapId", GetCorrectOfferId(iaps.Get<int>("LastSuperManagerOfferIapId")));
  // Negating before and after lets the one translation serve the negated entries: -50001 is looked
  // up as 50001 and stored as -50006. A positive 50001 turns negative for the lookup, matches
  // nothing and comes back unchanged.
  ConvertEach(iaps["BoughtOfferIds"], [](int id) { return -GetCorrectOfferId(-int64_t{id}); });
}

void RemoveDuplicateSuperManagers(Node data) {
  int offersBought = 0;
  for (const int offer : {-50004, -50005, -50006, -50007}) {
    int occurrences = 0;
    // The counter rises only on a match, so the first occurrence stays and later ones go. Step 100
    // can create such pairs, since -50001 turns into -50006 beside an existing -50006. From
    // [-50006, 3, -50006, -50005] remains [-50006, 3, -50005], and two offers are counted.
    data["Iaps"]["BoughtOfferIds"].RemoveFromArray([&](Node id) { return id.As<int>() == offer && ++occurrences > 1; });
    if (occurrences > 0) ++offersBought;
  }
  data["SuperManagers"].Set("AmountOfSuperManagersBoughWithOffers", offersBought);
}

int64_t GetPackageIapId(int consumableId) {
  constexpr std::array PackageIds{15, 16, 17, 19, 14, 18};
  // The range test guards the array index. Id 2000 gives 15 and 2004 gives 14; an id outside 2000
  // to 2005 becomes 0, so the converted list keeps its length.
  return consumableId >= 2000 && consumableId <= 2005 ? PackageIds[consumableId - 2000] : 0;
}

// The event mine gives its number up to the first mine of the new continent.
void AddDawnContinent(Node data) {
  // Mines and assignments both refer to the mine by number, so both have to change or the super
  // managers would end up in the new mine. Step 115 later looks for the number 1000.
  for (Node list : {data["Mines"], data["SuperManagers"]["Assignments"]}) {
    for (Node record : Where(list, "MineNumber", OldEventMineNumber)) record.Set("MineNumber", 1000);
  }
  data["Resources"]["MineCashSavegames"].PushBack(MineCash(3));
  // A list of 15 grows to 20, the length that step 123 tests for.
  PrestigeLevelsShown(data).SetElementCount(PrestigeLevelsShown(data).Count() + 5);
  // The exact length test keeps a list that already has a fourth entry from getting one more.
  if (const Node netWorths = data["Statistics"]["NetWorths"]; netWorths.Count() == 3) netWorths.PushBack(0);
}

}  // namespace

std::span<const Step> Steps85To110() {
  // clang-format off
  static constexpr Step Steps[] = {
    {85, [](Node data) {
      ResetEventMineWithSuperManagers(data);
      data.Add("PlayerData", R"({"AssociatedBackendIds": []})"_json);
      data["SuperFeatureSavegame"].Add("HasAssignedFirstSuperManager", HasAssignedFirstSuperManager(data));
      data["CollectibleRewardsSavegame"].Add("AwardedWithALegendaryLastRoll", false);
    }},
    {86, ResetEventMineWithSuperManagers},
    {87, [](Node data) {
      for (Node mine : data.Each("Mines")) mine.Add("NotificationDismissedForMineShaftNumber", 0);
      Expeditions(data)["ActiveExpedition"].RemoveIfPresent("SecondsRemainingToJoin");
      Expeditions(data)["ActiveExpedition"].RemoveIfPresent("SecondsRemainingToBoost");
      data["Iaps"].Add("LastSuperManagerOfferIapId", 0);
      data["Iaps"].Add("LastSuperManagerOfferStarted", Timestamp());
      data["SuperManagers"].Add("AmountOfSuperManagersBoughWithOffers", 0);
    }},
    {88, [](Node data) {
      for (Node event : data.Each("Events")) {
        AddAll(event, {"ParticipationTimestamp", "CompletionTimestamp"}, Timestamp());
        event.Add("ProgressTimestampState", 0);
      }
      // With this value step 94 does not step back to the mine before.
      data["SuperMineSystemStateSavegame"].Add("WasLastUnlockedMineBought", true);
    }},
    {89, [](Node data) {
      for (Node event : data.Each("Events")) {
        // Turns a count into the index of the last tier, so 5 becomes 4. A count of 0 becomes -1,
        // which lies below the first tier.
        event.Add("HighestUnlockedRewardTier", int64_t{event.Get<int>("UnlockedRewards")} - 1);
      }
    }},
    {90, [](Node data) {
      data["PlayWithFriends"].Add("FacebookTermsConditionsAccepted", false);
      data["GeneralTutorialSavegame"].Add("SkillTutorialProgress", GetSkillTutorialProgress(data));
    }},
    {91, [](Node data) {
      data["GeneralTutorialSavegame"].Add("PlayWithFriendsTutorialCompleted", false);
      data["Iaps"].Add("BoughtPackagesIds", Json::Array());
    }},
    {92, [](Node data) {
      data.Add("Session", R"({"SessionStartTimestampTicks": 0, "SessionEndTimestampTicks": 0, "OverallPlayTimeTicks": 0,
                              "SessionTimeCountedTicks": 0, "LastSessionTimeTicks": 0})"_json);
      for (Node mine : data.Each("Mines")) {
        mine["IdleSavegame"].Add("HighestIdleCash", mine["IdleSavegame"].Get<double>("IdleDollarWithouBuffsPerSec"));
        for (const char* area : {"Ground", "Elevator", "Corridor"}) UpdateFemaleManagerIds(mine["ManagerPool"][area]);
      }
    }},
    {93, [](Node data) {
      data.Add("BadgeOrder", Json::Array());
      // Both new lists start empty; the single offer id removed below is not carried over into
      // them.
      AddAll(data["Iaps"], {"ShortTermTempOfferIds", "CurrentLimitedOfferIds"}, Json::Array());
      data["Iaps"].Remove("CurrentLimitedOfferId");
    }},
    {94, [](Node data) {
      data["Iaps"].Add("ScheduledOfferImpressions", Json::Array());
      data["Inventory"].Add("DeliveryInventory", R"({"Deliveries": []})"_json);
      RenumberSuperMines(data);
      for (const int cashId : {20001, 20002}) data["Resources"]["MineCashSavegames"].PushBack(MineCash(cashId));
      MakeGemRecords(data["Resources"]);
    }},
    {95, NoChange},
    {96, [](Node data) { data["Iaps"].Add("PurchaseBonusItemReceived", false); }},
    {97, [](Node data) {
      for (Node event : data.Each("Events")) {
        // Extra seconds of any amount other than 0 count as one purchase, since the stored total
        // does not tell how many there were.
        event.Add("NumberOfContinuesPurchased", event.Get<int64_t>("ExtraSecondsPurchased", 0) != 0 ? 1 : 0);
        event.Add("ExtraEventTimeOfferDismissed", false);
      }
    }},
    {98, MarkEnteredEvents},
    {99, [](Node data) { ChangeSuperMineId(data["SuperMineSystemStateSavegame"]["HighestUnlockClickedSuperMineId"]); }},
    {100, UpdateSuperManagerOfferIds},
    {101, [](Node data) {
      RemoveDuplicateSuperManagers(data);
      for (Node manager : data["SuperManagers"].Each("Managers")) {
        manager.Add("Level", 1);
        manager.Add("Promotion", 0);
      }
      ConvertEach(data["Iaps"]["BoughtPackagesIds"], GetPackageIapId);
    }},
    {102, [](Node data) { data["Iaps"].Add("AvailableSegmentedOffers", Json::Array()); }},
    {103, [](Node data) {
      for (Node gem : data["Resources"].Each("Gems")) {
        if (gem.Get<double>("GemAmount") < 0) gem.Set("GemAmount", 0);
      }
    }},
    {104, [](Node data) {
      data["Iaps"].Add("CurrentMainlandGemsOffer", 0);
      AddAll(data["Iaps"], {"MainlandOfferTimerStarted", "MainlandOfferShown"}, false);
      data.Add("LastMainlandGemsOfferStarted", Timestamp());
    }},
    {105, [](Node data) {
      Expeditions(data).Add("ExpeditionCap", 0);
      Expeditions(data).Add("LastExpeditionCapRefilled", Timestamp());
      data.Add("SuperManagerSales", R"({"Sales": []})"_json);
    }},
    {106, AddDawnContinent},
    {107, [](Node data) {
      for (Node list : SkillPointLists(data)) {
        // Same rule as for the net worths in step 106: a list of three gets its fourth entry and
        // other lengths are left alone.
        if (list.Count() == 3) list.PushBack(0.0);
      }
      data["Iaps"].Add("StarterPackageOfferStart", Timestamp());
      data["Iaps"].Add("StarterPackageUnlocked", false);
    }},
    {108, [](Node data) { data["Iaps"].Add("OffersAlreadyShownAtStartUp", Json::Array()); }},
    {109, [](Node data) { data["Iaps"].Add("OfferCalendars", Json::Array()); }},
    {110, NoChange},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
