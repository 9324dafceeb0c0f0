/*
 * Brings a savegame through steps 136 to 163, where many new flags are worked out from what the
 * player has already done. Progress is judged by the first mine alone: its prestige count, shafts
 * and managers feed the tutorial and first-time flags of steps 149 and 151 to 154. Steps 142 and
 * 143 work together on how super managers were obtained, using the list of bought offers. Step 158
 * reaches beyond the tree and moves values out of the preferences store into the record made by
 * step 155, so a second run would find those values gone.
 */
#include <algorithm>
#include <array>

#include "engine/clock/clock.h"
#include "engine/platform/preferences_store.h"
#include "savegame/migrations/steps.h"

namespace lw::migration {
namespace {

// The event mine with 1000 and the super mines from 10001 on lie above this limit, so one
// comparison leaves them out.
constexpr int LastNormalMine = 30;

int GetCollectDrawerTutorialProgress(Node data) {
  // Starts empty instead of at 0, so that a savegame without a normal mine can be told apart and
  // rejected below.
  std::optional<int> highest;
  for (Node mine : data.Each("Mines")) {
    const int number = mine.Get<int>("MineNumber");
    if (number <= LastNormalMine) highest = std::max(highest.value_or(number), number);
  }
  if (!highest) throw InvalidOperationError("The savegame has no normal mine");
  // The limits are tested from the top, so the first match is the highest one reached. Mines 3, 12
  // and 1000 give 12 as the highest normal mine and so a progress of 20.
  return *highest >= 20 ? 10000 : *highest >= 15 ? 1000 : *highest >= 10 ? 20 : *highest >= 5 ? 10 : 0;
}

// Super manager offers are stored negated.
bool HasBoughtOffer(Node data, int offerId) {
  // Accepts either sign, so callers pass the plain id: 50007 is found as -50007, and an offer
  // stored without negation is found as well.
  return std::ranges::any_of(data["Iaps"].Each("BoughtOfferIds"),
                             [offerId](Node id) { return id.As<int>() == offerId || id.As<int>() == -offerId; });
}

void MarkSuperManagersUnlockedWithGems(Node data) {
  constexpr std::pair<int, int> ManagerOfOffer[] = {{50004, 10008}, {50005, 10002}, {50006, 10006},  {50007, 10003},
                                                    {50009, 10010}, {50010, 10005}, {3000003, 10011}};
  // Starts with the managers that count as not bought with gems in any case; each bought offer
  // adds the one it contained. With offer 50004 bought, manager 10008 is marked false, otherwise
  // true. Manager 10003 is in the starting list, so its offer makes no difference here.
  std::vector<int> withoutGems{10013, 10015, 10017, 10003, 10016};
  for (const auto& [offer, manager] : ManagerOfOffer) {
    if (HasBoughtOffer(data, offer)) withoutGems.push_back(manager);
  }
  for (Node manager : data["SuperManagers"].Each("Managers")) {
    // Tests for a count of zero, so an id that got into the list twice does no harm.
    manager.Add("UnlockedWithGems", std::ranges::count(withoutGems, manager.Get<int>("Id")) == 0);
  }
}

// Lets the offer alone decide the flag of one manager and overwrites what step 142 stored. Manager
// 10003, false after that step, becomes true here unless offer 50007 was bought. A manager the
// player does not have is passed over.
void CorrectUnlockedWithGems(Node data, int managerId, int offerId) {
  const std::vector<Node> managers = Where(data["SuperManagers"]["Managers"], "Id", managerId);
  if (!managers.empty()) managers.front().Set("UnlockedWithGems", !HasBoughtOffer(data, offerId));
}

// Takes the latest among the two chest timestamps and the one in each mine region. Where none of
// these exist, the result is a default DateTime.
DateTime LatestVideoTime(Node data) {
  DateTime latest;
  if (data.Exists("CollectibleRewardsSavegame")) {
    const Node rewards = data["CollectibleRewardsSavegame"];
    // The second timestamp comes from step 137, so this has to run after it.
    latest = std::max(TimeOf(rewards["LastVideoWatchedTimestamp"]),
                      TimeOf(rewards["LastVideoWatchedForNormalChestTimestamp"]));
  }
  for (Node mine : data.EachIfAny("/Mines"))
    latest = std::max(latest, TimeOf(mine["MineRegion"]["LastVideoWatchedTimestamp"]));
  return latest;
}

// How far the player has come in the first mine. One that was never prestiged may have no count at all.
Node FirstMine(Node data) {
  // The helpers below all look at mine 1, so progress in later mines does not count on its own.
  return FirstWhere(data["Mines"], "MineNumber", 1);
}
bool HasPrestige(Node mine) {
  return mine.Get<int>("PrestigeCount", 0) > 0;
}
size_t ShaftCount(Node mine) {
  // A mine without a tier record or without corridors counts as having no shaft.
  return mine.EachIfAny("/Tier/Corridors").size();
}
bool HasProgress(Node data) {
  // Either sign is enough: a prestige counts even when the mine has no shafts at the moment.
  return HasPrestige(FirstMine(data)) || ShaftCount(FirstMine(data)) > 0;
}

bool KnowsHowToHire(Node data) {
  const Node mine = FirstMine(data);
  int managers = 0;
  for (const char* name : {"Corridor", "Elevator", "Ground"}) {
    const Node area = mine["ManagerPool"][name];
    // Sold managers count too, since they must have been hired once. The three areas and their
    // lists come from step 81.
    managers += area["Managers"].Count() + area["SoldManagers"].Count();
  }
  // Four shafts are enough without any manager, three are not. A prestige or a single manager,
  // even a sold one, also decides it.
  return ShaftCount(mine) > 3 || HasPrestige(mine) || managers > 0;
}

void AddFirstTimeUserExperience(Node data) {
  // One answer fills all the flags below: a player with progress is treated as having done each of
  // these things, and a new player as having done none.
  const bool progress = HasProgress(data);
  data.SetOrAdd("FirstTimeUserExperienceSavegame", Json::Object());
  AddAll(data["FirstTimeUserExperienceSavegame"],
         {"ShopPanelOpened", "InventoryPanelOpened", "ExpeditionSelectionPanelOpened", "MapPanelOpened",
          "DecorationsPanelOpened", "PrestigePanelOpened", "AdBoostPanelOpened", "FirstCorridorManagerBought",
          "FirstElevatorManagerBought", "FirstWarehouseManagerBought", "GiveFeedbackClickedYes",
          "GiveFeedbackClickedNo", "SocialHubReferralOpened", "FirstFriendInvitedPwf", "FirstFriendInviteReferral"},
         progress);
  SetOrAddAll(data["Notifiers"]["RateUs"], {"ClickedYes", "ClickedNo"}, progress);
}

// Takes the attributes that have a preference out of the preferences.
Json TakeCustomAttributes(std::initializer_list<std::pair<int, const char*>> attributes,
                          Json (*read)(const std::string& preference)) {
  Json records = Json::Array();
  for (const auto& [key, name] : attributes) {
    // The numeric key goes into the savegame, while the name serves just to find the preference,
    // such as SentCrmKey_SkillTreeUnlocked.
    const std::string preference = std::string("SentCrmKey_") + name;
    // An attribute without a preference gets no record at all, which keeps it distinct from one
    // that was sent as 0 or false.
    if (!PreferencesStore::Get().HasKey(preference)) continue;
    records.Append(Json::Object({{"Key", key}, {"Value", read(preference)}}));
    // The value has to be read before its preference is deleted, as the record is then the one
    // place that holds it.
    PreferencesStore::Get().DeleteKey(preference);
  }
  return records;
}

void MoveCustomAttributesOutOfPreferences(Node data) {
  const Node record = data["RemoteCustomAttributeSavegame"];
  // The lists are split by value type, but the keys 0 to 9 are shared among them and each is used
  // once. A new attribute needs a key that is free in all the lists.
  record.SetOrAdd("BoolCustomAttributes", TakeCustomAttributes({{5, "SkillTreeUnlocked"},
                                                                {6, "CollectiblesUnlocked"},
                                                                {8, "EventMinesUnlocked"},
                                                                {4, "UnlockedImpossibleIsland"},
                                                                {9, "PushNotificationSubscribed"}},
                                                               [](const std::string& key) {
                                                                 // The preference holds this flag as an integer;
                                                                 // anything above 0 counts as true.
                                                                 return Json(PreferencesStore::Get().GetInt(key) > 0);
                                                               }));
  record.SetOrAdd("IntCustomAttributes", TakeCustomAttributes({{0, "EliteBadgesCollected"},
                                                               {1, "GoldBadgesCollected"},
                                                               {2, "HighestUnlockedMainlandMine"},
                                                               {3, "HighestUnlockedMine"}},
                                                              [](const std::string& key) {
                                                                return Json(PreferencesStore::Get().GetInt(key));
                                                              }));
  record.SetOrAdd("FloatCustomAttributes", TakeCustomAttributes({{7, "SuperCashBalance"}}, [](const std::string& key) {
                    return Json(PreferencesStore::Get().GetFloat(key));
                  }));
  record.SetOrAdd("StringCustomAttributes", Json::Array());
  // One save at the end covers the deletions made by all three calls above.
  PreferencesStore::Get().Save();
}

Json GetMineProgression(Node mine) {
  std::vector<Node> corridors = mine.EachIfAny("/Tier/Corridors");
  // The levels are stored without their tiers, so the position in the list has to tell which shaft
  // is meant. Tiers 2, 1 and 3 with levels 10, 40 and 5 give [40, 10, 5]. The sort works on a
  // vector of nodes, so the order in the savegame itself stays.
  std::ranges::stable_sort(corridors, {}, [](Node corridor) { return corridor.Get<int>("Tier"); });
  Json levels = Json::Array();
  for (Node corridor : corridors) levels.Append(corridor.Get<int>("Level"));
  return Json::Object({{"MineId", mine.Get<int>("MineNumber")},
                       {"ElevatorLevel", mine["Elevator"].Get<int>("Level")},
                       {"WarehouseLevel", mine["Ground"].Get<int>("Level")},
                       {"CorridorLevels", levels}});
}

void AddProgressionRecords(Node data) {
  Json records = Json::Array();
  for (Node mine : data.Each("Mines")) {
    const int number = mine.Get<int>("MineNumber");
    // Mines outside 1 to 30, such as the event mine or a super mine, get no progression record.
    if (number >= 1 && number <= LastNormalMine) records.Append(GetMineProgression(mine));
  }
  data.SetOrAdd("ProgressionSavegames", std::move(records));
}

}  // namespace

std::span<const Step> Steps136To163() {
  // clang-format off
  static constexpr Step Steps[] = {
    {136, [](Node data) { data["Iaps"].Add("ImpossibleMinesOffersBought", Json::Array()); }},
    {137, [](Node data) { data["CollectibleRewardsSavegame"].Add("LastVideoWatchedForNormalChestTimestamp", Timestamp()); }},
    {138, [](Node data) { data.SetOrAdd("LuckyDrawSavegames", Json::Array()); }},
    {139, [](Node data) {
      data["GeneralTutorialSavegame"].Add("CollectDrawerTutorialProgress", GetCollectDrawerTutorialProgress(data));
      for (Node season : data.Each("EventSeasons")) season.Add("ShowedSeasonAnnouncementInterstitial", false);
    }},
    {140, [](Node data) {
      data["Iaps"].RemoveIfPresent("MainlandOfferTimerStarted");
      // Step 104 put this timestamp at the root and not under Iaps. Removing it from both places
      // covers either position, and an absent member is no error.
      data["Iaps"].RemoveIfPresent("LastMainlandGemsOfferStarted");
      data.RemoveIfPresent("LastMainlandGemsOfferStarted");
      // Gates 1 to 3 come from step 130; this appends the fourth.
      data["ImpossibleIsland"]["ImpossibleGates"].PushBack(R"({"GateId": 4, "State": 0})"_json);
    }},
    {141, [](Node data) {
      for (Node reward : data["Iaps"].Each("MysteryRewardSavegameList")) reward.Add("UsedTicketCount", 0);
    }},
    {142, [](Node data) {
      MarkSuperManagersUnlockedWithGems(data);
      const int highestSuperMine = data["SuperMineSystemStateSavegame"].Get<int>("HighestUnlockedSuperMineId");
      // The first super mines were renumbered to 10001 and up, so 10103 gives false and 20001
      // gives true.
      data["SuperFeatureSavegame"].SetOrAdd("HasSeenInfoPanel", highestSuperMine > 20000);
      Expeditions(data).Add("ContinuousSoloExpeditions", 0);
      Expeditions(data).Add("ExpeditionFriendInviteIncentiveShown", false);
      data["PlayWithFriends"].Add("GameStartFriendInvitationIncentiveTime", Timestamp(Clock::UtcNow()));
      data["PlayWithFriends"].Add("GameStartFriendInvitationIncentiveShown", false);
    }},
    {143, [](Node data) {
      CorrectUnlockedWithGems(data, 10003, 50007);
      CorrectUnlockedWithGems(data, 10009, 50008);
    }},
    {144, [](Node data) {
      data["Iaps"].Add("GameStartInterstitialOfferRotation", 0);
      data["Iaps"].Add("GameStartInterstitialLastDisplay", Timestamp());
    }},
    {145, [](Node data) { data.SetOrAdd("LuckyWheelSavegames", Json::Array()); }},
    {146, NoChange},
    {147, [](Node data) {
      for (const char* list : {"LuckyDrawSavegames", "LuckyWheelSavegames"}) {
        // Both lists have to exist by now; steps 138 and 145 create them.
        for (Node window : data.Each(list)) window.SetOrAdd("NotificationShownTimeStamp", Timestamp());
      }
      data["PlayWithFriends"].Add("LastReferredFriends", 0);
      data["PlayWithFriends"].Add("ClaimedFriendReferralTiers", Json::Array());
      data["GeneralTutorialSavegame"].Add("FriendReferralRewardsTutorialCompleted", false);
      data["SuperFeatureSavegame"].SetOrAdd("ShowReengagementBubble", false);
      SetOrAddAll(data["SuperFeatureSavegame"], {"LastEngagedTimestamp", "ReengagementPanelLastShownTimestamp"},
                  Timestamp(Clock::UtcNow()));
    }},
    {148, [](Node data) {
      data["SuperFeatureSavegame"].SetOrAdd("CollectedRewardsForBlockIds", Json::Array());
      data.Add("Advertisements", Json::Object({{"LastAdViewTimestamp", Timestamp(LatestVideoTime(data))}}));
      if (!data.Exists("Session")) return;
      // The days are estimated from the total play time, counting whole days of 24 hours: 30 hours
      // of play give 1, and less than a day gives 0.
      data["Session"].SetOrAdd("UniqueDaysPlayed", TimeSpan{data["Session"].Get<int64_t>("OverallPlayTimeTicks")}.Days());
    }},
    {149, [](Node data) {
      SetOrAddAll(data["GeneralTutorialSavegame"],
                  {"IsCorridorManagerHiringTutorialComplete", "IsElevatorManagerHiringTutorialComplete",
                   "IsWarehouseManagerHiringTutorialComplete"}, KnowsHowToHire(data));
    }},
    {150, [](Node data) {
      SetOrAddAll(data["GeneralTutorialSavegame"],
                  {"HasVisitedEventAtLeastOnce", "HasVisitedExpeditionAtLeastOnce", "HasVisitedDailyRewardAtLeastOnce",
                   "HasVisitedPrestigeAtLeastOnce", "HasVisitedSkillPointsAtLeastOnce", "HasVisitedKeyForgeAtLeastOnce"},
                  false);
    }},
    {151, [](Node data) {
      AddFirstTimeUserExperience(data);
      data.SetOrAdd("FacebookConnectSavegame",
          R"({"LastPopupDismissed": {"___Serialized": 0}, "SuperCashBonusCollected": false, "PopupShownCounter": 0})"_json);
      data.SetOrAdd("OneTimeGiftSavegame", R"({"StaySafeGiftCollected": false})"_json);
    }},
    {152, [](Node data) {
      // Writes into the object that step 151 creates, as steps 153 and 154 do.
      data["FirstTimeUserExperienceSavegame"].SetOrAdd("TutorialChestOpened", HasProgress(data));
      data["Iaps"].Add("LastChanceImpressions", Json::Array());
    }},
    {153, [](Node data) {
      SetOrAddAll(data["FirstTimeUserExperienceSavegame"],
                  {"PlayerHasAnyProgress", "FirstSuperManagerUpgraded", "FirstSuperManagerPromoted",
                   "FirstDailyRewardCollected"}, HasProgress(data));
      data["Iaps"].Add("RemoteOffers", Json::Array());
    }},
    {154, [](Node data) {
      data.Add("UpdateInfo", Json::Object());
      data["UpdateInfo"].SetOrAdd("RequiresBackendMigration", true);
      data["FirstTimeUserExperienceSavegame"].SetOrAdd("FirstSkillPointsPurchased", HasProgress(data));
    }},
    {155, [](Node data) {
      data.SetOrAdd("RemoteCustomAttributeSavegame", Json::Object({{"LastSuperCashBalanceSend", Timestamp()}}));
    }},
    {156, [](Node data) { data.SetOrAdd("CrmSavegame", R"({"NotificationSavegames": []})"_json); }},
    {157, [](Node data) {
      // The record from step 156 is dropped and a new one with an empty list takes its place;
      // notifications stored under the old name are not carried over.
      data.RemoveIfPresent("CrmSavegame");
      data.SetOrAdd("PushSavegame", R"({"NotificationSavegames": []})"_json);
    }},
    {158, [](Node data) {
      data.SetOrAdd("AbTests", Json::Array());
      // Older offers get an empty name so that each record has the member.
      for (Node offer : data["Iaps"].Each("RemoteOffers")) offer.SetOrAdd("OfferName", "");
      MoveCustomAttributesOutOfPreferences(data);
      data.SetOrAdd("NoAdsSavegame", R"({"AdsDisabled": false})"_json);
    }},
    {159, [](Node data) {
      data["RemoteCustomAttributeSavegame"].Add("ArrayCustomAttributes", Json::Array());
      data["PlayerData"].SetOrAdd("FirstSessionStartedEventSent", true);
      data["NoAdsSavegame"].SetOrAdd("NumberOfAdsWatched", 0);
    }},
    {160, [](Node data) {
      for (Node offer : data["Iaps"].Each("RemoteOffers")) {
        offer.SetOrAdd("OfferType", 22);
        offer.SetOrAdd("IsFullscreen", true);
      }
    }},
    {161, [](Node data) { data["Iaps"].RemoveIfPresent("LastChanceImpressions"); }},
    {162, [](Node data) {
      if (data.Exists("PlayerData")) {
        data["PlayerData"].Add("EventSequenceNumber", -1);
        data["PlayerData"].Add("InstallTime", Timestamp());
        data["PlayerData"].Add("VersionAtInstall", "");
      }
      PreferencesStore::Get().DeleteKey("PlayFabId");
      // Raises a position of 0 or less to 1 and leaves the others alone, so 4 stays 4.
      data["DailyReward"].Set("CyclePos", std::max(1, data["DailyReward"].Get<int>("CyclePos")));
      AddProgressionRecords(data);
    }},
    {163, [](Node data) { data.RemoveIfPresent("CollectionBuildingBought"); }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
