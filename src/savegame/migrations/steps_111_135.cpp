/*
 * Takes a savegame through steps 111 to 135, which deal largely with events, seasons and new
 * continents. Steps 115 and 116 draw on one constant table of known events, first as a general
 * default and then event by event. Steps 123, 125 and 128 lengthen the same per-continent lists,
 * so their length tests have to be read together. Several steps need members from earlier ones:
 * step 117 makes the season list used by steps 121, 122, 124 and 135, and step 120 makes the
 * avatar record that step 123 renames.
 */
#include <algorithm>
#include <array>

#include "engine/clock/clock.h"
#include "savegame/migrations/steps.h"
#include "utility/timers/time_utility.h"

namespace lw::migration {
namespace {

// The three events that ran before the server sent their settings.
struct EventDefaults {
  // Matched with the EventMineResource of an event, not with its EventID.
  int Resource;
  // Left out of Settings() because it is text: FillMissingEventSettings reads each of those
  // settings as a number, so both callers write the key on their own.
  const char* AssetBundleKey;
  int EliteBadgeTime;
  double Difficulty;
  int RewardRotation;
  int InterstitialOfferType;

  // Returns the settings under their names in the savegame, so that callers can loop over them.
  // The three offer ids are the same for each event.
  Json Settings() const {
    return Json::Object({{"Difficulty", Difficulty},
                         {"EliteBadgeTime", EliteBadgeTime},
                         {"RewardRotation", RewardRotation},
                         {"InterstitialOfferType", InterstitialOfferType},
                         {"SmallOfferId", 20003},
                         {"BigOfferId", 20004},
                         {"HugeOfferId", 20008}});
  }
};

// The first entry is also the general default in FillMissingEventSettings, so changing the order
// changes what unknown events receive.
constexpr std::array<EventDefaults, 3> KnownEvents{{
    {50, "em2019music", 172800, 1.462054313, 1, 1},
    {51, "em2019arabiannights", 201600, 1.628644358, 2, 1},
    {52, "em2019deepsea", 144000, 1.286875801, 3, 2},
}};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for an
// event that the table does not know. Both callers test for null.
const EventDefaults* DefaultsOf(Node event) {
  const auto found = std::ranges::find(KnownEvents, event.Get<int>("EventMineResource"), &EventDefaults::Resource);
  return found == KnownEvents.end() ? nullptr : &*found;
}

void FillMissingEventSettings(Node data) {
  // Gaps are filled from the first entry whatever the event is, and step 116 then puts the right
  // values on known ones. An event with resource 52 and no Difficulty gets 1.462054313 here and
  // 1.286875801 there.
  const Json settings = KnownEvents[0].Settings();
  for (Node event : data.Each("Events")) {
    for (const auto& [name, value] : settings.Members()) {
      // A missing setting reads as 0, so missing, zero and negative ones are all replaced, while a
      // RewardRotation of 2 stays.
      if (event.Get<int>(name, 0) < 1) event.SetOrAdd(name, value);
    }
    const EventDefaults* defaults = DefaultsOf(event);
    event.Add("AssetBundleKey", defaults ? defaults->AssetBundleKey : "");
  }
}

void LeaveEventMine(Node data) {
  bool wasSelected = false;
  // 1000 is the number that step 106 gave to the event mine.
  for (Node mine : Where(data["Mines"], "MineNumber", 1000)) {
    wasSelected |= mine.Get<bool>("Selected");
    mine.Set("Selected", false);
  }
  // If another mine was selected, that choice stands; going on would leave two mines selected.
  if (!wasSelected) return;
  for (Node mine : Where(data["Mines"], "MineNumber", 1)) mine.Set("Selected", true);
}

void SetKnownEventSettings(Node data) {
  for (Node event : data.Each("Events")) {
    const EventDefaults* defaults = DefaultsOf(event);
    // Unknown events keep what step 115 filled in.
    if (!defaults) continue;
    event.Add("AssetBundleKey", defaults->AssetBundleKey);
    const Json settings = defaults->Settings();
    for (const auto& [name, value] : settings.Members()) event.SetOrAdd(name, value);
  }
}

// Two events of the first season paid no experience while they ran.
void GrantMissedSeasonExperience(Node data) {
  // Indexed by the highest unlocked tier, so each entry is the whole amount for reaching that tier
  // and not an addition to the one before. Tier 3 pays 70. With 900 points already earned, tier 11
  // makes 1210, which is cut to 1160.
  constexpr std::array ExperienceOfTier{0, 10, 20, 70, 80, 90, 100, 150, 160, 170, 230, 310};
  constexpr int64_t MostExperience = 1160;
  const std::vector<Node> seasons = Where(data["EventSeasons"], "SeasonId", 1);
  // Without a record of season 1 there is nothing to credit.
  if (seasons.empty()) return;
  int64_t experience = seasons.front().Get<int>("ExperiencePoints");
  for (const int resource : {59, 60}) {
    for (Node event : Where(data["Events"], "EventMineResource", resource)) {
      const int tier = event.Get<int>("HighestUnlockedRewardTier");
      // Step 89 stores -1 for an event without unlocked rewards. The range test turns that into no
      // payment and keeps the index inside the table.
      if (tier >= 0 && tier < std::ssize(ExperienceOfTier)) experience += ExperienceOfTier[tier];
    }
  }
  seasons.front().Set("ExperiencePoints", std::min(experience, MostExperience));
}

// Appends a record only if the id is not there yet, which lets steps 129 and 132 both ask for
// 30000 without making two of them.
void EnsureMineCash(Node data, int cashId) {
  const Node records = data["Resources"]["MineCashSavegames"];
  if (Where(records, "CashId", cashId).empty()) records.PushBack(MineCash(cashId));
}

void TurnAvatarsIntoCosmetics(Node data) {
  const Node record = data["AvatarSavegame"];
  AddAll(record, {"DecorationFeatureUnlocked", "DecorationTutorialFinished"}, false);
  record.Add("ActiveDecoration", 0);
  record.Add("UnlockedDecorations", Json::Array());
  // The loop below renames the member by overwriting its name, which does not look for a clash.
  // Without this test the object could end up with two members called Cosmetics.
  if (data.Exists("Cosmetics")) throw ArgumentError("The member \"Cosmetics\" exists already");
  for (auto& [name, value] : data.Value().Members()) {
    if (name == "AvatarSavegame") name = "Cosmetics";
  }
}

void AddDuskContinent(Node data) {
  EnsureMineCash(data, 4);
  // The exact lengths mark lists that have not grown for this continent yet. Step 125 catches
  // prestige lists that are still shorter than 25.
  if (PrestigeLevelsShown(data).Count() == 20) PrestigeLevelsShown(data).SetElementCount(25);
  if (const Node netWorths = data["Statistics"]["NetWorths"]; netWorths.Count() == 4) netWorths.PushBack(0);
  for (Node list : SkillPointLists(data)) {
    if (list.Count() == 4) list.PushBack(0.0);
  }
}

void MakeExpeditionCapDaily(Node data) {
  const Node state = Expeditions(data);
  // Without a stored refill time the current local date takes its place, so the reset below falls
  // on the next day.
  const DateTime refilled = state.Exists("LastExpeditionCapRefilled") ? TimeOf(state["LastExpeditionCapRefilled"])
                                                                      : TimeUtility::LocalDateNow();
  // The old count carries over as the number started today. It has to be read before the old
  // members are removed at the end; a missing count gives 0.
  state.SetOrAdd("ExpeditionsStartedToday", state.Get<int>("ExpeditionCap", 0));
  state.SetOrAdd("MaxExpeditionsPerDay", 5);
  state.SetOrAdd("ExpeditionCapResetTime", Timestamp(refilled.AddDays(1)));
  state.RemoveIfPresent("ExpeditionCap");
  state.RemoveIfPresent("LastExpeditionCapRefilled");
}

void AddImpossibleIsland(Node data) {
  Json island =
      R"({"IsUnlocked": false, "ImpossibleMines": [], "HasActiveImpossibleMine": false, "ActiveMine": null})"_json;
  // Makes ten mines, with the ids 3001 to 3010. The list is complete before the island is moved
  // into the savegame, since the local object must not be used after that.
  for (int id = 3001; id <= 3010; ++id) {
    island.At("ImpossibleMines")
        .Append(Json::Object({{"MineId", id}, {"MedalsEarned", 0}, {"State", 0}, {"BestTime", -1}}));
  }
  EnsureMineCash(data, 30000);
  data.Add("ImpossibleIsland", std::move(island));
}

}  // namespace

std::span<const Step> Steps111To135() {
  // clang-format off
  static constexpr Step Steps[] = {
    {111, [](Node data) {
      data["Iaps"].Add("TargetChestRotationSavegame", R"({"LastTimeTargetChestUpdatedLocal": {"___Serialized": 0},
                                                          "LatestTargetChestId": 0, "AmountBoughtSinceLastUpdate": 0})"_json);
    }},
    {112, [](Node data) { data["CollectibleRewardsSavegame"].RemoveIfPresent("AwardedWithALegendaryLastRoll"); }},
    {113, [](Node data) {
      // Step 85 normally adds this flag. One that exists is kept, because working it out again
      // could overwrite what the player did since.
      if (data["SuperFeatureSavegame"].Exists("HasAssignedFirstSuperManager")) return;
      data["SuperFeatureSavegame"].Add("HasAssignedFirstSuperManager", HasAssignedFirstSuperManager(data));
    }},
    {114, [](Node data) { data.Add("UnlockedManagerFilters", Json::Array()); }},
    {115, [](Node data) {
      FillMissingEventSettings(data);
      LeaveEventMine(data);
    }},
    {116, SetKnownEventSettings},
    {117, [](Node data) { data.Add("EventSeasons", Json::Array()); }},
    {118, [](Node data) {
      data["GeneralTutorialSavegame"].Add("SeasonRewardCollectedAtLeastOnce", false);
      AddAll(data["Iaps"], {"DismissedOfferIds", "VisualizedOffers"}, Json::Array());
      for (Node event : data.Each("Events")) event.Add("OffersVisualized", false);
      AddAll(data["PlayerData"], {"AdditionalData", "AbTestName"}, "");
      AddAll(data["PlayerData"], {"AbTestGroup", "AbTestType"}, 0);
      data["PlayerData"].Add("EndTime", Timestamp());
      for (Node manager : data["SuperManagers"].Each("Managers")) manager.Add("Hired", Timestamp());
    }},
    {119, NoChange},
    {120, [](Node data) {
      data.Add("AvatarSavegame", R"({"UnDismissedAvatarNotifications": []})"_json);
      data["Iaps"].Add("DailyDeals", Json::Array());
      data["Iaps"].Add("LastTimeDailyDealsRefreshed", Timestamp());
      data["Inventory"]["ConsumableInventory"]["Consumables"].PushBack(R"({"Id": 1002, "Amount": 1})"_json);
    }},
    {121, [](Node data) {
      data["UpdateInfo"].Set("ShouldShowUpdateInfo", true);
      GrantMissedSeasonExperience(data);
    }},
    {122, [](Node data) {
      for (Node season : data.Each("EventSeasons")) season.Add("ShowedInterstitial", false);
      data["Iaps"].Add("MysteryRewardSavegameList", Json::Array());
      data["SuperFeatureSavegame"].Add("CollectedRewardTiers", Json::Array());
    }},
    {123, [](Node data) {
      data["Inventory"]["ConsumableInventory"].Add("ConsumableNotifications", Json::Array());
      TurnAvatarsIntoCosmetics(data);
      AddDuskContinent(data);
    }},
    {124, [](Node data) {
      MakeExpeditionCapDaily(data);
      // The group changes from a number to text under the same name, so the old member is taken
      // out before the new one is added. 10 becomes A, 20 becomes B and any other number becomes
      // an empty string.
      const int group = data["PlayerData"].Take("AbTestGroup").AsInt();
      data["PlayerData"].Add("AbTestGroup", group == 10 ? "A" : group == 20 ? "B" : "");
      Json seasonIds = Json::Array();
      // Each season known at this point enters the list as uncollected, so seasons 1 and 2 give
      // [1, 2].
      for (Node season : data.Each("EventSeasons")) seasonIds.Append(season.Get<int>("SeasonId"));
      data.Add("EventSeasonSystemState", Json::Object({{"UncollectedEventSeasons", seasonIds}}));
    }},
    {125, [](Node data) {
      if (PrestigeLevelsShown(data).Count() < 25) PrestigeLevelsShown(data).SetElementCount(25);
    }},
    {126, [](Node data) {
      data.Add("Events", Json::Array());
      for (Node event : data.Each("Events")) {
        // A missing or negative offer id becomes 0; a positive one stays.
        event.SetOrAdd("DecorationOfferId", std::max(0, event.Get<int>("DecorationOfferId", 0)));
      }
      data.Add("SkillBranchesUnlocked", Json::Array());
    }},
    {127, [](Node data) {
      data["Resources"].Add("Keys",
          R"([{"KeyType": 1, "KeyAmount": 0}, {"KeyType": 2, "KeyAmount": 0}, {"KeyType": 3, "KeyAmount": 0}])"_json);
      data.Add("KeyForge", R"({"HasRunningProcess": false, "RunningProcess": null})"_json);
      data["SuperManagers"].RemoveIfPresent("AmountOfSuperManagersBoughWithOffers");
    }},
    {128, [](Node data) {
      EnsureMineCash(data, 5);
      // Unlike step 123 this does not look at the present length: prestige levels end up with 30
      // entries, and net worths and skill points with 6, however many there were.
      PrestigeLevelsShown(data).SetElementCount(30);
      data["Statistics"]["NetWorths"].SetElementCount(6);
      for (Node list : SkillPointLists(data)) list.SetElementCount(6);
    }},
    {129, AddImpossibleIsland},
    {130, [](Node data) {
      data["ImpossibleIsland"].SetOrAdd("ImpossibleGates",
          R"([{"GateId": 1, "State": 0}, {"GateId": 2, "State": 0}, {"GateId": 3, "State": 0}])"_json);
    }},
    {131, NoChange},
    {132, [](Node data) { EnsureMineCash(data, 30000); }},
    {133, [](Node data) { data["GeneralTutorialSavegame"].Add("KeyForgeTutorialProgress", 0); }},
    {134, [](Node data) { data["Iaps"].Add("TriggerOffers", Json::Array()); }},
    {135, [](Node data) {
      // Starts level with the points already earned, including those from step 121, so that old
      // experience does not show up as a new gain.
      for (Node season : data.Each("EventSeasons")) season.Add("SeenExperiencePoints", season.Get<int>("ExperiencePoints"));
    }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
