#pragma once

#include "domain/cash_type.h"
#include "domain/gem_type.h"
#include "domain/island_types.h"
#include "domain/service_types.h"
#include "savegame/model/record.h"

namespace lw {

struct MineCashSavegame {
  CashType CashId = CashType::Regular;
  double Cash = 0;
  LW_FIELDS(CashId, Cash)
  static constexpr const char* EntryId = "CashId";
};

struct GemSavegame {
  int GemId = 0;  // a GemType
  double GemAmount = 0;
  LW_FIELDS(GemId, GemAmount)
  static constexpr const char* EntryId = "GemId";
  using EntryIdValues = GemType;
};

struct KeySavegame {
  KeyResourceType KeyType = KeyResourceType::Bronze;
  int64_t KeyAmount = 0;
  LW_FIELDS(KeyType, KeyAmount)
  static constexpr const char* EntryId = "KeyType";
};

// Every balance. The skill point lists have one entry per continent.
struct ResourcesSavegame {
  // The balances of a new player: a record for every gem, key and mine currency.
  ResourcesSavegame();

  double SuperCash = 0;
  RecordList<GemSavegame> Gems;
  RecordList<KeySavegame> Keys;
  RecordList<MineCashSavegame> MineCashSavegames;
  std::vector<int64_t> WorldSkillpoints{0, 0, 0, 0, 0, 0};
  std::vector<int64_t> PurchasedSkillPointsCount{0, 0, 0, 0, 0, 0};
  std::vector<int64_t> DailyRewardSkillPointsCount{0, 0, 0, 0, 0, 0};
  LW_FIELDS(SuperCash, Gems, Keys, MineCashSavegames, WorldSkillpoints, PurchasedSkillPointsCount,
            DailyRewardSkillPointsCount)
  static constexpr FieldBound ListBounds[] = {{"Gems", 64},
                                              {"Keys", 64},
                                              {"MineCashSavegames", 64},
                                              {"WorldSkillpoints", 16},
                                              {"PurchasedSkillPointsCount", 16},
                                              {"DailyRewardSkillPointsCount", 16}};
  // Lists whose entries stand for their place (a continent's), which a damaged entry must not move.
  static constexpr const char* PositionalLists =
      "WorldSkillpoints, PurchasedSkillPointsCount, DailyRewardSkillPointsCount";
};

struct StatisticsSavegame {
  std::vector<double> NetWorths{10, 0, 0, 0, 0, 0};  // regular, ice, fire, dawn, dusk, ancient
  int LastPurchasedEventSeasonPass = 0;
  LW_FIELDS(NetWorths, LastPurchasedEventSeasonPass)
  static constexpr FieldBound ListBounds[] = {{"NetWorths", 16}};
  static constexpr const char* PositionalLists = "NetWorths";
};

// The achievement steps that the platform has been told of.
struct AchievementSavegame {
  int ElevatorUnlockedAchievementStep = 0;
  int WarehouseUnlockedAchievementStep = 0;
  int MineUnlockAchievementStep = 0;
  int BarrierUnlockAchievementStep = 0;
  int TierUnlockAchievementStep = 0;
  LW_FIELDS(ElevatorUnlockedAchievementStep, WarehouseUnlockedAchievementStep, MineUnlockAchievementStep,
            BarrierUnlockAchievementStep, TierUnlockAchievementStep)
};

struct DailyRewardSavegame {
  LocalTimestamp LastRewardReceivedTimeStamp;
  int CyclePos = 1;
  LW_FIELDS(LastRewardReceivedTimeStamp, CyclePos)
};

struct UpdateInfoSavegame {
  bool ShouldShowUpdateInfo = false;
  bool RequiresBackendMigration = false;
  LW_FIELDS(ShouldShowUpdateInfo, RequiresBackendMigration)
};

struct SkillSavegame {
  int SkillId = 0;
  int Level = 0;
  LW_FIELDS(SkillId, Level)
  static constexpr const char* EntryId = "SkillId";
};

// The skill building and the trees that the tree panel has revealed (SkillType values, in the order revealed).
struct SkillTreeSavegame {
  bool SkillBuildingBought = false;
  std::vector<int> SkillBranchesUnlocked;
  LW_FIELDS(SkillBuildingBought, SkillBranchesUnlocked)
  static constexpr FieldBound ListBounds[] = {{"SkillBranchesUnlocked", 64}};
};

struct ConsumableSavegame {
  int Id = 0;
  int Amount = 0;
  LW_FIELDS(Id, Amount)
  static constexpr const char* EntryId = "Id";
};

struct ConsumableInventorySavegame {
  RecordList<ConsumableSavegame> Consumables;
  std::vector<int> ConsumableNotifications;  // items whose "new" marker has not been seen
  LW_FIELDS(Consumables, ConsumableNotifications)
  static constexpr FieldBound ListBounds[] = {{"Consumables", 1'000}, {"ConsumableNotifications", 1'000}};
};

struct DeliverySavegame {
  int Id = 0;
  SerializableTimestamp LastCollected;
  SerializableTimestamp StartTime;
  LW_FIELDS(Id, Keyed("_lastCollected", LastCollected), Keyed("_startTime", StartTime))
};

struct DeliveryInventorySavegame {
  RecordList<DeliverySavegame> Deliveries;
  LW_FIELDS(Deliveries)
  static constexpr FieldBound ListBounds[] = {{"Deliveries", 1'000}};
};

struct InventorySavegame {
  ConsumableInventorySavegame ConsumableInventory;
  DeliveryInventorySavegame DeliveryInventory;
  LW_FIELDS(ConsumableInventory, DeliveryInventory)
};

struct CosmeticSavegame {
  bool DecorationFeatureUnlocked = false;
  bool DecorationTutorialFinished = false;
  int ActiveDecoration = 0;
  std::vector<int> UnlockedDecorations;
  std::vector<int> UnDismissedAvatarNotifications;
  LW_FIELDS(DecorationFeatureUnlocked, DecorationTutorialFinished, ActiveDecoration, UnlockedDecorations,
            UnDismissedAvatarNotifications)
  static constexpr FieldBound ListBounds[] = {{"UnlockedDecorations", 1'000},
                                              {"UnDismissedAvatarNotifications", 1'000}};
};

// An item line of a ticket that is being redeemed.
struct ItemTicketLineSavegame {
  int ItemId = 0;
  int Amount = 0;
  LW_FIELDS(ItemId, Amount)
};

struct RedeemingItemTicketSavegame {
  std::string TicketId;
  std::vector<ItemTicketLineSavegame> Items;
  LW_FIELDS(TicketId, Items)
  static constexpr FieldBound ListBounds[] = {{"Items", 100}};
  static constexpr const char* EntryId = "TicketId";
};

// The item tickets on their way from the server: those asked to be redeemed, written before the server is asked, and
// those paid, so that each is paid once even when the game ends in between.
struct ItemTicketSavegame {
  std::vector<RedeemingItemTicketSavegame> Redeeming;
  std::vector<std::string> GrantedTicketIds;
  LW_FIELDS(Redeeming, GrantedTicketIds)

  // The paid ids that are kept, the newest. A ticket is a grant that the server makes to one player, a gift or an
  // amends, a few in a month: 1,000 is decades of them. The server lists a ticket only until it is paid, so the oldest
  // ids, which go first, name tickets that no answer lists again.
  static constexpr size_t MostGrantedTicketIds = 1'000;
  static constexpr FieldBound ListBounds[] = {{"Redeeming", 50}, {"GrantedTicketIds", MostGrantedTicketIds}};
  static constexpr FieldBound TextBounds[] = {{"GrantedTicketIds", 128}};
};

// Leaves out the oldest paid ticket ids past the most that are kept, and says how many went.
size_t KeepNewestGrantedTickets(ItemTicketSavegame& tickets);

struct SessionSavegame {
  int64_t SessionStartTimestampTicks = 0;
  int64_t SessionEndTimestampTicks = 0;
  int64_t OverallPlayTimeTicks = 0;
  int64_t SessionTimeCountedTicks = 0;  // already part of the overall time
  int64_t LastSessionTimeTicks = 0;
  int UniqueDaysPlayed = 0;
  LW_FIELDS(SessionStartTimestampTicks, SessionEndTimestampTicks, OverallPlayTimeTicks, SessionTimeCountedTicks,
            LastSessionTimeTicks, UniqueDaysPlayed)
};

struct PlayerDataSavegame {
  std::vector<std::string> AssociatedBackendIds;
  LocalTimestamp EndTime;  // of the player test that the next four fields describe
  std::string AbTestGroup;
  AbTestingTypes AbTestType = AbTestingTypes::None;
  std::string AdditionalData;
  std::string AbTestName;
  bool FirstSessionStartedEventSent = false;
  int EventSequenceNumber = 0;
  SerializableTimestamp InstallTime;
  std::string VersionAtInstall;
  // The backend account whose server-kept state (keys, expeditions, ...) goes with this savegame: the first one it was
  // played with, and after that the one that the player kept it for when a login moved the device to another.
  std::string ServerStateBackendId;
  LW_FIELDS(AssociatedBackendIds, EndTime, AbTestGroup, AbTestType, AdditionalData, AbTestName,
            FirstSessionStartedEventSent, EventSequenceNumber, InstallTime, VersionAtInstall, ServerStateBackendId)
  static constexpr FieldBound ListBounds[] = {{"AssociatedBackendIds", 100}};
  static constexpr FieldBound TextBounds[] = {{"AdditionalData", 4096}};
};

struct NoAdsSavegame {
  bool AdsDisabled = false;
  int64_t NumberOfAdsWatched = 0;
  LW_FIELDS(AdsDisabled, NumberOfAdsWatched)
};

struct AdvertisementSavegame {
  SerializableTimestamp LastAdViewTimestamp;
  bool ConversionAdWatched = false;
  int ConversionAdLastDayChecked = -1;  // -1: never
  LW_FIELDS(LastAdViewTimestamp, ConversionAdWatched, ConversionAdLastDayChecked)
};

// The gifts that are given once: the coupon codes paid, so that none pays twice whatever the coupon service
// remembers; and a gift of old, only carried along for the savegames that have it.
struct OneTimeGiftSavegame {
  // The coupon service keeps the codes that each player redeemed, and refuses them again: this list only spares the
  // asking, and keeps the newest.
  static constexpr size_t MostRedeemedCouponCodes = 1'000;
  bool StaySafeGiftCollected = false;
  std::vector<std::string> RedeemedCouponCodes;
  // The code sent to the coupon service whose answer has not come yet; sent again at the next start, with the id of
  // that request, so that the service answers the repeat as it did, and no other request for a code it took.
  std::string CouponCodeBeingRedeemed;
  std::string CouponRequestId;
  LW_FIELDS(StaySafeGiftCollected, RedeemedCouponCodes, CouponCodeBeingRedeemed, CouponRequestId)
  static constexpr FieldBound ListBounds[] = {{"RedeemedCouponCodes", MostRedeemedCouponCodes}};
  // A code is typed by the player, and the panel sends none longer.
  static constexpr size_t MostCouponCodeBytes = 64;
  static constexpr FieldBound TextBounds[] = {{"RedeemedCouponCodes", MostCouponCodeBytes},
                                              {"CouponCodeBeingRedeemed", MostCouponCodeBytes}};

  void AddRedeemedCouponCode(const std::string& code);
};

// Only carried along for the savegames that have it.

struct PlatformPromotionSavegame {
  LocalTimestamp AppFirstConnectedTimeStamp;
  bool Collected = false;
  LW_FIELDS(AppFirstConnectedTimeStamp, Collected)
};

}  // namespace lw
