/*
 * Builds the question for each kind of super cash purchase and runs it through a chain of promises
 * that ends in Confirmed or Dismissed. Tracked purchases report to the funnel around their popup,
 * and some of them make sure of the balance before the popup opens at all. Whichever way a popup
 * is reached, a Yes is checked against the balance once more before it counts. The code here
 * deducts no super cash itself; it only asks, offers more and reports.
 */
#include "ui/feedback/purchase_confirm_service.h"

#include <cctype>
#include <functional>

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "framework/events/ui_events.h"
#include "items/items_events.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "mine/economy/economy_interfaces.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// The points of each tree in its own colour: "icons/skill_point_ice".
Sprite SkillPointIcon(SkillType type) {
  std::string name = EnumName(type);
  // std::tolower is defined only for EOF and values that fit an unsigned char, so a char that may
  // be negative is cast first.
  for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return Sprite::Named("icons/skill_point_" + name);
}

// A price has a blank before its last three digits, at which a line must not break.
std::string UnbrokenPrice(double superCash, bool withIcon) {
  return RichTextStringHelper::NonBreaking(NumberFormatter::MinifySuperCash(superCash, withIcon));
}

}  // namespace

// The fields not named here keep their defaults, so Amount and Description stay empty and the
// popup leaves them out. Callers with more to say change the returned question before they open
// it.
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
  // The popup opens whatever the balance is; a shortage comes up only after a Yes, in
  // TestForEnoughSuperCash.
  return OpenWithTracking(SuperCashInteractionType::MineshaftUnlock,
                          GenericPurchaseConfirmPopupVto(text, Sprite::Named(config_.MineshaftSprite)), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmRegionUnlockWithSuperCash(double superCashCost) {
  // The price is formatted without its icon because the text takes the icon as an argument of its
  // own.
  const std::string text = ScriptLocalization::RemoveThisBarrierInstantlyFor(
      UnbrokenPrice(superCashCost, false), InLineStringSpriteService::GetSuperCashIconInlineString());
  return OpenWithTracking(SuperCashInteractionType::RegionUnlock,
                          GenericPurchaseConfirmPopupVto(text, Sprite::Named(config_.BarrierSprite)), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmSuperManagerUpgradeMissingGemsWithSuperCash(
    double superCashCost, GemType gemType, double missingGems) {
  const std::string text = ScriptLocalization::Get(
      "BuyMissingGemsFor", NumberFormatter::GemsMinifyFormat(missingGems, gemType), UnbrokenPrice(superCashCost, true));
  // Every type but FireGem gets the ice picture, so a further gem type needs a case here.
  const std::string icon = gemType == GemType::FireGem ? "icons/gems_fire" : "icons/gems_ice";
  return OpenWithTracking(gemType, GenericPurchaseConfirmPopupVto(text, Sprite::Named(icon)), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmBuySkillPointWithSuperCash(std::int64_t amount,
                                                                                                double superCashCost,
                                                                                                SkillType skillType) {
  const std::string text =
      ScriptLocalization::GetCounted("BuySkillpointsFor", amount, amount, UnbrokenPrice(superCashCost, true));
  // Unlike the purchase of missing points below, this one settles the balance first. A player who
  // lacks the super cash and buys none never sees the question, and the default Funnel still
  // reports a close.
  return OpenAfterSuperCashCheck(skillType, GenericPurchaseConfirmPopupVto(text, SkillPointIcon(skillType)),
                                 superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmBuyMissingSkillpointsWithSuperCash(
    std::int64_t amount, double superCashCost, SkillType skillType) {
  const std::string text =
      ScriptLocalization::GetCounted("BuyMissingSkillpointsFor", amount, amount, UnbrokenPrice(superCashCost, true));
  return OpenWithTracking(skillType, GenericPurchaseConfirmPopupVto(text, SkillPointIcon(skillType)), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmSkipEventSeasonLevelWithSuperCash(
    int level, int experience, const Sprite& currency, double superCashCost) {
  ConfirmPopupVto question = GenericPurchaseConfirmPopupVto(
      ScriptLocalization::Get("EventSeasonSkipConfirmationText", experience, UnbrokenPrice(superCashCost, true)),
      currency);
  // Replaces only the usual purchase headline. The level is not part of the texts; it goes to the
  // funnel as what the question is about.
  question.HeadlineText = ScriptLocalization::Get("EventSeasonSkipConfirmationHeader");
  return OpenAfterSuperCashCheck(level, std::move(question), superCashCost);
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmTripleIdleCash(double superCashCost,
                                                                                    Action onTransactionAccepted) {
  const ConfirmPopupVto question = GenericPurchaseConfirmPopupVto(ScriptLocalization::TripleIdleCashConfirmInfo(),
                                                                  Sprite::Named(config_.TripleIdleCashSprite));
  // The action is copied into the continuation, which runs after this function has returned. The
  // popup is opened without OpenWithTracking, so this purchase reports nothing to the funnel here.
  return OpenConfirmationPopup(question, superCashCost).Then(disposer_, [=](ConfirmationPopupResult result) {
    if (result == ConfirmationPopupResult::Confirmed) onTransactionAccepted();
  });
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::ConfirmConsumablePurchaseWithSuperCash(
    IConsumableItem& item, std::optional<CashType> cashType) {
  // Read once, so that the text, the balance checks and the funnel report all use the same price
  // even if the item's price changes while the player decides.
  const double cost = item.Costs();
  ConfirmPopupVto question =
      GenericPurchaseConfirmPopupVto(ScriptLocalization::Get("BuyForX", UnbrokenPrice(cost, true)),
                                     Sprite::Named(sprites_.GetConsumableSprite(item.Id())));
  // Instant cash shows the picture of its tile and of its bought popup, not the mine's coin.
  if (item.Consumable().Type() == ConsumableType::InstantCash && !cashType)
    throw NullReferenceError("No Cash Type provided for Instant Cash consumable");
  question.Description = item.Consumable().Description();
  const bool midPoint = item.Consumable().Type() == ConsumableType::MysteryReward;
  // A player who lacks the super cash for an item and buys none was never asked, and nothing is reported.
  return OpenAfterSuperCashCheck(std::cref(item.Consumable()), std::move(question), cost,
                                 {.MidPoint = midPoint, .ReportsUnasked = false});
}

// `about` is kept until the balance check settles, which may take as long as a purchase of super
// cash. For a consumable it is a std::cref, so the item's consumable must still exist by then.
template <typename About>
Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::OpenAfterSuperCashCheck(About about,
                                                                                      ConfirmPopupVto question,
                                                                                      double cost, Funnel funnel) {
  return EnsureSuperCash(cost).ThenContinueWith(
      disposer_, [this, about, question, cost, funnel](bool enough) mutable -> Promise<ConfirmationPopupResult> {
        // Moving the question out of the capture is what makes the lambda `mutable`; a const
        // capture would be copied instead.
        if (enough) return OpenWithTracking(about, std::move(question), cost, funnel);
        if (funnel.ReportsUnasked) funnel_.ConfirmationClosed();
        // Buying none counts as a refusal, not as an error, so callers handle it like a No.
        return Promise<ConfirmationPopupResult>::Resolved(ConfirmationPopupResult::Dismissed);
      });
}

template <typename About>
Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::OpenWithTracking(About about, ConfirmPopupVto question,
                                                                               double cost, Funnel funnel) {
  // Reported before the popup is created, so that the opening precedes whatever the answer
  // reports.
  funnel_.ConfirmationOpened(about);
  return OpenConfirmationPopup(std::move(question), cost)
      .Then(disposer_, [this, cost, midPoint = funnel.MidPoint](ConfirmationPopupResult result) {
        // The result has already passed the second balance check, so a Yes without enough super
        // cash lands here and closes the funnel as a No does.
        if (result != ConfirmationPopupResult::Confirmed) {
          funnel_.ConfirmationClosed();
        } else if (midPoint) {
          funnel_.MidPointSuperCashSpent(cost);
        } else {
          // Reported on Confirmed, while the spend itself is still up to the caller.
          funnel_.SuperCashSpent(cost);
        }
      });
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::OpenConfirmationPopup(ConfirmPopupVto question,
                                                                                    double cost) {
  // The popup receives this facade and the chain below waits on it, so the player's answer is what
  // sets the balance check going.
  const PromiseFacade<ConfirmationPopupResult> answer;
  popups_.Create(answer, std::move(question));
  return answer.ThenContinueWith(
      disposer_, [this, cost](ConfirmationPopupResult result) { return TestForEnoughSuperCash(result, cost); });
}

Promise<ConfirmationPopupResult> PurchaseConfirmPopupService::TestForEnoughSuperCash(ConfirmationPopupResult result,
                                                                                     double cost) {
  if (result == ConfirmationPopupResult::Dismissed) return Promise<ConfirmationPopupResult>::Resolved(result);
  // With a cost of 500 and a balance of 300, a Yes leads to the offer of super cash. It stays
  // Confirmed if that settles with true, and turns into Dismissed otherwise.
  return EnsureSuperCash(cost).ThenSelect(disposer_, [](bool enough) {
    return enough ? ConfirmationPopupResult::Confirmed : ConfirmationPopupResult::Dismissed;
  });
}

Promise<bool> PurchaseConfirmPopupService::EnsureSuperCash(double cost) {
  // A balance equal to the cost is enough.
  if (superCash_.SuperCash().Value() >= cost) return Promise<bool>::Resolved(true);
  const PromiseFacade<bool> bought;
  // Whoever handles the event has to settle the resolver. Until then everything that waits on it
  // stays pending, the caller's promise and the funnel's outcome included.
  bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = cost, .Resolver = bought});
  // The flow settles with true once the balance covers the cost; a later spend elsewhere is caught by the caller's
  // checked spend.
  return bought;
}

}  // namespace lw
