#pragma once

#include "savegame/model/record.h"

namespace lw {

enum class ManagerArea;

// mine_records.h
struct MineProgressionSavegame;
struct MineSavegame;

// player_records.h
struct AchievementSavegame;
struct AdvertisementSavegame;
struct CosmeticSavegame;
struct ItemTicketSavegame;
struct DailyRewardSavegame;
struct InventorySavegame;
struct NoAdsSavegame;
struct OneTimeGiftSavegame;
struct PlatformPromotionSavegame;
struct PlayerDataSavegame;
struct ResourcesSavegame;
struct SessionSavegame;
struct SkillSavegame;
struct SkillTreeSavegame;
struct StatisticsSavegame;
struct UpdateInfoSavegame;

// offer_records.h
struct IapSavegame;

// event_records.h
struct EventMinesSavegame;
struct EventSavegame;
struct EventSeasonSavegame;
struct EventSeasonSystemStateSavegame;
struct LuckyDrawSavegame;
struct LuckyWheelSavegame;

// mainland_records.h
struct SuperFeatureSavegame;
struct SuperManagerPoolSavegame;
struct SuperManagerSalePoolSavegame;
struct SuperMineSystemStateSavegame;

// island_records.h
struct ImpossibleIslandSavegame;
struct KeyForgeSavegame;

// collection_records.h
struct ChestSavegame;
struct CollectibleRewardsSavegame;
struct CollectibleSavegame;

// social_records.h
struct PlayWithFriendsSavegame;

// tutorial_records.h
struct FirstTimeUserExperienceSavegame;
struct GeneralTutorialSavegame;
struct Notifiers;

// service_records.h
struct AbTestDataSavegame;
struct PendingServerCallsSavegame;
struct PushNotificationSystemSavegame;
struct RemoteCustomAttributeSavegame;

// All persistent state of the player. Features change this one tree in place, and the savers write it. Its records are
// only declared here, so that a feature includes just the header of its own; none of the pointers is ever null.
struct Savegame {
  // The format that this program writes, and the newest that it reads.
  static constexpr int CurrentVersion = 166;
  // The windows of lucky games that the server gave and that have not ended: a handful at a time, since each start
  // drops those that ended. A list far longer is damage, and each start would wrap every entry of it.
  static constexpr size_t MostLuckyGameWindows = 100;

  // Every record at its defaults, with no id and no mine; SavegameFactory makes a new game.
  Savegame();
  Savegame(const Savegame&) = delete;
  Savegame& operator=(const Savegame&) = delete;

  // These two are stored beside the rest, which the file calls "Data". The id is a GUID.
  std::string Id;
  int Version = CurrentVersion;

  RecordList<MineSavegame> Mines;
  std::shared_ptr<SuperManagerPoolSavegame> SuperManagers;
  std::shared_ptr<SuperManagerSalePoolSavegame> SuperManagerSales;
  RecordList<EventSavegame> Events;
  RecordList<EventSeasonSavegame> EventSeasons;
  std::shared_ptr<EventSeasonSystemStateSavegame> EventSeasonSystemState;
  std::shared_ptr<EventMinesSavegame> EventMines;
  std::shared_ptr<StatisticsSavegame> Statistics;
  std::shared_ptr<ResourcesSavegame> Resources;
  std::shared_ptr<AchievementSavegame> Achievements;
  std::shared_ptr<DailyRewardSavegame> DailyReward;
  std::shared_ptr<IapSavegame> Iaps;
  std::shared_ptr<UpdateInfoSavegame> UpdateInfo;
  SerializableTimestamp SavedTimestamp;
  SerializableTimestamp AppQuitTimestamp;   // the last pause or quit
  SerializableTimestamp MineQuitTimestamp;  // the last time the game scene was left
  // The latest moment that time away has been paid up to; a clock set back never moves it back.
  SerializableTimestamp AwayPaidUntilTimestamp;
  LocalTimestamp AppFirstStartedTimeStamp;
  bool IsPrestigeUnlocked = false;
  std::shared_ptr<SkillTreeSavegame> SkillTree;
  RecordList<SkillSavegame> Skills;
  RecordList<CollectibleSavegame> Collectibles;
  std::shared_ptr<lw::CollectibleRewardsSavegame> CollectibleRewardsSavegame;
  RecordList<ChestSavegame> Chests;
  std::shared_ptr<InventorySavegame> Inventory;
  std::shared_ptr<lw::GeneralTutorialSavegame> GeneralTutorialSavegame;
  std::shared_ptr<lw::Notifiers> Notifiers;
  std::shared_ptr<PlayWithFriendsSavegame> PlayWithFriends;
  int64_t LastLoadingTime = 0;  // only carried along
  std::shared_ptr<lw::PlatformPromotionSavegame> PlatformPromotionSavegame;
  std::shared_ptr<lw::SuperMineSystemStateSavegame> SuperMineSystemStateSavegame;
  std::shared_ptr<lw::SuperFeatureSavegame> SuperFeatureSavegame;
  std::shared_ptr<PlayerDataSavegame> PlayerData;
  std::shared_ptr<SessionSavegame> Session;
  std::vector<ManagerArea> UnlockedManagerFilters;
  std::shared_ptr<CosmeticSavegame> Cosmetics;
  std::shared_ptr<KeyForgeSavegame> KeyForge;
  std::shared_ptr<ImpossibleIslandSavegame> ImpossibleIsland;
  RecordList<LuckyDrawSavegame> LuckyDrawSavegames;
  RecordList<LuckyWheelSavegame> LuckyWheelSavegames;
  std::shared_ptr<AdvertisementSavegame> Advertisements;
  std::shared_ptr<lw::FirstTimeUserExperienceSavegame> FirstTimeUserExperienceSavegame;
  std::shared_ptr<lw::RemoteCustomAttributeSavegame> RemoteCustomAttributeSavegame;
  std::shared_ptr<lw::OneTimeGiftSavegame> OneTimeGiftSavegame;
  std::shared_ptr<PushNotificationSystemSavegame> PushSavegame;
  RecordList<AbTestDataSavegame> AbTests;
  std::shared_ptr<lw::NoAdsSavegame> NoAdsSavegame;
  RecordList<MineProgressionSavegame> ProgressionSavegames;
  std::shared_ptr<ItemTicketSavegame> ItemTickets;
  std::shared_ptr<PendingServerCallsSavegame> PendingServerCalls;

  LW_FIELDS(Mines, SuperManagers, SuperManagerSales, Events, EventSeasons, EventSeasonSystemState, EventMines,
            Statistics, Resources, Achievements, DailyReward, Iaps, UpdateInfo, SavedTimestamp, AppQuitTimestamp,
            MineQuitTimestamp, AwayPaidUntilTimestamp, AppFirstStartedTimeStamp, IsPrestigeUnlocked, SkillTree, Skills,
            Collectibles, CollectibleRewardsSavegame, Chests, Inventory, GeneralTutorialSavegame, Notifiers,
            PlayWithFriends, LastLoadingTime, PlatformPromotionSavegame, SuperMineSystemStateSavegame,
            SuperFeatureSavegame, PlayerData, Session, UnlockedManagerFilters, Cosmetics, KeyForge, ImpossibleIsland,
            LuckyDrawSavegames, LuckyWheelSavegames, Advertisements, FirstTimeUserExperienceSavegame,
            RemoteCustomAttributeSavegame, OneTimeGiftSavegame, PushSavegame, AbTests, NoAdsSavegame,
            ProgressionSavegames, ItemTickets, PendingServerCalls)
  // The mines' table holds 87, the skill tree and the cards under a hundred; events come weekly and seasons monthly, so
  // the oldest of them that a long list drops are years old. Together with the bounds of every record below, these keep
  // the longest savegame under the length that a start reads.
  static constexpr FieldBound ListBounds[] = {{"Mines", 90},
                                              {"Events", 200},
                                              {"EventSeasons", 120},
                                              {"Skills", 1'000},
                                              {"Collectibles", 1'000},
                                              {"Chests", 100},
                                              {"UnlockedManagerFilters", 16},
                                              {"LuckyDrawSavegames", MostLuckyGameWindows},
                                              {"LuckyWheelSavegames", MostLuckyGameWindows},
                                              {"AbTests", 100},
                                              {"ProgressionSavegames", 90}};
};

}  // namespace lw
