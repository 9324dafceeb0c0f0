#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/event_types.h"
#include "engine/assets/sprite.h"
#include "engine/clock/date_time.h"
#include "engine/reactive/property.h"
#include "engine/reactive/stream.h"
#include "features/events/events_events.h"
#include "utility/promises/promise.h"

// What the rest of the game sees of event mines: the stored events and the current one, its content from its bundle,
// the badges' types and texts. The current event is always the stored event with the highest id, asked for when needed.

namespace lw {

struct ContinentResourceEntity;
struct EventSavegame;
struct MineResourceEntity;
struct OfferImages;

// --- Themes -------------------------------------------------------------------------------------------------------

// A theme is also its event's id. Numbers above the last theme mean the last; any other number passes unchanged, also
// one that names no theme (109).
EventMineResource EventMineResourceFromInt(int value);
inline int ToInt(EventMineResource theme) {
  return static_cast<int>(theme);
}
// The theme's name, which begins the keys of its texts ("Candy"); the number for one that names no theme.
std::string EventMineResourceName(EventMineResource theme);
// The texts of "<name> Event Badge" and "<name> Event Mine".
std::string GetLocalizedThemeName(EventMineResource theme);
std::string GetLocalizedMineName(EventMineResource theme);

// --- Badges -------------------------------------------------------------------------------------------------------

// What a badge weighs in tallies: None 0 up to Gold 4, Elite 5. Throws ArgumentOutOfRangeError ("badgeType") for a
// value that is no badge.
int GetBadgeWeight(EventBadgeType badge);
// "" for None, else the badge's own term ("Gold Badge", "Elite"). Throws ArgumentOutOfRangeError ("eventBadgeType").
std::string GetLocalizedName(EventBadgeType badge);

// The reward tier at which each badge of a theme is earned, in the order None (always -1), Participation, Bronze,
// Silver, Gold, Elite.
using EventBadgeTiers = std::vector<std::pair<EventBadgeType, int>>;
// The first badge in that order whose tier is `tier`; none when no badge lies on it.
std::optional<EventBadgeType> BadgeForTier(const EventBadgeTiers& tiers, int tier);

// The look of one badge type.
struct EventBadgeGraphics {
  EventBadgeType BadgeType = EventBadgeType::None;
  Sprite BadgeSprite;
  std::string BorderColor, BackgroundColor, TextColor;  // "#rrggbb"
};

// The badges' pictures and texts (content/config/event_badges.json, the themes' icons generated with their looks).
class IEventBadgesConfig {
 public:
  virtual ~IEventBadgesConfig() = default;

  virtual int EventBadgeHeight() const = 0;
  // Throws ContentError for a type without exactly one entry.
  virtual const EventBadgeGraphics& GetEventBadgeGraphic(EventBadgeType badge) const = 0;
  // The empty sprite, with an Error in the log, for a theme without an icon.
  virtual Sprite GetEventMineBadgeIcon(EventMineResource theme) const = 0;
  // "Candy Badge" or "Candy Gold Badge".
  virtual std::string GetLocalizedBadgeName(EventMineResource theme, EventBadgeType badge) const = 0;
  // With a completion time, the mine's name and the time (at most two units, coloured, on one line); without, the
  // mine's name and the badge's.
  virtual std::string GetLocalizedBadgeText(EventMineResource theme, EventBadgeType badge,
                                            std::optional<TimeSpan> completionTime = std::nullopt) const = 0;
  virtual std::string GetLocalizedBadgeTextWithCompletionTime(EventMineResource theme, TimeSpan duration) const = 0;
};

// --- One stored event ---------------------------------------------------------------------------------------------

// What the event mine needs of its event's times.
class IEventMineData {
 public:
  virtual ~IEventMineData() = default;
  // The stored theme, or the event's id where none was stored (0 or 1).
  virtual lw::EventMineResource EventMineResource() const = 0;
  virtual DateTime OriginalEndTime() const = 0;
  // The end with the bought extra time.
  virtual DateTime EndTime() const = 0;
};

// The extra time bought for an event.
class IEventExtraTimeData {
 public:
  virtual ~IEventExtraTimeData() = default;
  virtual int64_t ExtraSecondsPurchased() const = 0;
  virtual bool ExtraTimeOfferDismissedByUser() const = 0;
  // Signals a change, also for the same value.
  virtual void SetExtraTimeOfferDismissedByUser(bool dismissed) = 0;
  virtual int NumberOfContinuesPurchased() const = 0;
  // Counts a continue for positive seconds; signals a change in any case.
  virtual void AddExtraSecondsPurchased(int64_t extraSeconds) = 0;
};

// One stored event, over its record in the savegame: every read is the record's current value. Writes that "signal"
// emit on Changed, which the event mine service forwards.
class IEventDataModel : public IEventExtraTimeData, public IEventMineData {
 public:
  virtual Observable<Unit> Changed() const = 0;

  virtual int EventID() const = 0;
  virtual const std::string& AssetBundleKey() const = 0;
  virtual bool ActiveOnServer() const = 0;
  virtual DateTime StartTime() const = 0;

  // Tutorials: completed before the start or after it; no signal.
  virtual bool TutorialCompletedAfterEventStarted() const = 0;
  virtual bool TutorialCompletedBeforeEventStarted() const = 0;
  virtual void CompleteTutorial(bool eventStarted) = 0;

  // Progress. UpdateUnlockedRewards stores the counts, takes the time of a Participation or Gold badge, and signals.
  virtual bool EventMineEntered() const = 0;
  virtual void SetEventMineEntered(bool entered) = 0;  // no signal
  virtual int TotalRewards() const = 0;
  virtual void SetTotalRewards(int total) = 0;  // no signal
  virtual int UnlockedRewards() const = 0;
  virtual int HighestUnlockedRewardTier() const = 0;  // -1 before the first
  virtual void UpdateUnlockedRewards(int unlockedRewards, int highestUnlockedRewardTier,
                                     std::optional<EventBadgeType> badge) = 0;
  virtual DateTime ParticipationTime() const = 0;
  virtual DateTime CompletionTime() const = 0;
  virtual lw::ProgressTimestampState ProgressTimestampState() const = 0;
  virtual bool RewardsCollected() const = 0;
  // Signals only when the value changes.
  virtual void CollectRewards(bool collected) = 0;

  // The backend's tuning of the event.
  virtual int RotationId() const = 0;
  virtual int EliteBadgeTime() const = 0;  // seconds
  virtual double EventDifficulty() const = 0;

  // Offers: small, big and huge in this order; the decoration offer (0 for none); what was bought of them.
  virtual std::vector<int> EventOfferIds() const = 0;
  virtual int SmallOfferId() const = 0;
  virtual int BigOfferId() const = 0;
  virtual int HugeOfferId() const = 0;
  virtual int DecorationOfferId() const = 0;
  virtual EventOfferType InterstitialOfferType() const = 0;
  virtual const std::vector<int>& PurchasedSpecialOfferIds() const = 0;
  virtual void AddPurchasedOfferId(int offerId) = 0;  // appends, also an id already there; signals
  virtual bool OffersVisualized() const = 0;
  virtual void SetOfferVisualized() = 0;  // no signal

  // Takes the backend's newer data of the same event: its times, theme, bundle, tuning and offers, not its progress.
  virtual void UpdateFromDto(const EventMineDataDto& data) = 0;
};

// --- All stored events --------------------------------------------------------------------------------------------

// The one owner of the stored events' models, which it makes anew for each savegame (project level).
class IEventMineService {
 public:
  virtual ~IEventMineService() = default;

  // The stored event with the highest id; null without one.
  virtual IEventDataModel* CurrentEvent() const = 0;
  // A model that signalled a change, or was just added.
  virtual Observable<IEventDataModel*> Changed() const = 0;
  virtual std::vector<IEventDataModel*> AllEvents() const = 0;
  // The last event data taken from the backend since the savegame was set; a new subscriber gets it at once.
  virtual Observable<EventMineDataDto> ReceivedEventMineData() const = 0;
  // The island's countdown to the start has ended.
  virtual void OnEventStartCountdownReachesZero() = 0;
  // Makes the model of a record just added to the savegame; nothing for an id without a record.
  virtual void AddNewEventDataModel(int eventId) = 0;

  // The savegame's badge order: event ids as the backend ranks them, earlier first.
  virtual const std::vector<int>& BadgeOrder() const = 0;
  // f(resource2) - f(resource1), with f the position in the badge order when both stand in it, else the number.
  virtual int CompareBadgeOrder(int resource1, int resource2) const = 0;
};

class ICheatEventMineService {
 public:
  virtual ~ICheatEventMineService() = default;
  // As if the backend had sent it.
  virtual void CheatEventMine(const EventMineDataDto& data) = 0;
  virtual bool BackendBlocked() const = 0;
  virtual void SetBackendBlocked(bool blocked) = 0;
};

// Where the backend's event data comes from (project level).
class IEventMineBackend {
 public:
  virtual ~IEventMineBackend() = default;
  // Asks the server directly; a failure changes nothing.
  virtual void RequestCurrentEventMineData() = 0;
  // The current event data, never empty: a new subscriber gets the current value at once, if there is one.
  virtual Observable<EventMineDataDto> GotEventMineData() const = 0;
  // Forgets the current event data, silently.
  virtual void ResetEventMineData() = 0;
};

// --- The current event's content ----------------------------------------------------------------------------------

// What an event's bundle holds: its look, loaded. The pictures stay valid after the bundle is gone.
class IEventMineConfig {
 public:
  virtual ~IEventMineConfig() = default;

  virtual Sprite EventMineBuildingSprite() const = 0;
  virtual Sprite EventOfferIcon() const = 0;
  virtual Sprite EventIslandSprite() const = 0;
  virtual Sprite EventWaterSprite() const = 0;
  // The event mine's continent (buildings, cash) and ore.
  virtual const ContinentResourceEntity& EventContinentConfig() const = 0;
  virtual const MineResourceEntity& EventResourceConfig() const = 0;
  // The pictures of an offer kind. Throws ContentError unless the bundle has exactly one set for it.
  virtual const OfferImages& GetCurrentEventLimitedOfferImages(EventOfferType type) const = 0;
  // One of the event's small icons for texts, such as "cash"; the empty sprite for one the bundle lacks.
  virtual Sprite InlineSprite(const std::string& name) const = 0;
  // The soundtrack's clip name, for SoundService.
  virtual const std::string& EventMineSoundTrack() const = 0;
  // The palette's main colours, "#rrggbb": for texts and panels that wear the event's look.
  virtual const std::string& PrimaryColor() const = 0;
  virtual const std::string& AccentColor() const = 0;
  // The bundle's key: which look this is.
  virtual const std::string& BundleKey() const = 0;
};

// Loads the current event's content and forgets old events' bundles (project level).
class IEventMineLoader {
 public:
  virtual ~IEventMineLoader() = default;
  // Only the latest call's promise settles. Refused ("No cache and Server not initialized") while neither the server
  // state nor the device's cache can give the bundle.
  virtual Promise<std::shared_ptr<const IEventMineConfig>> Load(int eventId, const std::string& assetBundleKey) = 0;
  // 0 to 1 while loading; -1 before a load started.
  virtual ReadOnlyProperty<float> DownloadProgress() const = 0;
};

// The one facade of the current event (project level). Without an event every answer says so.
class IEventMineProxyService {
 public:
  virtual ~IEventMineProxyService() = default;

  // (Re)binds to the event mine service and switches to its current event; each game-scene build runs it first.
  virtual void CheckEventMine() = 0;

  // The event: whether there is one, and its identity.
  virtual bool IsEventActive() const = 0;
  virtual std::optional<lw::EventMineResource> EventMineResource() const = 0;
  virtual std::optional<int> EventId() const = 0;
  virtual int RotationId() const = 0;  // 1 without event
  virtual const std::string& AssetBundleKey() const = 0;
  virtual double EventDifficulty() const = 0;  // 1.0 without event
  // There is an event, its rewards are all unlocked and not yet collected.
  virtual bool CanCollectReward() const = 0;

  // Its content: null while not loaded; the download's progress as the loader tells it.
  virtual ReadOnlyProperty<std::shared_ptr<const IEventMineConfig>> EventMineConfig() const = 0;
  virtual ReadOnlyProperty<float> DownloadProgress() const = 0;
  // The message of each failed load of the content.
  virtual Observable<std::string> ContentLoadFailed() const = 0;
  // The badge icon of the theme, else the content's building; the content's island and water. Empty when not had.
  virtual Sprite GetEventBuildingSprite() const = 0;
  virtual Sprite GetEventIslandSprite() const = 0;
  virtual Sprite GetEventWaterSprite() const = 0;

  // Its offers. An offer id (either sign) is small, big, huge or decoration by the event's ids, else small.
  virtual std::vector<int> EventOfferIds() const = 0;        // small, big, huge; empty without event
  virtual std::optional<int> DecorationOfferId() const = 0;  // none without event or for id 0
  // Throws ArgumentOutOfRangeError ("eventOfferType") for NoOffer.
  virtual int GetOfferId(EventOfferType type) const = 0;
  virtual EventOfferType OfferTypeOf(int offerId) const = 0;
  // Needs the content.
  virtual const OfferImages& GetOfferImages(int offerId) const = 0;
  // "Candy Small Offer" and the like, by the offer's kind.
  virtual std::string EventLocalizedOffer(int offerId) const = 0;
  virtual EventOfferType InterstitialOfferType() const = 0;
  // The tier from which the interstitial shows: 5.
  virtual int RequiredTierForInterstitial() const = 0;
  virtual bool IsOfferVisualized() const = 0;
  virtual void SetOffersVisualized() = 0;
};

// Holds a game-scene build of the event mine until its content is there (savegame level). Without the bundle, or when
// the load fails or stands still for 30 s, the build goes on with mine 1 and a banner says why.
class IEventMineAssetLoading {
 public:
  virtual ~IEventMineAssetLoading() = default;
  virtual bool IsLoading() const = 0;
  virtual void Check() = 0;
  // The device holds the current event's bundle at its recorded version.
  virtual bool AssetBundleAvailable() const = 0;
};

// --- Whether event mines are open ---------------------------------------------------------------------------------

// Event mines open once the first mine has five shafts, or has been prestiged (savegame level).
class IEventMinesStateService {
 public:
  virtual ~IEventMinesStateService() = default;
  virtual ReadOnlyProperty<bool> EventMinesAreUnlocked() const = 0;
};

}  // namespace lw
