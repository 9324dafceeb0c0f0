#pragma once

#include <string_view>
#include <vector>

#include "analytics/analytics_context.h"
#include "domain/event_types.h"
#include "domain/gem_type.h"
#include "domain/offer_types.h"
#include "domain/skill_type.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"

// A purchase funnel is the player's path from where a purchase was offered to where that ended.
namespace lw {

class IAnalyticsBus;
class IConsumable;
class IConsumableConversionService;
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

// The details that go with a point: each operation makes a new map.
class IInteractionPointDataGenerator {
 public:
  virtual ~IInteractionPointDataGenerator() = default;

  // A point without details.
  virtual AnalyticsContext GenericInteractionData() const = 0;
  // The store's transaction, when there is one; the offer is known by the flow's other points.
  virtual AnalyticsContext OfferInteractionData(int offerId, const std::string& transactionId = {}) const = 0;
  // The same, and why the store did not sell: the name of its failure.
  virtual AnalyticsContext OfferPurchaseFailureData(int offerId, std::string_view failureReason,
                                                    const std::string& transactionId) const = 0;
  virtual AnalyticsContext ShopCategoryData(ShopCategoryType category) const = 0;

  // What super cash is about to be spent on.
  virtual AnalyticsContext SuperCashFeatureInteractionData(SuperCashInteractionType type) const = 0;
  // An item: its own analytics context and its kind; with its cost too, when that is given.
  virtual AnalyticsContext SuperCashConsumableInteractionData(const IConsumable& item) const = 0;
  virtual AnalyticsContext SuperCashConsumableInteractionData(const IConsumable& item, double superCashCost) const = 0;
  virtual AnalyticsContext SuperCashSpentInteractionData(double amount) const = 0;
  virtual AnalyticsContext SuperCashSkillPointInteractionData(SkillType skillType) const = 0;
  virtual AnalyticsContext SuperCashSkillTreeResetInteractionData(SkillTreeResetType resetType) const = 0;
  virtual AnalyticsContext SuperCashEventMineExtraTimeInteractionData(EventMineResource resource) const = 0;
  virtual AnalyticsContext SuperCashSuperManagerUpgradeMissingGemsInteractionData(GemType gemType) const = 0;
  virtual AnalyticsContext PurchaseInteractionData(SuperCashInteractionType context, double superCashCost) const = 0;
  virtual AnalyticsContext EventSeasonSkipInteractionData(int level) const = 0;
};

class InteractionPointDataGenerator final : public Implements<IInteractionPointDataGenerator> {
 public:
  LW_INJECT(InteractionPointDataGenerator(const IConsumableConversionService& conversions))
      : conversions_(conversions) {}

  AnalyticsContext GenericInteractionData() const override { return {}; }
  AnalyticsContext OfferInteractionData(int offerId, const std::string& transactionId) const override;
  AnalyticsContext OfferPurchaseFailureData(int offerId, std::string_view failureReason,
                                            const std::string& transactionId) const override;
  AnalyticsContext ShopCategoryData(ShopCategoryType category) const override;
  AnalyticsContext SuperCashFeatureInteractionData(SuperCashInteractionType type) const override;
  AnalyticsContext SuperCashConsumableInteractionData(const IConsumable& item) const override;
  AnalyticsContext SuperCashConsumableInteractionData(const IConsumable& item, double superCashCost) const override;
  AnalyticsContext SuperCashSpentInteractionData(double amount) const override;
  AnalyticsContext SuperCashSkillPointInteractionData(SkillType skillType) const override;
  AnalyticsContext SuperCashSkillTreeResetInteractionData(SkillTreeResetType resetType) const override;
  AnalyticsContext SuperCashEventMineExtraTimeInteractionData(EventMineResource resource) const override;
  AnalyticsContext SuperCashSuperManagerUpgradeMissingGemsInteractionData(GemType gemType) const override;
  AnalyticsContext PurchaseInteractionData(SuperCashInteractionType context, double superCashCost) const override;
  AnalyticsContext EventSeasonSkipInteractionData(int level) const override;

 private:
  const IConsumableConversionService& conversions_;
};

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
  // What the callers make their points' details with.
  virtual const IInteractionPointDataGenerator& DataGenerator() const = 0;
};

// The funnel of a purchase with super cash: its confirmation opened (with what it is about), then either the super
// cash spent or the confirmation closed. A spend in the middle of a longer flow (a mystery reward) keeps the flow open.
class ISuperCashInteractionService {
 public:
  virtual ~ISuperCashInteractionService() = default;

  virtual void ConfirmationOpened(const IConsumable& item) = 0;
  virtual void ConfirmationOpened(SuperCashInteractionType feature) = 0;
  virtual void ConfirmationOpened(SkillType skillPoints) = 0;
  virtual void ConfirmationOpened(SkillTreeResetType reset) = 0;
  virtual void ConfirmationOpened(EventMineResource extraTime) = 0;
  virtual void ConfirmationOpened(GemType missingGems) = 0;
  // The event season level that is skipped.
  virtual void ConfirmationOpened(int seasonLevel) = 0;
  virtual void SuperCashSpent(double amount) = 0;
  virtual void MidPointSuperCashSpent(double amount) = 0;
  virtual void ConfirmationClosed() = 0;
};

class SuperCashInteractionService final : public Implements<ISuperCashInteractionService> {
 public:
  LW_INJECT(SuperCashInteractionService(IPurchaseInteractionTrackingService& funnel)) : funnel_(funnel) {}

  void ConfirmationOpened(const IConsumable& item) override;
  void ConfirmationOpened(SuperCashInteractionType feature) override;
  void ConfirmationOpened(SkillType skillPoints) override;
  void ConfirmationOpened(SkillTreeResetType reset) override;
  void ConfirmationOpened(EventMineResource extraTime) override;
  void ConfirmationOpened(GemType missingGems) override;
  void ConfirmationOpened(int seasonLevel) override;
  void SuperCashSpent(double amount) override;
  void MidPointSuperCashSpent(double amount) override;
  void ConfirmationClosed() override;

 private:
  void Opened(AnalyticsContext about);
  const IInteractionPointDataGenerator& Data() const { return funnel_.DataGenerator(); }

  IPurchaseInteractionTrackingService& funnel_;
};

// The funnel of the shop itself: its button opens one, and its closing ends it.
class ShopInteractionModel {
 public:
  LW_INJECT(ShopInteractionModel(IPurchaseInteractionTrackingService& funnel)) : funnel_(funnel) {}

  void AccessShop() { funnel_.StartRecording(InteractionAccessPoint::ShopButton, {}); }
  void ExitShop() { funnel_.EndRecording(InteractionExitPoint::ShopClose, {}); }

 private:
  IPurchaseInteractionTrackingService& funnel_;
};

// The funnel through the popups that lead to the shop: not enough super cash, not enough boosts.
class IPopupOfferInteractionModel {
 public:
  virtual ~IPopupOfferInteractionModel() = default;

  virtual void ReportInteractionAccessPoint(InteractionAccessPoint point) = 0;
  virtual void ReportNotEnoughSuperCashOpen() = 0;
  virtual void ReportShopOpen(ShopCategoryType category) = 0;
  virtual void ReportInteractionExitPoint() = 0;
};

class PopupOfferInteractionModel final : public Implements<IPopupOfferInteractionModel> {
 public:
  LW_INJECT(PopupOfferInteractionModel(IPurchaseInteractionTrackingService& funnel)) : funnel_(funnel) {}

  void ReportInteractionAccessPoint(InteractionAccessPoint point) override { funnel_.StartRecording(point, {}); }
  void ReportNotEnoughSuperCashOpen() override { funnel_.Record(InteractionMidPoint::PopupNotEnoughSuperCash, {}); }
  void ReportShopOpen(ShopCategoryType category) override {
    funnel_.Record(InteractionMidPoint::GoToShop, funnel_.DataGenerator().ShopCategoryData(category));
  }
  void ReportInteractionExitPoint() override { funnel_.EndRecording(InteractionExitPoint::ClosePopup, {}); }

 private:
  IPurchaseInteractionTrackingService& funnel_;
};

// An absence of 15 seconds also ends the flow.
class PurchaseInteractionTrackingService final : public Implements<IPurchaseInteractionTrackingService> {
 public:
  LW_INJECT(PurchaseInteractionTrackingService(const IInteractionPointDataGenerator& data, IAnalyticsBus& analytics,
                                               IEventBus& bus, IDisposer& disposer));

  void StartRecording(InteractionAccessPoint point, AnalyticsContext data) override;
  void Record(InteractionMidPoint point, AnalyticsContext data) override;
  void EndRecording(InteractionExitPoint point, AnalyticsContext data) override;
  const IInteractionPointDataGenerator& DataGenerator() const override { return data_; }

 private:
  void AddPoint(const std::string& name, AnalyticsContext data);

  const IInteractionPointDataGenerator& data_;
  IAnalyticsBus& analytics_;
  std::vector<AnalyticsContext> points_;
};

}  // namespace lw
