#pragma once

#include "domain/offer_types.h"
#include "engine/core/ordered_map.h"
#include "savegame/model/record.h"

namespace lw {

struct ScheduledOfferImpression {
  int IapId = 0;
  LocalTimestamp Time;
  bool Bought = false;
  LW_FIELDS(IapId, Time, Bought)
};

struct OfferCalendarSavegame {
  int CalendarId = 0;
  std::vector<int> ConsumedOfferIds;
  LW_FIELDS(CalendarId, ConsumedOfferIds)
  static constexpr FieldBound ListBounds[] = {{"ConsumedOfferIds", 100}};
};

struct TargetChestRotationSavegame {
  LocalTimestamp LastTimeTargetChestUpdatedLocal;
  int LatestTargetChestId = 0;
  int AmountBoughtSinceLastUpdate = 0;
  // The latest update ever, which a clock set back leaves ahead, so that its day does not sell again.
  LocalTimestamp LatestTimeTargetChestUpdatedLocal;
  LW_FIELDS(LastTimeTargetChestUpdatedLocal, LatestTargetChestId, AmountBoughtSinceLastUpdate,
            LatestTimeTargetChestUpdatedLocal)
};

struct DailyDealSavegame {
  int ItemId = 0;
  bool Bought = false;
  LW_FIELDS(ItemId, Bought)
};

struct MysteryRewardSavegame {
  int MysteryId = 0;
  int LowRollCount = 0;
  int HighRollCount = 0;
  int UsedTicketCount = 0;
  LW_FIELDS(MysteryId, LowRollCount, HighRollCount, UsedTicketCount)
};

struct TriggerOfferSavegame {
  int OfferId = 0;
  SerializableTimestamp OfferStartDate;
  LW_FIELDS(OfferId, OfferStartDate)
};

struct ConsumablePackageMapping {
  int ConsumableId = 0;
  int Amount = 0;
  LW_FIELDS(ConsumableId, Amount)
};

// An offer that the server described.
struct RemoteOfferSavegame {
  // The amount of each item id.
  OrderedMap<int, int> GetConsumables() const;

  int OfferId = 0;
  std::string StoreId;
  std::string AssetId;
  std::string OfferName;
  std::string LocalizationTerm;
  int ValueFactor = 0;
  IapType OfferType{};
  bool IsInstantBuy = false;
  bool ShowAsPopup = false;
  bool IsFullscreen = false;
  OfferHudPresenceType HudPresence = OfferHudPresenceType::None;
  ShopCategoryType ShopCategory{};
  int Priority = 0;
  SerializableTimestamp OfferEndDate;
  RecordList<ConsumablePackageMapping> ConsumablePackages;
  LW_FIELDS(OfferId, StoreId, AssetId, OfferName, LocalizationTerm, ValueFactor, OfferType, IsInstantBuy, ShowAsPopup,
            IsFullscreen, HudPresence, ShopCategory, Priority, OfferEndDate, ConsumablePackages)
  static constexpr FieldBound ListBounds[] = {{"ConsumablePackages", 100}};
};

// What the shop and the offers remember.
struct IapSavegame {
  // The two permanent boosts.
  bool DoubleCashOfferBought() const;
  bool DoubleIdleOfferBought() const;

  std::vector<int> CurrentLimitedOfferIds;
  LocalTimestamp LastTimeLimitedOfferBought;
  LocalTimestamp LastTimeRandomOfferGenerated;
  bool LimitedOfferCycleOffset = false;  // shifts the alternation of progress and limited offer by a day
  LocalTimestamp LastSuperManagerOfferStarted;
  int LastSuperManagerOfferIapId = 0;
  std::vector<int> BoughtOfferIds;
  std::vector<int> BoughtPackagesIds;
  std::vector<int> ShortTermTempOfferIds;
  RecordList<ScheduledOfferImpression> ScheduledOfferImpressions;
  std::vector<std::string> AvailableSegmentedOffers;
  bool PurchaseBonusItemReceived = false;
  int CurrentMainlandGemsOffer = 0;
  bool MainlandOfferShown = false;
  LocalTimestamp StarterPackageOfferStart;
  bool StarterPackageUnlocked = false;
  std::vector<int> OffersAlreadyShownAtStartUp;
  RecordList<OfferCalendarSavegame> OfferCalendars;
  lw::TargetChestRotationSavegame TargetChestRotationSavegame;
  std::vector<int> DismissedOfferIds;
  std::vector<int> VisualizedOffers;
  RecordList<DailyDealSavegame> DailyDeals;
  LocalTimestamp LastTimeDailyDealsRefreshed;
  RecordList<MysteryRewardSavegame> MysteryRewardSavegameList;
  RecordList<TriggerOfferSavegame> TriggerOffers;
  RecordList<RemoteOfferSavegame> RemoteOffers;
  std::vector<int> ImpossibleMinesOffersBought;
  int GameStartInterstitialOfferRotation = 0;
  LocalTimestamp GameStartInterstitialLastDisplay;
  // The store's transactions that have been granted, so that one delivered again is granted only once. The store
  // delivers again only a transaction that the game has not finished, which it finishes once a save holds the grant,
  // and granted_purchases.json names those too: so the newest are kept, far more than a store ever has unfinished.
  static constexpr size_t MostGrantedTransactionIds = 1'000;
  std::vector<std::string> GrantedTransactionIds;
  LW_FIELDS(CurrentLimitedOfferIds, LastTimeLimitedOfferBought, LastTimeRandomOfferGenerated, LimitedOfferCycleOffset,
            LastSuperManagerOfferStarted, LastSuperManagerOfferIapId, BoughtOfferIds, BoughtPackagesIds,
            ShortTermTempOfferIds, ScheduledOfferImpressions, AvailableSegmentedOffers, PurchaseBonusItemReceived,
            CurrentMainlandGemsOffer, MainlandOfferShown, StarterPackageOfferStart, StarterPackageUnlocked,
            OffersAlreadyShownAtStartUp, OfferCalendars, TargetChestRotationSavegame, DismissedOfferIds,
            VisualizedOffers, DailyDeals, LastTimeDailyDealsRefreshed, MysteryRewardSavegameList, TriggerOffers,
            RemoteOffers, ImpossibleMinesOffersBought, GameStartInterstitialOfferRotation,
            GameStartInterstitialLastDisplay, GrantedTransactionIds)
  static constexpr FieldBound ListBounds[] = {{"CurrentLimitedOfferIds", 100},
                                              {"ShortTermTempOfferIds", 100},
                                              {"OffersAlreadyShownAtStartUp", 1'000},
                                              {"DismissedOfferIds", 1'000},
                                              {"VisualizedOffers", 1'000},
                                              {"ImpossibleMinesOffersBought", 1'000},
                                              {"ScheduledOfferImpressions", 1'000},
                                              {"TriggerOffers", 1'000},
                                              {"DailyDeals", 100},
                                              {"MysteryRewardSavegameList", 100},
                                              {"AvailableSegmentedOffers", 100},
                                              {"RemoteOffers", 32},
                                              {"OfferCalendars", 100},
                                              {"GrantedTransactionIds", MostGrantedTransactionIds}};
  static constexpr FieldBound TextBounds[] = {{"GrantedTransactionIds", 128}};

  // Which of two lists of granted ids holds the later grants, where they share no id that would tell.
  enum class LaterGrants { Added, Held };
  // Adds those of the transaction ids, oldest first as the list is, that the list lacks, each among the list's ids in
  // its place by the order of both, and keeps the newest within the bound: in one pass however long both are.
  void AddGrantedTransactions(const std::vector<std::string>& ids, LaterGrants later = LaterGrants::Added);
  void AddGrantedTransaction(const std::string& id);
};

}  // namespace lw
