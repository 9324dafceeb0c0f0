#pragma once

#include "engine/json/fields.h"
#include "ui/feedback/confirm_popup.h"

namespace lw {

class IEventBus;
class IPurchaseInteractionTrackingService;
enum class SuperCashInteractionType;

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
                                        IPurchaseInteractionTrackingService& funnel, IEventBus& bus,
                                        IDisposer& disposer))
      : popups_(popups), config_(config), superCash_(superCash), funnel_(funnel), bus_(bus), disposer_(disposer) {}

  Promise<ConfirmationPopupResult> ConfirmUnlockMineshaftWithSuperCash(double superCashCost) override;
  Promise<ConfirmationPopupResult> ConfirmRegionUnlockWithSuperCash(double superCashCost) override;
  Promise<ConfirmationPopupResult> ConfirmTripleIdleCash(double superCashCost, Action onTransactionAccepted) override;

 private:
  Promise<ConfirmationPopupResult> OpenWithTracking(SuperCashInteractionType type, ConfirmPopupVto question,
                                                    double cost);
  Promise<ConfirmationPopupResult> OpenConfirmationPopup(ConfirmPopupVto question, double cost);
  ConfirmationPopupResult TestForEnoughSuperCash(ConfirmationPopupResult result, double cost) const;

  IViewContextFactory<GenericConfirmPopupInstaller>& popups_;
  const ConfirmPopupConfig& config_;
  const IPremiumCurrencyProvider& superCash_;
  IPurchaseInteractionTrackingService& funnel_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The usual question: "Confirm Purchase", the balance, and "Yes".
ConfirmPopupVto GenericPurchaseConfirmPopupVto(std::string confirmBuyText, Sprite itemPreview);

}  // namespace lw
