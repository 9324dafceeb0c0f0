#pragma once

#include <vector>

#include "analytics/analytics_context.h"
#include "domain/offer_types.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"

// A purchase funnel is the player's path from where a purchase was offered to where that ended.
namespace lw {

class IAnalyticsBus;
class IEventBus;

LW_ENUM(InteractionAccessPoint, BannerEventMine = 0, BannerIdleCash, BannerAdBoost, Bubble, BubbleDailyReward,
        BubbleDailyDelivery, BannerBubble, HudButton, Interstitial, InterstitialSeasonEnd, LinkBoost, LinkCollectible,
        LinkForge, LinkLuckyWheel, LinkSeasonPass, LinkSuperManager, LinkDailyDelivery, LinkDeliveryReady,
        PanelDecoration, SeasonCollect, ShopButton, ShopIsland, ShopButtonCollectibles, Widget, WidgetSkillTree,
        PopupInsufficientBoost);
LW_ENUM(InteractionMidPoint, OfferBanner = 0, Reminder, GoToShop, UpgradeSeasonPass, BuyConfirmationPopupOpen,
        PopupNotEnoughSuperCash, BuyAgainMysteryBoost, Purchase, BuyConfirmationPopupClose, BuyAgainLuckyWheelSpin,
        BuyAgainLuckyDraw, BuyMysteryBoostWithTicket, BuyAgainMysteryBoostWithTicket);
LW_ENUM(InteractionExitPoint, ApplicationPauseTimeout = 0, InterstitialClose, OfferClose, Purchase, PurchaseFailed,
        PurchaseValidationFailed, SeasonCollectClose, SeasonEndInterstitialClose, ShopClose, FreeCalendarOfferClaimed,
        ClosePopup, CollectibleBubble, BuyConfirmationPopupClose, MysteryBoostClose, LuckyWheelClose, LuckyDrawClose,
        FlowInterrupted);

// What the player is about to spend super cash on.
LW_ENUM(SuperCashInteractionType, SuperManagerReroll = 0, RegionUnlock, MineshaftUnlock, ConsumablePurchase,
        EventSeasonSkip, LuckyDraw, LuckyWheel);

// The details that go with a point. One without any takes `{}`.
namespace InteractionPointDataGenerator {

AnalyticsContext SuperCashFeatureInteractionData(SuperCashInteractionType type);
AnalyticsContext SuperCashSpentInteractionData(double amount);
// The offer, by its positive id, and, when it is known, the store's transaction.
AnalyticsContext OfferInteractionData(int offerId, const std::string& transactionId = {});
AnalyticsContext ShopCategoryData(ShopCategoryType category);

}  // namespace InteractionPointDataGenerator

// Keeps the points of the flow in progress, and sends them as one event when it ends.
class IPurchaseInteractionTrackingService {
 public:
  virtual ~IPurchaseInteractionTrackingService() = default;

  // Ends a flow that is in progress as interrupted.
  virtual void StartRecording(InteractionAccessPoint point, AnalyticsContext data) = 0;
  // Opens a flow if there is none.
  virtual void Record(InteractionMidPoint point, AnalyticsContext data) = 0;
  // Without a flow in progress, only the outcome of a purchase is recorded.
  virtual void EndRecording(InteractionExitPoint point, AnalyticsContext data) = 0;
};

// An absence of 15 seconds also ends the flow.
class PurchaseInteractionTrackingService final : public Implements<IPurchaseInteractionTrackingService> {
 public:
  LW_INJECT(PurchaseInteractionTrackingService(IAnalyticsBus& analytics, IEventBus& bus, IDisposer& disposer));

  void StartRecording(InteractionAccessPoint point, AnalyticsContext data) override;
  void Record(InteractionMidPoint point, AnalyticsContext data) override;
  void EndRecording(InteractionExitPoint point, AnalyticsContext data) override;

 private:
  void AddPoint(const std::string& name, AnalyticsContext data);

  IAnalyticsBus& analytics_;
  std::vector<AnalyticsContext> points_;
};

}  // namespace lw
