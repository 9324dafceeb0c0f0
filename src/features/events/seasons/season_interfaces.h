#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/features/server_state_interfaces.h"
#include "engine/assets/sprite.h"
#include "engine/clock/date_time.h"
#include "engine/core/callback.h"
#include "engine/core/geometry.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "engine/tween/ease.h"
#include "features/events/seasons/season_events.h"
#include "shop/offers/offers_interfaces.h"
#include "utility/promises/promise.h"

// What the rest of the game sees of event seasons. All season times are the local wall clock: the backend adds the
// server's seconds to the local now on receipt, the records store those ticks, and every comparison takes the local
// now.

namespace lw {

// --- The schedule -------------------------------------------------------------------------------------------------

// One season of the schedule, with its times on the local clock.
struct EventSeasonData {
  int Id = 0;
  DateTime AnnouncementTime;
  DateTime StartTime;
  DateTime EndTime;
  DateTime AutoCollectTime;
  bool operator==(const EventSeasonData&) const = default;
};

// The season schedule of the backend, kept for the whole run (project level).
class IEventSeasonBackend {
 public:
  virtual ~IEventSeasonBackend() = default;
  // The last schedule applied, one element per season: an id that comes again replaces its element in place (also
  // unchanged), an id that no longer comes is removed, a new one is appended.
  virtual ReadOnlyCollection<EventSeasonData> Seasons() const = 0;
  // Asks the server directly; a failure rejects the promise and keeps the schedule.
  virtual Promise<Unit> RequestCurrentSeasons() = 0;
};

class ICheatEventSeasonBackend {
 public:
  virtual ~ICheatEventSeasonBackend() = default;
  // Only stored: received schedules still apply.
  virtual bool BlockBackend() const = 0;
  virtual void SetBlockBackend(bool block) = 0;
  // Applies a schedule as if received, without checking it.
  virtual void CheatEventSeason(const GetEventSeasonsResult& result) = 0;
};

// --- The stored seasons (game level) ------------------------------------------------------------------------------

// One season's record, whose every write lands in the savegame at once.
class IEventSeasonPersistence {
 public:
  virtual ~IEventSeasonPersistence() = default;

  virtual int SeasonId() const = 0;
  virtual ReactiveProperty<int> ExperiencePoints() const = 0;
  // What the rewards panel has already animated.
  virtual ReactiveProperty<int> SeenExperiencePoints() const = 0;
  // The claimed reward rows' ids, in claim order.
  virtual ReadOnlyCollection<int> CollectedRewards() const = 0;
  virtual ReactiveProperty<bool> ShowedInterstitial() const = 0;
  virtual ReactiveProperty<bool> ShowedSeasonAnnouncementInterstitial() const = 0;
  virtual ReactiveProperty<bool> IsPremiumOfferBought() const = 0;

  virtual ReadOnlyProperty<DateTime> AnnouncementTime() const = 0;
  virtual ReadOnlyProperty<DateTime> StartTime() const = 0;
  virtual ReadOnlyProperty<DateTime> EndTime() const = 0;
  virtual ReadOnlyProperty<DateTime> AutoCollectTime() const = 0;
  // Replaces the four times, telling their listeners even when a time is unchanged.
  virtual void UpdateDates(DateTime announcement, DateTime start, DateTime end, DateTime autoCollect) = 0;

  // Throws ArgumentError ("collectedReward") for an id already claimed.
  virtual void CollectReward(int rewardId) = 0;
  // The record as JSON.
  virtual std::string ToString() const = 0;
};

// One persistence per season id ever received; none is ever dropped.
class IEventSeasonPersistencePool {
 public:
  virtual ~IEventSeasonPersistencePool() = default;

  // A new id makes its record; a known one takes the new times.
  virtual void InsertSeason(const EventSeasonData& season) = 0;
  // The first season, in the order they came, whose window from announcement to auto-collect (both included) holds
  // the local now; else the upcoming one announced first; else null.
  virtual IEventSeasonPersistence* GetLatestSeason() const = 0;
  // Throws ArgumentOutOfRangeError ("seasonId") for an id not in the pool.
  virtual IEventSeasonPersistence& GetEventSeason(int seasonId) const = 0;
  virtual bool ContainsEventSeason(int seasonId) const = 0;
};

class ICheatEventSeasonPersistencePool {
 public:
  virtual ~ICheatEventSeasonPersistencePool() = default;
  // Every record as JSON, one a line.
  virtual std::string EventSeasonSavegameLog() const = 0;
};

// The seasons whose leftover rewards still wait for their automatic collection.
class IEventSeasonSystemStatePersistence {
 public:
  virtual ~IEventSeasonSystemStatePersistence() = default;
  virtual std::vector<int> GetUncollectedEventSeasonIds() const = 0;
  virtual void AddUncollectedEventSeasonId(int seasonId) = 0;  // once
  virtual void MarkEventSeasonAsCollected(int seasonId) = 0;   // an id not listed changes nothing
};

// --- The current season (game level) ------------------------------------------------------------------------------

// The season that the game shows and where it stands. Re-evaluated at construction, at each season record that
// arrives, on resume and at each of the season's times.
class IEventSeasonModel {
 public:
  virtual ~IEventSeasonModel() = default;
  // Whole seconds to the latest season's start and end, ticking; 0 once passed or without a season.
  virtual ReadOnlyProperty<std::int64_t> StartTimeLeftSeconds() const = 0;
  virtual ReadOnlyProperty<std::int64_t> EndTimeLeftSeconds() const = 0;
  virtual ReadOnlyProperty<EventSeasonState> SeasonState() const = 0;
  // Null without a season. Tells only when another season becomes the latest.
  virtual ReadOnlyProperty<IEventSeasonPersistence*> LatestEventSeason() const = 0;
};

// --- Experience and levels ----------------------------------------------------------------------------------------

// The table "TotalLevelExp": the experience at which each season level is reached, and the super cash to skip it.
class IEventSeasonLevelImporter {
 public:
  virtual ~IEventSeasonLevelImporter() = default;
  // Throw ContentError for a level that the table lacks.
  virtual int GetTotalExperiencePoints(int level) const = 0;
  virtual int GetExperiencePointsToNextLevel(int level) const = 0;
  virtual int GetCostToSkipLevel(int level) const = 0;
};

// The table "RewardExp": the season experience that reaching an event reward tier gives.
class IEventMineRewardExperienceImporter {
 public:
  virtual ~IEventMineRewardExperienceImporter() = default;
  // Throws ContentError for a tier that the table lacks.
  virtual int GetExperiencePoints(int rewardTier) const = 0;
};

// The latest season's experience and level (game level). Experience grows by the event's reward tiers while the
// season is active, up to the threshold of its last level.
class IEventSeasonExperiencePointsModel {
 public:
  virtual ~IEventSeasonExperiencePointsModel() = default;
  // -1 and 0 without a latest season.
  virtual ReadOnlyProperty<int> ExperiencePoints() const = 0;
  virtual ReadOnlyProperty<int> Level() const = 0;
  // Buys the next level with super cash (checked spend); too little super cash opens the not-enough panel and
  // changes nothing. Throws for no season, a level other than the current, or the last level.
  virtual void SkipLevel(int level) = 0;
};

// --- Rewards ------------------------------------------------------------------------------------------------------

// One row of "EventSeasonItems": what a level gives on one track.
struct EventSeasonReward {
  int RewardId = 0;  // unique within its season, over both tracks
  int UnlockLevel = 0;
  int ItemId = 0;
  int Amount = 0;
  bool operator==(const EventSeasonReward&) const = default;
};

// The table "EventSeasonItems" (project level).
class IEventSeasonRewardsImporter {
 public:
  virtual ~IEventSeasonRewardsImporter() = default;
  // The season ids with at least one premium row: the only ones that the game takes from the backend.
  virtual std::vector<int> SupportedSeasonIds() const = 0;
  // The rows of one track in table order; none for an unknown season.
  virtual const std::vector<EventSeasonReward>& GetRewardsForSeason(int seasonId, bool isPremium) const = 0;
  // The highest unlock level over both tracks. Throws ContentError for a season without rows.
  virtual int GetMaxLevel(int seasonId) const = 0;
  virtual bool HasSeason(int seasonId) const = 0;
  virtual bool IsPremiumReward(int seasonId, int rewardId) const = 0;
};

// Which rewards can be claimed, and the claims (game level).
class IEventSeasonRewardsModel {
 public:
  virtual ~IEventSeasonRewardsModel() = default;

  // The latest season's pass is bought; false without a season.
  virtual ReadOnlyProperty<bool> IsPremiumActive() const = 0;
  virtual const std::vector<EventSeasonReward>& GetRewards(int seasonId, bool isPremium) const = 0;
  // The level that a season's stored experience reaches.
  virtual int GetLevel(const IEventSeasonPersistence& season) const = 0;
  // The uncollected rows of one level and track.
  virtual std::vector<EventSeasonReward> GetAvailableRewards(const IEventSeasonPersistence& season, int level,
                                                             bool isPremium) const = 0;
  // The uncollected rows up to the season's level: the free ones, then the premium ones when the pass is bought.
  virtual std::vector<EventSeasonReward> GetAllAvailableRewards(const IEventSeasonPersistence& season) const = 0;
  // The premium rows up to the season's level, collected or not.
  virtual std::vector<EventSeasonReward> GetAllAvailablePremiumRewards(const IEventSeasonPersistence& season) const = 0;

  // Grants the uncollected rows of one level and track of the latest season, each recorded as it is granted. A free
  // row without the pass opens the missing-out panel; with it, the item popup. Throws without a latest season.
  virtual void ClaimRewards(int level, bool isPremium) = 0;
  // The season pass offer in its full panel, through the pass's door.
  virtual void OpenSeasonPassOfferPanel() = 0;
};

// The one way to the season pass's full-screen offer (game level): every panel that leads to the pass opens it here,
// so that all of them check the same things and say the same when they fail.
class ISeasonPassOfferDoor {
 public:
  virtual ~ISeasonPassOfferDoor() = default;

  // The connection and the store are there. When not, the connection's banner says which is missing.
  virtual bool Reachable() = 0;
  // When reachable and the catalogue sells a pass, runs `opening` with the pass's offer id (a funnel's step that
  // belongs before the panel), opens the panel and gives the id; otherwise opens nothing.
  virtual std::optional<int> Open(Callback<void(int)> opening = nullptr) = 0;
};

// --- Configuration and looks --------------------------------------------------------------------------------------

// The pictures of one track.
struct EventSeasonSpritePack {
  Color EdgeGlowColor;
  Sprite ItemBackgroundSprite;
  Sprite ExperienceHeaderBarSprite;
  Sprite ExperiencePathProgressBarSprite;
  Sprite MilestoneMarkerSprite;
  Sprite LevelShieldSprite;
};

// What all seasons share: the pictures of both tracks (content/config/event_seasons.json).
class IEventSeasonConfig {
 public:
  virtual ~IEventSeasonConfig() = default;
  virtual Color LockedItemColor() const = 0;
  virtual Sprite DefaultItemBackground() const = 0;
  virtual Sprite RegularCurrencySprite() const = 0;
  virtual const EventSeasonSpritePack& SpritePack(bool isPremium) const = 0;
  Color GetEdgeGlowColor(bool isPremium) const { return SpritePack(isPremium).EdgeGlowColor; }
  Sprite GetItemBackgroundSprite(bool isPremium) const { return SpritePack(isPremium).ItemBackgroundSprite; }
  Sprite GetHeaderExperienceBarSprite(bool isPremium) const { return SpritePack(isPremium).ExperienceHeaderBarSprite; }
  Sprite GetExperiencePathProgressBarSprite(bool isPremium) const {
    return SpritePack(isPremium).ExperiencePathProgressBarSprite;
  }
  Sprite GetLevelShieldSprite(bool isPremium) const { return SpritePack(isPremium).LevelShieldSprite; }
  // Season levels whose rows the panels draw as special.
  virtual bool IsSpecialItemTier(int level) const = 0;
};

// How the rewards panel moves.
class IEventSeasonAnimationsConfig {
 public:
  virtual ~IEventSeasonAnimationsConfig() = default;
  virtual Vec2 ArrowBounceDistance() const = 0;
  virtual Vec2 ArrowBounceScale() const = 0;
  virtual float ArrowBounceDuration() const = 0;
  virtual Ease ArrowBounceEase() const = 0;
  virtual int ProgressBarAnimationSpeed() const = 0;  // experience per second
  virtual Ease ExperiencePointsEase() const = 0;
  virtual Color OverlayEndColor() const = 0;
  virtual float OverlayBlendDuration() const = 0;
  virtual Ease OverlayBlendEase() const = 0;
  virtual float CheckMarkScaleDuration() const = 0;
  virtual Ease CheckMarkScaleEase() const = 0;
};

// When the season's own popups are due, in days and shafts.
class IEventSeasonInterstitialConfig {
 public:
  virtual ~IEventSeasonInterstitialConfig() = default;
  // The season-end reminder is due once fewer days than this are left.
  virtual int DaysPreSeasonEndToShowInterstitial() const = 0;
  // The start announcement shows only while more days than this are left.
  virtual int DaysPreSeasonEndToNotShowStartInterstitial() const = 0;
  // The first mine's shafts from which the season's popups show.
  virtual int TearToUnlockSeasonStartInterstitial() const = 0;
};

// One season's look joined with the shared one (content/bundles/EventSeasons/<id>/EventSeasonBundleConfig.json).
// Every answer is looked up anew.
class IEventSeasonConfiguration {
 public:
  virtual ~IEventSeasonConfiguration() = default;
  virtual int SeasonId() const = 0;
  virtual const IEventSeasonConfig& SharedConfig() const = 0;
  // The free track's empty or filled tile; the premium track's.
  virtual Sprite GetRegularTileBackgroundSprite(bool isDefault) const = 0;
  virtual Sprite GerPremiumTileBackgroundSprite() const = 0;
  // Premium: the season's premium icon; else its regular icon.
  virtual Sprite GetHeaderIconSprite(bool isPremium) const = 0;
  // Premium: the season's premium currency; else the shared regular currency.
  virtual Sprite GetCurrencySprite(bool isPremium) const = 0;
  virtual const lw::OfferImages& OfferImages() const = 0;
  virtual Sprite IslandSprite() const = 0;
  virtual Sprite PathTile() const = 0;
  virtual Sprite PremiumTile() const = 0;
  virtual Sprite OverviewHeader() const = 0;
  virtual Color RowBackgroundColor() const = 0;
};

// The look of the latest season, for every view that draws one (project level). Absent without a season.
class IEventSeasonProxy {
 public:
  virtual ~IEventSeasonProxy() = default;
  // A new configuration at every re-evaluation of the season model that finds a season.
  virtual ReadOnlyProperty<std::shared_ptr<const IEventSeasonConfiguration>> Config() const = 0;
};

class IEventSeasonProxyUpdater {
 public:
  virtual ~IEventSeasonProxyUpdater() = default;
  virtual void SetLatestEventSeason(const IEventSeasonPersistence* season) = 0;
};

// Whether the season bundle of an id is there: the backend leaves out a season without one.
class IEventSeasonBundles {
 public:
  virtual ~IEventSeasonBundles() = default;
  virtual bool HasBundleConfig(int seasonId) const = 0;
};

// The colours of players with and without the current season's pass (game level).
class IPremiumVisualsService {
 public:
  virtual ~IPremiumVisualsService() = default;
  // From this season on the pass presentation shows its extended content: 6.
  virtual int MinEventSeasonId() const = 0;
  // Signals at once and whenever the latest season changes.
  virtual Observable<Unit> EventSeasonChanged() const = 0;
  // For a player's last bought pass: premium when it is the latest season's, from MinEventSeasonId on.
  virtual Color GetTopColor(int lastPurchasedEventSeasonPass) const = 0;
  virtual Color GetBottomColor(int lastPurchasedEventSeasonPass) const = 0;
};

// --- The season's popups and tutorial (game level) ----------------------------------------------------------------

// When the season start announcement and the season-end reminder may show, each once per season.
class IEventSeasonInterstitialModel {
 public:
  virtual ~IEventSeasonInterstitialModel() = default;
  // In the last days, with experience earned and the reminder not yet shown.
  virtual ReadOnlyProperty<bool> IsCloseToSeasonEnd() const = 0;
  // Decided once, at the game scene's build.
  virtual ReadOnlyProperty<bool> CanShowSeasonStartInterstitial() const = 0;
  virtual void OnShowInterstitial() = 0;
  virtual void OnCloseInterstitial() = 0;
  virtual void SetFeatureAnnouncementAsShown() = 0;
};

// Shows the player the season rewards the first time there is something to collect.
class IEventSeasonTutorialModel {
 public:
  virtual ~IEventSeasonTutorialModel() = default;
  // From level 2, or the pass bought, until a season reward is collected for the first time ever.
  virtual ReadOnlyProperty<bool> TutorialActive() const = 0;
  // More than one mine, a prestige, or enough shafts in the first mine.
  virtual bool EventSeasonInterstitialsUnlocked() const = 0;
};

// The notice of the season points that past events were worth, once after an update set the savegame's flag.
class IUpdateInfoModel {
 public:
  virtual ~IUpdateInfoModel() = default;
  virtual bool ShouldShowUpdateInfo() const = 0;
  // Clears the flag and answers the points (0: nothing to tell).
  virtual int TakeGainedSeasonPoints() = 0;
  virtual int CalculateGainedSeasonPoints() const = 0;
};

}  // namespace lw
