#include "ui/feedback/purchase_confirm_service.h"

#include "analytics/purchase_interaction.h"
#include "framework/events/ui_events.h"
#include "items/super_cash.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// A price has a blank before its last three digits, at which a line must not break.
std::string UnbrokenPrice(double superCash, bool withIcon) {
  return RichTextStringHelper::NonBreaking(NumberFormatter::MinifySuperCash(superCash, withIcon));
}

}  // namespace

ConfirmPopupVto GenericPurchaseConfirmPopupVto(std::string confirmBuyText, Sprite itemPreview) {
  return {.ConfirmBuyText = std::move(confirmBuyText),
          .ButtonConfirmText = ScriptLocalization::Yes(),
          .HeadlineText = ScriptLocalization::ConfirmPurchaseHeadline(),
          .ItemPreview = itemPreview,
          .DisplayCurrentSuperCash = true};
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmUnlockMineshaftWithSuperCash(
    double superCashCost) {
  const std::string text = ScriptLocalization::ConfirmShaftUnlock(UnbrokenPrice(superCashCost, true));
  return OpenWithTracking(SuperCashInteractionType::MineshaftUnlock,
                          GenericPurchaseConfirmPopupVto(text, Sprite::Named(config_.MineshaftSprite)), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmRegionUnlockWithSuperCash(double superCashCost) {
  const std::string text = ScriptLocalization::RemoveThisBarrierInstantlyFor(
      UnbrokenPrice(superCashCost, false), InLineStringSpriteService::GetSuperCashIconInlineString());
  return OpenWithTracking(SuperCashInteractionType::RegionUnlock,
                          GenericPurchaseConfirmPopupVto(text, Sprite::Named(config_.BarrierSprite)), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmTripleIdleCash(double superCashCost,
                                                                                    Action onTransactionAccepted) {
  const ConfirmPopupVto question = GenericPurchaseConfirmPopupVto(ScriptLocalization::TripleIdleCashConfirmInfo(),
                                                                  Sprite::Named(config_.TripleIdleCashSprite));
  return OpenConfirmationPopup(question, superCashCost).Then(disposer_, [=](ConfirmationPopupResult result) {
    if (result == ConfirmationPopupResult::Confirmed) onTransactionAccepted();
  });
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::OpenWithTracking(SuperCashInteractionType type,
                                                                               ConfirmPopupVto question, double cost) {
  using namespace InteractionPointDataGenerator;
  funnel_.Record(InteractionMidPoint::BuyConfirmationPopupOpen, SuperCashFeatureInteractionData(type));
  return OpenConfirmationPopup(std::move(question), cost).Then(disposer_, [this, cost](ConfirmationPopupResult result) {
    if (result == ConfirmationPopupResult::Confirmed) {
      funnel_.EndRecording(InteractionExitPoint::Purchase, SuperCashSpentInteractionData(cost));
    } else {
      funnel_.EndRecording(InteractionExitPoint::BuyConfirmationPopupClose, {});
    }
  });
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::OpenConfirmationPopup(ConfirmPopupVto question,
                                                                                    double cost) {
  const PromiseFacade<ConfirmationPopupResult> answer;
  popups_.Create(answer, std::move(question));
  return answer.ThenSelect(
      disposer_, [this, cost](ConfirmationPopupResult result) { return TestForEnoughSuperCash(result, cost); });
}

ConfirmationPopupResult PurchaseConfirmPopupService::TestForEnoughSuperCash(ConfirmationPopupResult result,
                                                                            double cost) const {
  if (result == ConfirmationPopupResult::Dismissed || superCash_.SuperCash().Value() >= cost) return result;
  bus_.Publish(OpenTextBannerEvent{ScriptLocalization::NotEnoughSuperCash()});
  return ConfirmationPopupResult::Dismissed;
}

}  // namespace lw
