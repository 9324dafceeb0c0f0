#pragma once

#include "domain/event_types.h"
#include "savegame/model/record.h"

namespace lw {

// One event mine that reached the player.
struct EventSavegame {
  // Taking part and completing begin as the event's start and end, and become real times when they are set.
  void SetSchedule(DateTime start, DateTime end);
  void SetParticipationTime(DateTime time);
  void SetCompletionTime(DateTime time);

  int EventID = 0;
  std::string AssetBundleKey;
  bool ActiveOnServer = false;
  SerializableTimestamp StartTimestamp;
  SerializableTimestamp EndTimestamp;
  SerializableTimestamp ParticipationTimestamp;
  SerializableTimestamp CompletionTimestamp;
  lw::EventMineResource EventMineResource{};
  lw::ProgressTimestampState ProgressTimestampState = lw::ProgressTimestampState::Neither;
  bool EventMineEntered = false;
  bool RewardsCollected = false;
  int HighestUnlockedRewardTier = -1;  // -1: no badge
  int TotalRewards = 0;
  int UnlockedRewards = 0;
  bool TutorialCompletedBeforeEventStarted = false;
  bool TutorialCompletedAfterEventStarted = false;
  std::vector<int> PurchasedSpecialOfferIds;
  bool OffersVisualized = false;
  int64_t ExtraSecondsPurchased = 0;
  int NumberOfContinuesPurchased = 0;
  bool ExtraEventTimeOfferDismissed = false;
  double Difficulty = 0;
  int RewardRotation = 0;
  int EliteBadgeTime = 0;
  EventOfferType InterstitialOfferType{};
  int SmallOfferId = 0;
  int BigOfferId = 0;
  int HugeOfferId = 0;
  int DecorationOfferId = 0;
  LW_FIELDS(EventID, AssetBundleKey, ActiveOnServer, StartTimestamp, EndTimestamp, ParticipationTimestamp,
            CompletionTimestamp, EventMineResource, ProgressTimestampState, EventMineEntered, RewardsCollected,
            HighestUnlockedRewardTier, TotalRewards, UnlockedRewards, TutorialCompletedBeforeEventStarted,
            TutorialCompletedAfterEventStarted, PurchasedSpecialOfferIds, OffersVisualized, ExtraSecondsPurchased,
            NumberOfContinuesPurchased, ExtraEventTimeOfferDismissed, Difficulty, RewardRotation, EliteBadgeTime,
            InterstitialOfferType, SmallOfferId, BigOfferId, HugeOfferId, DecorationOfferId)
  static constexpr FieldBound ListBounds[] = {{"PurchasedSpecialOfferIds", 100}};
  static constexpr const char* EntryId = "EventID";
  // The ids are the server's, which the game knows only from its ranking (GiveBackEventIds).
  static constexpr bool EntryIdIsServers = true;
};

// What the event mines keep beside their events.
struct EventMinesSavegame {
  std::vector<int> BadgeOrder;  // event ids as the backend ranks them, earlier first
  LW_FIELDS(BadgeOrder)
  static constexpr FieldBound ListBounds[] = {{"BadgeOrder", 1'000}};
};

struct Savegame;
class ILogger;

// An event's id is damaged when it is none (0: missing, or one that did not read) or one that the server's ranking
// lacks, while the ranking is known. Such a record takes the one ranked id that no record holds when that is certain,
// and is left out otherwise, with one line; so a record keeps what the player earned, and never stands beside a new
// record of its own event. Without a ranking any other id is kept: the game has no list of the server's events.
void GiveBackEventIds(RecordList<EventSavegame>& events, const std::vector<int>& ranking, ILogger& logger);

// For the project's event mine service, which must know a savegame's events before anything asks which mine opens.
RecordList<EventSavegame>& EventRecordsOf(Savegame& savegame);
EventMinesSavegame& EventMinesOf(Savegame& savegame);

struct EventSeasonSavegame {
  int SeasonId = 0;
  int ExperiencePoints = 0;
  int SeenExperiencePoints = 0;
  std::vector<int> CollectedRewards;
  bool ShowedInterstitial = false;
  bool ShowedSeasonAnnouncementInterstitial = false;
  SerializableTimestamp AnnouncementTimestamp;  // these four hold the ticks of the local wall clock
  SerializableTimestamp StartTimestamp;
  SerializableTimestamp EndTimestamp;
  SerializableTimestamp AutoCollectTimestamp;
  bool IsPremiumOfferBought = false;
  LW_FIELDS(SeasonId, ExperiencePoints, SeenExperiencePoints, CollectedRewards, ShowedInterstitial,
            ShowedSeasonAnnouncementInterstitial, AnnouncementTimestamp, StartTimestamp, EndTimestamp,
            AutoCollectTimestamp, IsPremiumOfferBought)
  static constexpr FieldBound ListBounds[] = {{"CollectedRewards", 256}};
  static constexpr const char* EntryId = "SeasonId";
};

struct EventSeasonSystemStateSavegame {
  std::vector<int> UncollectedEventSeasons;
  LW_FIELDS(UncollectedEventSeasons)
  static constexpr FieldBound ListBounds[] = {{"UncollectedEventSeasons", 200}};
};

// One window of the lucky wheel.
struct LuckyWheelSavegame {
  int Id = 0;
  SerializableTimestamp StartTimestamp;
  SerializableTimestamp EndTimestamp;
  SerializableTimestamp InterstitialShownTimeStamp;
  SerializableTimestamp NotificationShownTimeStamp;
  SerializableTimestamp DiscountUsedTimeStamp;
  int SpinCount = 0;
  std::vector<int> CollectedMilestones;
  LW_FIELDS(Id, StartTimestamp, EndTimestamp, InterstitialShownTimeStamp, NotificationShownTimeStamp,
            DiscountUsedTimeStamp, SpinCount, CollectedMilestones)
  static constexpr FieldBound ListBounds[] = {{"CollectedMilestones", 100}};
  static constexpr const char* EntryId = "Id";
};

// One window of the lucky draw.
struct LuckyDrawSavegame {
  int Id = 0;
  std::vector<int> CollectedRewards;
  bool TutorialCompleted = false;
  SerializableTimestamp InterstitialShownTimeStamp;
  SerializableTimestamp NotificationShownTimeStamp;
  SerializableTimestamp StartTimestamp;
  SerializableTimestamp EndTimestamp;
  LW_FIELDS(Id, CollectedRewards, TutorialCompleted, InterstitialShownTimeStamp, NotificationShownTimeStamp,
            StartTimestamp, EndTimestamp)
  static constexpr FieldBound ListBounds[] = {{"CollectedRewards", 100}};
  static constexpr const char* EntryId = "Id";
};

}  // namespace lw
