#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/json/fields.h"

namespace lw {

// What the attribution and app-analytics services are told of. The preferences store the numbers.
LW_ENUM(AnalyticsEventType, ReachedCoalShaft5 = 0, ReachedCoalShaft10, ReachedCoalShaft20, CancelledPurchase, AdWatched,
        Purchase, SuperManagerUnlocked, ShopOfferOpened, IceContinentUnlocked, FireContinentUnlocked,
        ExpeditionCompleted, EventMineEnded, FacebookConnect, FriendInvited, GoldMineUnlocked, MainlandUnlocked,
        DawnContinentUnlocked, TwentyDollarSpecialPurchaseBought, HundredDollarSpecialPurchaseBought,
        PlayerChurnedRewardCollected, ItemTicketImpression, ItemTicketRedeemed, SegmentedOfferImpression);

struct AnalyticsEventConfig {
  AnalyticsEventType EventType{};
  std::string Name = "name_not_found";
  bool SendToAttribution = false;
  bool SendToAppAnalytics = false;
  bool SendOnce = false;
  LW_FIELDS(EventType, Name, SendToAttribution, SendToAppAnalytics, SendOnce)
};

// content/config/analytics.json
struct AnalyticsConfig {
  // A type without a row goes nowhere. One with two rows throws InvalidOperationError.
  AnalyticsEventConfig For(AnalyticsEventType type) const;

  std::string AttributionDeveloperKey;
  std::string GooglePublicKey;
  std::vector<AnalyticsEventConfig> Events;
  LW_FIELDS(AttributionDeveloperKey, GooglePublicKey, Events)
};

// content/config/special_purchases.json: the products whose purchase the attribution service also hears of as an event
// of its own, once on this device.
struct SpecialPurchaseEventConfig {
  struct SpecialEvent {
    std::string StoreId;
    AnalyticsEventType SentEvent{};
    LW_FIELDS(StoreId, SentEvent)
  };

  // Those of the entries of exactly this store id, in list order.
  std::vector<AnalyticsEventType> GetAdditionalEvents(std::string_view storeId) const;

  std::vector<SpecialEvent> Events;
  LW_FIELDS(Events)
};

}  // namespace lw
