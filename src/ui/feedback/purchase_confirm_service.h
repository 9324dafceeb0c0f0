#pragma once

#include "analytics/analytics_context.h"
#include "engine/json/fields.h"
#include "ui/feedback/confirm_popup.h"

namespace lw {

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

// How a purchase's confirmation reports to the super cash funnel. Outside the service: a default argument of one of
// its functions cannot use the member initialisers of a type nested in it, which clang reads only once the service is
// complete.
struct PurchaseFunnel {
  // A spend in the middle of a longer flow (a mystery reward) keeps the funnel open.
  bool MidPoint = false;
  // Whether a player who lacked the super cash and bought none closes the funnel.
  bool ReportsUnasked = true;
};

class PurchaseConfirmPopupService final : public Implements<IPurchaseConfirmPopupService> {
 public:
  LW_INJECT(PurchaseConfirmPopupService(IViewContextFactory<GenericConfirmPopupInstaller>& popups,
                                        const ConfirmPopupConfig& config, IPremiumCurrencyProvider& superCash,
                                        ISuperCashInteractionService& funnel, IConsumableSpriteService& sprites,
                                        IEventBus& bus, IDisposer& disposer))
      : popups_(popups),
        config_(config),
        superCash_(superCash),
        funnel_(funnel),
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
  Promise<ConfirmationPopupResult> ConfirmSkipEventSeasonLevelWithSuperCash(int level, int experience,
                                                                            const Sprite& currency,
                                                                            double superCashCost) override;
  Promise<ConfirmationPopupResult> ConfirmFeaturePurchaseWithSuperCash(const ConfirmPopupVto& question,
                                                                       double superCashCost) override {
    return OpenConfirmationPopup(question, superCashCost);
  }

 private:
  using Funnel = PurchaseFunnel;
  // The funnel: the popup opened with what it is about (whatever ISuperCashInteractionService::ConfirmationOpened
  // takes), then either paid or closed.
  template <typename About>
  Promise<ConfirmationPopupResult> OpenWithTracking(About about, ConfirmPopupVto question, double cost,
                                                    Funnel funnel = {});
  // The same, once the balance covers the cost, before the popup opens.
  template <typename About>
  Promise<ConfirmationPopupResult> OpenAfterSuperCashCheck(About about, ConfirmPopupVto question, double cost,
                                                           Funnel funnel = {});
  // Asks; a "Yes" that the balance does not cover offers super cash, and stands if the player then has enough.
  Promise<ConfirmationPopupResult> OpenConfirmationPopup(ConfirmPopupVto question, double cost);
  Promise<ConfirmationPopupResult> TestForEnoughSuperCash(ConfirmationPopupResult result, double cost);
  // Confirmed at once while the balance covers the cost; otherwise when the player buys enough super cash.
  Promise<bool> EnsureSuperCash(double cost);

  IViewContextFactory<GenericConfirmPopupInstaller>& popups_;
  const ConfirmPopupConfig& config_;
  const IPremiumCurrencyProvider& superCash_;
  ISuperCashInteractionService& funnel_;
  const IConsumableSpriteService& sprites_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The usual question: "Confirm Purchase", the balance, and "Yes".
ConfirmPopupVto GenericPurchaseConfirmPopupVto(std::string confirmBuyText, Sprite itemPreview);

}  // namespace lw
