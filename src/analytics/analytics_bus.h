#pragma once

#include <string>

#include "engine/json/mapping.h"

namespace lw {

// The data platform's standard events, and the game's own. The names travel.
LW_ENUM(DataPlatformEventName, AdWatched = 0, Attribution, IapPurchaseSucceeded, IapPurchaseCancelled,
        PremiumCurrencyGained, PremiumCurrencySpent, SessionStart, ShopOpened, IapImpression, SubscriptionPurchase,
        EconomyTransaction);
LW_ENUM(DataEventName, AppStartMetrics = 0, InventorySnapshot, KeyForgeStateChanged, ProgressionMilestone, MineSwitch,
        BackendMigrationStatus, TechnicalHealthAlert, UiInteraction, PurchaseInteractionEvent, AssetBundleStatus,
        InAppMessageCampaignDetails, ControlGroupDetails);

// A record that names its event, and lists its members, if it has any, with LW_FIELDS.
template <class T>
concept DataPlatformPayload = requires {
  EnumName(T::EventName);
};

// The one door to the data platform. Publishing never fails and never waits.
class IAnalyticsBus {
 public:
  virtual ~IAnalyticsBus() = default;

  template <DataPlatformPayload Payload>
  void Publish(const Payload& payload) {
    if constexpr (std::is_empty_v<Payload>) {
      Publish(EnumName(Payload::EventName), Json::Object());
    } else {
      Publish(EnumName(Payload::EventName), ToJson(payload));
    }
  }
  void Publish(const std::string& eventName) { Publish(eventName, Json()); }
  virtual void Publish(const std::string& eventName, Json payload) = 0;
};

}  // namespace lw
