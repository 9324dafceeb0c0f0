#pragma once

#include "analytics/analytics_context.h"
#include "engine/json/fields.h"
#include "ui/feedback/confirm_popup.h"

namespace lw {

class IConsumableConversionService;
class IConsumableSpriteService;
class IEventBus;
class ISuperCashInteractionService;

// content/config/confirm_popup.json: the picture of each kind of purchase.
struct ConfirmPopupConfig {
  std::string MineshaftSprite;
  std::string BarrierSprite;
  std::string TripleIdleCashSprite;

  LW_FIELDS(MineshaftSprite, BarrierSprite, TripleIdleCashSprite)
};

class PurchaseConfirmPopupService final : public Implements<IPurchaseConfirmPopupService> {
 public:
  LW_INJECT(PurchaseConfirmPopupService(IViewContextFactory<GenericConfirmPopupInstaller>& popups,
                                        const ConfirmPopupConfig& config, IPremiumCurrencyProvider& superCash,
                                        ISuperCashInteractionService& funnel,
                                        const IConsumableConversionService& conversions,
                                        IConsumableSpriteService& sprites, IEventBus& bus, IDisposer& disposer))
      : popups_(popups),
        config_(config),
        superCash_(superCash),
        funnel_(funnel),
        conversions_(conversions),
        sprites_(sprites),
        bus_(bus),
        disposer_(disposer) {}

  Promise<ConfirmationPopupResult> ConfirmUnlockMineshaftWithSuperCash(double superCashCost) override;
  Promise<ConfirmationPopupResult> ConfirmRegionUnlockWithSuperCash(double superCashCost) override;
  Promise<ConfirmationPopupResult> ConfirmTripleIdleCash(double superCashCost, Action onTransactionAccepted) override;
  Promise<ConfirmationPopupResult> ConfirmConsumablePurchaseWithSuperCash(IConsumableItem& item,
                                                                          std::optional<CashType> cashType) override;
  Promise<ConfirmationPopupResult> ConfirmSuperManagerUpgradeMissingGemsWithSuperCash(double superCashCost,
                                                                                      GemType gemType,
                                                                                      double missingGems) override;
  Promise<ConfirmationPopupResult> ConfirmBuySkillPointWithSuperCash(std::int64_t amount, double superCashCost,
                                                                     SkillType skillType) override;
  Promise<ConfirmationPopupResult> ConfirmBuyMissingSkillpointsWithSuperCash(std::int64_t amount, double superCashCost,
                                                                             SkillType skillType) override;
  Promise<ConfirmationPopupResult> ConfirmSkipEventSeasonLevelWithSuperCash(int experience, const Sprite& currency,
                                                                            double superCashCost) override;
  Promise<ConfirmationPopupResult> ConfirmFeaturePurchaseWithSuperCash(const ConfirmPopupVto& question,
                                                                       double superCashCost) override {
    return OpenConfirmationPopup(question, superCashCost);
  }

 private:
  // The funnel: the popup opened with what it is about, then either paid or closed.
  // A spend in the middle of a longer flow keeps the funnel open.
  Promise<ConfirmationPopupResult> OpenWithTracking(AnalyticsContext about, ConfirmPopupVto question, double cost,
                                                    bool midPoint = false);
  // Asks; a "Yes" that the balance does not cover offers super cash, and stands if the player then has enough.
  Promise<ConfirmationPopupResult> OpenConfirmationPopup(ConfirmPopupVto question, double cost);
  Promise<ConfirmationPopupResult> TestForEnoughSuperCash(ConfirmationPopupResult result, double cost);
  // Confirmed at once while the balance covers the cost; otherwise when the player buys enough super cash.
  Promise<bool> EnsureSuperCash(double cost);

  IViewContextFactory<GenericConfirmPopupInstaller>& popups_;
  const ConfirmPopupConfig& config_;
  const IPremiumCurrencyProvider& superCash_;
  ISuperCashInteractionService& funnel_;
  const IConsumableConversionService& conversions_;
  const IConsumableSpriteService& sprites_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The usual question: "Confirm Purchase", the balance, and "Yes".
ConfirmPopupVto GenericPurchaseConfirmPopupVto(std::string confirmBuyText, Sprite itemPreview);

}  // namespace lw
