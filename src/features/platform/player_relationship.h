#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/json/fields.h"
#include "engine/json/json.h"
#include "engine/reactive/subject.h"
#include "features/events/events_events.h"

// Four moments of the player's relationship with the game, kept ready for a service that would hear of them: the
// first session, the starter package's shaft in the untouched coal mine, an event badge earned, and a purchase. No
// such service is linked, so nothing here is sent; each keeps what a sender would need.

namespace lw {

class ICustomLifecycle;
class IDisposer;
class IEventBus;
class ILogger;
class IMineIdentifierData;
class IOfferDataService;
class ISelectedSavegameService;
struct PlayerDataSavegame;

// Whether the first session's start has been told, once per savegame. Savegame level.
class IFirstSessionStartPersistence {
 public:
  virtual ~IFirstSessionStartPersistence() = default;
  virtual bool SentFirstSessionStart() const = 0;
  virtual void SetSentFirstSessionStart(bool sent) = 0;
};

class FirstSessionStartPersistence final : public Implements<IFirstSessionStartPersistence> {
 public:
  LW_INJECT(FirstSessionStartPersistence(PlayerDataSavegame& player)) : player_(player) {}

  bool SentFirstSessionStart() const override;
  void SetSentFirstSessionStart(bool sent) override;

 private:
  PlayerDataSavegame& player_;
};

// A sender tells "FirstSessionStart" once the game is up, then marks it sent; whatever waited for it is dropped with
// the lifecycle. Savegame level.
class FirstSessionStartService final : public Implements<IInitializable> {
 public:
  static constexpr const char* EventName = "FirstSessionStart";

  LW_INJECT(FirstSessionStartService(IFirstSessionStartPersistence& persistence, ILogger& logger,
                                     ICustomLifecycle& lifecycle));

  void Initialize() override;
  // Whether it had been sent when the savegame was loaded.
  bool WasSent() const { return wasSent_; }
  void SendFirstSessionStartEvent();

 private:
  IFirstSessionStartPersistence& persistence_;
  ILogger& logger_;
  ICustomLifecycle& lifecycle_;
  bool wasSent_ = false;
};

// "CoalMineshaft5Unlocked": the highest shaft crossing the starter package's tier, in the coal mine before its first
// prestige. Game level.
class StarterPackageEventModel final {
 public:
  static constexpr const char* EventName = "CoalMineshaft5Unlocked";

  LW_INJECT(StarterPackageEventModel(const ISelectedSavegameService& selected, const IMineIdentifierData& mines,
                                     int tierToShowStarterPackage))
      : selected_(selected), mines_(mines), tier_(tierToShowStarterPackage) {}

  // The change from the one highest shaft to the other crosses the tier.
  bool StarterPackageCorridorUnlocked(int oldShaft, int newShaft) const {
    return oldShaft < tier_ && tier_ <= newShaft;
  }
  bool IsUnprestigedCoalMine() const;

 private:
  const ISelectedSavegameService& selected_;
  const IMineIdentifierData& mines_;
  int tier_;
};

// "EventBadgeEarned": each badge that a reward tier brings, with its type under "Type". Project level.
class RemoteSendEventBadgeEarnedCustomEventService final {
 public:
  static constexpr const char* EventId = "EventBadgeEarned";
  static constexpr const char* KeyBadgeType = "Type";

  LW_INJECT(RemoteSendEventBadgeEarnedCustomEventService(IEventBus& bus, IDisposer& disposer));

  Observable<EventBadgeType> EarnedBadges() const { return earned_; }
  static OrderedMap<std::string, int> GetProperties(EventBadgeType badge);

 private:
  Subject<EventBadgeType> earned_;
};

// content/config/remote_offer_keys.json: the names under which a purchase's details are told.
struct RemoteOfferKeyConfig {
  std::string PurchaseEventId = "PurchaseEventId";
  std::string OfferName = "OfferName";
  LW_FIELDS(PurchaseEventId, OfferName)
};

// What a purchase report would carry besides the store's receipt: the product's id, and the offer's name where a
// message gave it one. Project level.
class RemoteSendPurchaseEventService final {
 public:
  LW_INJECT(RemoteSendPurchaseEventService(const IOfferDataService& offers, const RemoteOfferKeyConfig& keys))
      : offers_(offers), keys_(keys) {}

  Json GetExtraData(int productId) const;

 private:
  const IOfferDataService& offers_;
  const RemoteOfferKeyConfig& keys_;
};

}  // namespace lw
