#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "engine/json/read_apart.h"
#include "engine/reactive/property.h"
#include "utility/optional/answered.h"

// What the backend decides for one player, as its answer after login carries it. The keys are the field names; a
// member that the answer leaves out keeps its default. Times come as seconds from the moment of the answer, and each
// reader turns them into times itself (utility/timers/server_times.h). They are doubles, so that a number too large for
// a time reaches the check instead of failing the whole answer.

namespace lw {

// How many entries of each list from the server the game keeps: what it can show or use of each, with room for the
// content to grow. Entries past the bound are left out with one line (engine/json/read_apart.h).
struct ServerListBounds {
  // A store product each, and the store sells 70 (content/tables/Iap.csv): segmented and time-limited offers.
  static constexpr size_t Offers = 128;
  // The game asks a segment for one feature (the conversion ad); a segment names a few.
  static constexpr size_t SegmentedFeatures = 16;
  // The gifts' popup takes every waiting ticket in one tap and one redemption, which the savegame notes whole.
  static constexpr size_t ItemTickets = 50;
  // A ticket holds what one product or gift grants: four items at most (content/tables/IapToItems.csv).
  static constexpr size_t ItemsOfATicket = 16;
  // An event mine each, and the content has 121: bundles, event mines to download, the badge order.
  static constexpr size_t EventMines = 256;
  // A season each, past ones included, and the content has 60 (content/config/EventSeasons).
  static constexpr size_t EventSeasons = 128;
  // Open or announced windows of one lucky game, as many as the savegame keeps of them.
  static constexpr size_t LuckyGameWindows = 20;
  // At most one running test for each kind of feature test the game knows (AbTestFeatureType, 7).
  static constexpr size_t FeatureTests = 16;
};

// The player test that the backend assigned. The type is a name of AbTestingTypes; the data a JSON object whose shape
// depends on it.
struct AbTestDto {
  std::string AbTestGroup;
  std::string AbTestName;
  std::string AbTestType;
  std::string AdditionalData;
  double SecondsRemaining = 0;
  LW_FIELDS(AbTestGroup, AbTestName, AbTestType, AdditionalData, SecondsRemaining)
  bool operator==(const AbTestDto&) const = default;
};

// A feature test, as the player-relationship side hands it out. The feature is a number of AbTestFeatureType.
struct FeatureTestDto {
  std::string Name;
  std::string Group;
  double SecondsToSampleStart = 0;
  double SecondsToSampleEnd = 0;
  double SecondsToStart = 0;
  bool StartImmediately = false;
  double SecondsToEnd = 0;
  bool DisableFeatureOnEnd = false;
  std::optional<int> Feature;
  std::optional<bool> FeatureEnabled;
  std::string FeaturePayload;
  std::string MainResponse;
  std::string TargetResponseValue;
  std::string TargetSampleSize;
  std::string SignificanceCriteria;
  int UpdateNumber = 0;
  LW_FIELDS(Name, Group, SecondsToSampleStart, SecondsToSampleEnd, SecondsToStart, StartImmediately, SecondsToEnd,
            DisableFeatureOnEnd, Feature, FeatureEnabled, FeaturePayload, MainResponse, TargetResponseValue,
            TargetSampleSize, SignificanceCriteria, UpdateNumber)
  bool operator==(const FeatureTestDto&) const = default;
};

// The store id of an offer that the player's segment may see.
struct SegmentedOfferDto {
  std::string ItemId;
  LW_FIELDS(ItemId)
  bool operator==(const SegmentedOfferDto&) const = default;
};

// The name of a feature that is on for the player's segment.
struct SegmentedFeatureDto {
  std::string FeatureName;
  LW_FIELDS(FeatureName)
  bool operator==(const SegmentedFeatureDto&) const = default;
};

// A window in which an offer is sold.
struct TimeLimitedOfferDto {
  std::string StoreId;
  double SecondsRemainingToStart = 0;
  double SecondsRemainingToEnd = 0;
  std::optional<double> SecondsRemainingToRegularSaleStart;  // absent for an offer without a regular sale
  std::int64_t AvailableStock = 0;
  bool ShowOnceOnStart = false;
  LW_FIELDS(StoreId, SecondsRemainingToStart, SecondsRemainingToEnd, SecondsRemainingToRegularSaleStart, AvailableStock,
            ShowOnceOnStart)
  bool operator==(const TimeLimitedOfferDto&) const = default;
};

// An amount of one item of the item table.
struct ItemDto {
  int ItemId = 0;
  int Amount = 0;
  LW_FIELDS(ItemId, Amount)
  bool operator==(const ItemDto&) const = default;
};

// Items that wait on the server until the game redeems them.
struct ItemTicketDto {
  static constexpr ListBound ListBounds[] = {{"Items", ServerListBounds::ItemsOfATicket}};
  std::string TicketId;
  std::vector<ItemDto> Items;
  LW_FIELDS(TicketId, Items)
  bool operator==(const ItemTicketDto&) const = default;
};

// A content bundle on the server. The version is an unsigned decimal number.
struct AssetBundleEntry {
  std::string Key;
  std::string Version;
  LW_FIELDS(Key, Version)
  bool operator==(const AssetBundleEntry&) const = default;
};

struct AssetBundlesToDownload {
  static constexpr ListBound ListBounds[] = {{"EventMines", ServerListBounds::EventMines}};
  std::vector<std::string> EventMines;
  LW_FIELDS(EventMines)
  bool operator==(const AssetBundlesToDownload&) const = default;
};

struct ForgingProcessDto {
  int KeyType = 0;
  std::int64_t TotalDurationInSeconds = 0;
  double RemainingSeconds = 0;
  LW_FIELDS(KeyType, TotalDurationInSeconds, RemainingSeconds)
  bool operator==(const ForgingProcessDto&) const = default;
};

struct ForgingStateDto {
  std::optional<ForgingProcessDto> RunningProcess;
  // The player's keys: a count that an answer leaves out, or that does not read, leaves the keys that the game holds.
  Answered<int> BronzeKeys;
  Answered<int> SilverKeys;
  Answered<int> GoldKeys;
  LW_FIELDS(RunningProcess, BronzeKeys, SilverKeys, GoldKeys)
  bool operator==(const ForgingStateDto&) const = default;
};

// The pattern of client versions that should update, such as "3.10-3.12,4.1". Null for none.
struct ClientVersionBlockingDto {
  std::optional<std::string> BlockedVersions;
  LW_FIELDS(BlockedVersions)
  bool operator==(const ClientVersionBlockingDto&) const = default;
};

struct BackendStatisticsDto {
  int LastPurchasedEventSeasonPass = 0;
  LW_FIELDS(LastPurchasedEventSeasonPass)
  bool operator==(const BackendStatisticsDto&) const = default;
};

// The window of a lucky draw, in seconds from the answer.
struct LuckyDrawDto {
  int Id = 0;
  double RemainingSecondsToStart = 0;
  double RemainingSecondsToEnd = 0;
  LW_FIELDS(Id, RemainingSecondsToStart, RemainingSecondsToEnd)
  bool operator==(const LuckyDrawDto&) const = default;
};

// The window of a lucky wheel, in seconds from the answer.
struct LuckyWheelDto {
  int Id = 0;
  double RemainingSecondsToStart = 0;
  double RemainingSecondsToEnd = 0;
  LW_FIELDS(Id, RemainingSecondsToStart, RemainingSecondsToEnd)
  bool operator==(const LuckyWheelDto&) const = default;
};

struct LuckyDrawsDto {
  static constexpr ListBound ListBounds[] = {{"LuckyDraws", ServerListBounds::LuckyGameWindows}};
  std::vector<LuckyDrawDto> LuckyDraws;
  LW_FIELDS(LuckyDraws)
  bool operator==(const LuckyDrawsDto&) const = default;
};

struct LuckyWheelsDto {
  static constexpr ListBound ListBounds[] = {{"LuckyWheels", ServerListBounds::LuckyGameWindows}};
  std::vector<LuckyWheelDto> LuckyWheels;
  LW_FIELDS(LuckyWheels)
  bool operator==(const LuckyWheelsDto&) const = default;
};

struct FriendReferralDto {
  Answered<int> ReferredFriendsAmount;
  LW_FIELDS(ReferredFriendsAmount)
  bool operator==(const FriendReferralDto&) const = default;
};

// The event mine that the backend names: the running one, or the next once it is announced. The badge order lists the
// event ids as the backend ranks them.
struct GetActiveEventResult {
  static constexpr ListBound ListBounds[] = {{"BadgeOrder", ServerListBounds::EventMines}};
  int EventId = 0;
  int Resource = 0;
  std::string AssetBundleKey;
  double SecondsRemainingToStart = 0;
  double SecondsRemainingToEnd = 0;
  std::optional<std::vector<int>> BadgeOrder;
  double Difficulty = 1;
  int RewardRotation = 0;
  int EliteBadgeTime = 0;
  int InterstitialOfferType = -1;
  int SmallOfferId = 0;
  int BigOfferId = 0;
  int HugeOfferId = 0;
  int DecorationOfferId = 0;
  LW_FIELDS(EventId, Resource, AssetBundleKey, SecondsRemainingToStart, SecondsRemainingToEnd, BadgeOrder, Difficulty,
            RewardRotation, EliteBadgeTime, InterstitialOfferType, SmallOfferId, BigOfferId, HugeOfferId,
            DecorationOfferId)
  bool operator==(const GetActiveEventResult&) const = default;
};

// One event season as the backend sends it: its id (0 is none) and the seconds from the answer to its announcement,
// start, end and the collection of what was left unclaimed. Negative seconds lie in the past. The developer tools
// build these by hand.
struct EventSeasonDto {
  int Id = 0;
  int SecondsRemainingToAnnouncement = 0;
  int SecondsRemainingToStart = 0;
  int SecondsRemainingToEnd = 0;
  int SecondsRemainingToCollect = 0;
  LW_FIELDS(Id, SecondsRemainingToAnnouncement, SecondsRemainingToStart, SecondsRemainingToEnd,
            SecondsRemainingToCollect)
  bool operator==(const EventSeasonDto&) const = default;
};

// The backend's schedule of seasons. A schedule without its list empties the game's.
struct GetEventSeasonsResult {
  static constexpr ListBound ListBounds[] = {{"Seasons", ServerListBounds::EventSeasons}};
  std::optional<std::vector<EventSeasonDto>> Seasons;
  LW_FIELDS(Seasons)
  bool operator==(const GetEventSeasonsResult&) const = default;
};

// The whole answer, read apart: a field or a list entry that does not read costs only itself, with a line, and a list
// keeps at most its bound of ServerListBounds. The active event and the seasons stay JSON here, so that their readers
// check them whole (see IInitialServerState::ActiveEvent); of them, the answer builds only what those readers look at.
struct InitializeResult {
  // Every list names its bound below; one that did not would keep none of its entries, with a line saying so.
  static constexpr size_t MaxEntriesApart = 0;
  static constexpr RawMember RawMembers[] = {{"ActiveEvent", ReadLaterAs<GetActiveEventResult>},
                                             {"EventSeasons", ReadLaterAs<GetEventSeasonsResult>}};
  static constexpr ListBound ListBounds[] = {
      {"SegmentedOffers", ServerListBounds::Offers},   {"SegmentedFeatures", ServerListBounds::SegmentedFeatures},
      {"TimeLimitedOffers", ServerListBounds::Offers}, {"ItemTickets", ServerListBounds::ItemTickets},
      {"AssetBundles", ServerListBounds::EventMines},  {"FeatureTests", ServerListBounds::FeatureTests}};
  std::optional<AbTestDto> AbTestGroup;
  std::optional<std::vector<SegmentedOfferDto>> SegmentedOffers;
  std::optional<std::vector<SegmentedFeatureDto>> SegmentedFeatures;
  std::optional<std::vector<TimeLimitedOfferDto>> TimeLimitedOffers;
  std::optional<std::vector<ItemTicketDto>> ItemTickets;
  Json ActiveEvent;
  Json EventSeasons;
  std::optional<std::vector<AssetBundleEntry>> AssetBundles;
  std::optional<lw::AssetBundlesToDownload> AssetBundlesToDownload;
  std::optional<ForgingStateDto> ForgingState;
  std::optional<ClientVersionBlockingDto> VersionBlocking;
  std::optional<BackendStatisticsDto> Statistics;
  std::optional<LuckyDrawsDto> LuckyDraws;
  std::optional<LuckyWheelsDto> LuckyWheels;
  std::optional<FriendReferralDto> FriendReferrals;
  std::optional<std::vector<FeatureTestDto>> FeatureTests;
  LW_FIELDS(AbTestGroup, SegmentedOffers, SegmentedFeatures, TimeLimitedOffers, ItemTickets, ActiveEvent, EventSeasons,
            AssetBundles, AssetBundlesToDownload, ForgingState, VersionBlocking, Statistics, LuckyDraws, LuckyWheels,
            FriendReferrals, FeatureTests)
  bool operator==(const InitializeResult&) const = default;
};

// A lucky draw's window, in UTC.
struct LuckyDrawData {
  int Id = 0;
  DateTime Start;
  DateTime End;
  bool operator==(const LuckyDrawData&) const = default;
};

// A lucky wheel's window, in UTC.
struct LuckyWheelData {
  int Id = 0;
  DateTime Start;
  DateTime End;
  bool operator==(const LuckyWheelData&) const = default;
};

// One property per field of the answer; each is empty until an answer has carried it. Every answer sets every field
// anew, so a reader hears of each answer even when nothing changed, and a field that it leaves out becomes empty.
// The answer's fields are set in the order below, and IsInitialized last: who waits for it finds the rest in place.
class IInitialServerState {
 public:
  virtual ~IInitialServerState() = default;

  // False until the first answer has been applied, then true for the rest of the run.
  virtual ReadOnlyProperty<bool> IsInitialized() const = 0;

  virtual ReadOnlyProperty<std::optional<AbTestDto>> AbTestGroup() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<SegmentedOfferDto>>> SegmentedOffers() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<SegmentedFeatureDto>>> SegmentedFeatures() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<TimeLimitedOfferDto>>> TimeLimitedOffers() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<ItemTicketDto>>> ItemTickets() const = 0;
  // None when the answer carried none, or one that is no such record (which is logged).
  virtual ReadOnlyProperty<std::optional<GetActiveEventResult>> ActiveEvent() const = 0;
  // None when the answer carried none, or one that is no such record (which is logged).
  virtual ReadOnlyProperty<std::optional<GetEventSeasonsResult>> EventSeasons() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<AssetBundleEntry>>> AssetBundles() const = 0;
  virtual ReadOnlyProperty<std::optional<lw::AssetBundlesToDownload>> AssetBundlesToDownload() const = 0;
  virtual ReadOnlyProperty<std::optional<ForgingStateDto>> ForgingState() const = 0;
  virtual ReadOnlyProperty<std::optional<ClientVersionBlockingDto>> VersionBlocking() const = 0;
  virtual ReadOnlyProperty<std::optional<BackendStatisticsDto>> Statistics() const = 0;
  // Converted on receipt; a window whose times cannot be is left out.
  virtual ReadOnlyProperty<std::optional<std::vector<LuckyDrawData>>> LuckyDraws() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<LuckyWheelData>>> LuckyWheels() const = 0;
  virtual ReadOnlyProperty<std::optional<FriendReferralDto>> FriendReferrals() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<FeatureTestDto>>> FeatureTests() const = 0;
};

// For a feature that settled a call whose answer may be stale: an answer given again for an id that the server had
// carried out before tells the state of then. Asks for the values at once, as any trigger does.
class IServerStateRequests {
 public:
  virtual ~IServerStateRequests() = default;
  virtual void AskAgain() = 0;
};

// For the developer tools.
class ICheatInitialServerState {
 public:
  virtual ~ICheatInitialServerState() = default;
  // Asks for the values at once, if the player is logged in and a savegame is loaded.
  virtual void ForceInitializeCall() = 0;
};

}  // namespace lw
