/*
 * Decides for each kind of offer when the shared panel opens, what its button does and what it
 * shows. A strategy waits on the bus for its own open command and passes the offer id and the
 * reason to the OpenAction it was given; the panel's controller then calls back
 * SetupButtonClickSubscription, SetupVisuals and CreateConsumables, in that order. The base
 * strategy holds the steps they share: the look, the countdown, buying, and the move to the
 * fullscreen offer. Command subscriptions live on disposer_, while those of a single showing live
 * on the lifecycle passed in, because they hold references to the view and the offer.
 */
#include "shop/offer_views/interstitial_strategies.h"

#include <cmath>
#include "framework/lifetime/disposer.h"

#include "backend/backend_events.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/json/json.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "savegame/model/mine_records.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/special_offers.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_interfaces.h"
#include "shop/shown_price.h"
#include "shop/strike_through_price.h"
#include "ui/panels/panel_queue_service.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/colors.h"
#include "utility/text/format.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

std::string Yellow(std::string_view text) {
  return RichTextStringHelper::Colorize(text, VTLColor::Yellow);
}

// Only the mine's name is coloured, not the sentence around it. The non-breaking form is made from
// the bare name, before the colour is added.
std::string MineText(const char* term, const IMineIdentifierData& mines, int mineId, bool nonBreaking = false) {
  const std::string name = mines.GetMineName(mineId);
  return ScriptLocalization::Get(term, Yellow(nonBreaking ? RichTextStringHelper::NonBreaking(name) : name));
}

std::string DiscountText(const IIapOffer& offer) {
  return ScriptLocalization::Get("ShopDiscount", NumberFormatter::Percent(offer.DiscountValue()));
}

// Offers of another kind fail the cast and count as not being on their last chance.
bool IsLastChance(const IIapOffer& offer) {
  const auto* starter = dynamic_cast<const StarterPackageOfferModel*>(&offer);
  return starter && starter->ShouldShowLastChance();
}

}  // namespace

void InterstitialSetupStrategy::CreateConsumables(IapProgressOfferView& view, IIapOffer& offer,
                                                  ICustomLifecycle& lifecycle) {
  if (ShowsSlots(offer)) with_.Slots.CreateConsumables(offer, view, &view.TooltipBoundary, lifecycle);
}

// Sets the look for any offer, including one with no pictures configured. pictures chooses between
// the three images and the row of item slots; one of the two calls has to be made each time,
// because the reused view may still show the other arrangement.
void InterstitialSetupStrategy::ShowLook(IapProgressOfferView& view, const IIapOffer& offer, bool pictures,
                                         bool skipQuality) const {
  static const OfferImages noImages;
  static const ProgressOfferExtraConfig noExtras;
  // Null in two cases: there is no image source at all, or the source has no entry for this offer.
  // Default-built constants then stand in, so the view is set up either way. They are static
  // because the references below are bound to them.
  const OfferImages* found = with_.Images ? with_.Images->GetOfferImages(offer.Id()) : nullptr;
  const OfferImages& images = found ? *found : noImages;
  const ProgressOfferExtraConfig& extras =
      with_.Images ? with_.Images->GetNonFullscreenOfferExtraConfig(offer.Id()) : noExtras;
  view.Setup(images.HeaderSprite, images.HeaderColor, extras.BackgroundColor, images.BorderColor, extras.GradientColor,
             extras.RaysColor, skipQuality);
  if (pictures) {
    view.ShowConsumableImages(extras.ConsumableLeft, extras.ConsumableCenter, extras.ConsumableRight);
  } else {
    view.SetConsumableIconsVisible(true);
  }
  view.SetConsumableCount(static_cast<int>(offer.Packages().size()));
}

void InterstitialSetupStrategy::SetupTimer(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle,
                                           InterstitialCountdown countdown) const {
  // An offer that is not time-limited gets its timer hidden and no subscription. The hiding
  // matters because an earlier offer may have left the timer on.
  auto* limited = dynamic_cast<ITimeLimitedOffer*>(&offer);
  view.SetTimerActive(limited != nullptr);
  if (!limited) return;
  IUiClock& clock = with_.Clocks.GetClock(view.ClockParent, false, Ease::OutBounce, 0.36f);
  // The handler runs after this method has returned, so it copies countdown, which is a parameter.
  // The view and the clock are held by reference and must last as long as the lifecycle.
  limited->RemainingSeconds().Subscribe(lifecycle, [&view, &clock, countdown](std::int64_t seconds) {
    // At 1 second the countdown is still running and keeps the template's colour. At 0, or below,
    // it is over: red if RedWhenOver is set, and hidden by the last step unless KeepWhenOver is
    // set.
    const bool over = seconds < 1;
    view.SetRemainingTime(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)),
                          over && countdown.RedWhenOver ? std::optional(VTLColor::Red) : std::nullopt);
    clock.Tick();
    // Works in both directions: if the remaining time rises above 0 again, the timer comes back.
    if (!countdown.KeepWhenOver) view.SetTimerActive(seconds > 0);
  });
}

// Starts the purchase and closes the panel without waiting for the outcome, so a purchase that
// fails later does not find this panel open.
void InterstitialSetupStrategy::Buy(IapProgressOfferView& view, const IIapOffer& offer) const {
  with_.IapService.PurchaseProduct(offer);
  view.ClosePanelWithAnimation();
}

// True means the tap has to be dropped. The service's flag alone decides that; the store's flag
// only decides whether the banner is published here.
bool InterstitialSetupStrategy::RefuseWhileStoreNotReady() const {
  if (with_.IapService.Initialized().Value()) return false;
  with_.Logger.Warning("Iap not initialized");
  // The release of the finger has said so already where neither store flag is set.
  if (with_.Store.IsInitialized().Value()) with_.Bus.Publish(ConnectivityIssuesBannerEvent{});
  return true;
}

void InterstitialSetupStrategy::OpenFullscreen(IapProgressOfferView& view, const IIapOffer& offer) const {
  // Checked before the close, so a refused tap leaves the panel standing and the player can try
  // again.
  if (RefuseWhileStoreNotReady()) return;
  view.ClosePanelWithAnimation();
  with_.Fullscreen.Open(offer.Id());
}

std::string InterstitialSetupStrategy::StorePrice(const IIapOffer& offer) const {
  return ShownPrice(with_.Store.GetMetaData(offer));
}

void ProgressOfferPanelSetupStrategy::SetupOpenPanelSubscription(OpenAction open) {
  // open is copied into the handler, since the parameter is gone by the time a command arrives.
  with_.Bus.OnEvent<OpenProgressOfferPanelCommand>().Subscribe(
      disposer_, [open](const OpenProgressOfferPanelCommand& command) {
        open(command.OfferId, InterstitialOpeningReason::Automatically);
      });
}

// Nothing is bought from this panel, so the button does not follow the offer's purchasability, and
// SetupVisuals enables it outright.
void ProgressOfferPanelSetupStrategy::SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                                                   ICustomLifecycle& lifecycle) {
  view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] { OpenFullscreen(view, offer); });
}

void ProgressOfferPanelSetupStrategy::SetupVisuals(IapProgressOfferView& view, IIapOffer& offer,
                                                   ICustomLifecycle& lifecycle) {
  ShowLook(view, offer, true);
  view.SetPriceText(ScriptLocalization::Get("Open"));
  view.SetTitle(ScriptLocalization::Get("InterstitialOfferTitle"));
  view.SetDescriptionText(MineText("InterstitialOfferTextTop", mines_, mine_.MineNumber));
  // Four or more packages bring the extra line; with three the text is empty, which hides the
  // footer.
  view.SetFooterText(offer.Packages().size() >= 4 ? ScriptLocalization::Get("InterstitialOfferTextBottom") : "");
  view.SetButtonShineActive(true);
  // A showing of another kind may have left the shared button disabled.
  view.SetButtonInteractable(true);
  view.SetMissOutButtonVisible(false);
  SetupTimer(view, offer, lifecycle);
}

void StarterPackageOfferPanelSetupStrategy::SetupOpenPanelSubscription(OpenAction open) {
  with_.Bus.OnEvent<OpenStarterPackageOfferPanelCommand>().Subscribe(
      disposer_, [this, open](const OpenStarterPackageOfferPanelCommand& command) {
        // The flag is read once, when the command arrives. A command that comes before the store
        // is ready is dropped, not kept for later.
        if (with_.Store.IsInitialized().Value()) open(command.OfferId, command.OpeningReason);
      });
}

void StarterPackageOfferPanelSetupStrategy::SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                                                         ICustomLifecycle& lifecycle) {
  view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] { Buy(view, offer); });
  // Keeps the button in step with the offer while the panel is open, which is why SetupVisuals
  // sets no interactability of its own.
  offer.IsPurchasable().Subscribe(lifecycle, [&view](bool purchasable) { view.SetButtonInteractable(purchasable); });
}

void StarterPackageOfferPanelSetupStrategy::SetupVisuals(IapProgressOfferView& view, IIapOffer& offer,
                                                         ICustomLifecycle& lifecycle) {
  // Read once for the whole filling, so that the description, the footer and the miss-out button
  // agree. A panel that is already open does not switch to the last-chance wording.
  const bool lastChance = IsLastChance(offer);
  ShowLook(view, offer, false);
  view.SetPriceText(StorePrice(offer));
  view.SetTitle(ScriptLocalization::Get("Starter Package"));
  // Names the coal mine whichever mine the player is in, unlike the progress offer, which takes
  // the current one.
  view.SetDescriptionText(MineText(lastChance ? "InterstitialDontMissOut" : "InterstitialOfferTextTop", mines_,
                                   IMineIdentifierData::CoalMineId, true));
  view.SetFooterText(Yellow(ScriptLocalization::Get(lastChance ? "InterstitialLastChance" : "OneTimeDeal")));
  view.SetButtonShineActive(false);
  view.SetMissOutButtonVisible(lastChance);
  // The two flags belong together: without KeepWhenOver the timer would be hidden in the same step
  // that turns it red.
  SetupTimer(view, offer, lifecycle, {.RedWhenOver = true, .KeepWhenOver = true});
}

// Works in two stages: the command starts a wait for a fitting moment, and that moment opens the
// panel. Each command gets a wait of its own, so two pending commands do not replace each other.
void TriggerOfferPanelSetupStrategy::SetupOpenPanelSubscription(OpenAction open) {
  with_.Bus.OnEvent<OpenTriggerOfferPanelCommand>().Subscribe(
      disposer_, [this, open](const OpenTriggerOfferPanelCommand& command) {
        SubscribeToOpenCriteria(command).Subscribe(disposer_, [this, open](const OpenTriggerOfferPanelCommand& met) {
          // The offer is looked up only now, after the wait, because it may have been bought or
          // have gone in the meantime. The null check has to precede IsPurchasable.
          const IIapOffer* offer = offers_.GetIapOffer(met.OfferId);
          if (with_.Store.IsInitialized().Value() && offer && offer->IsPurchasable().Value()) {
            open(met.OfferId, met.OpeningReason);
          }
        });
      });
}

// Turns a trigger type into a stream that hands the same command back when its moment comes. The
// types named in the switch are settled there; the others are looked up among the registered
// kinds.
Observable<OpenTriggerOfferPanelCommand> TriggerOfferPanelSetupStrategy::SubscribeToOpenCriteria(
    const OpenTriggerOfferPanelCommand& command) {
  // Copies the command, because the reference belongs to an event that is long over when the
  // awaited moment arrives.
  const auto passOn = [command](const auto&) { return command; };
  // A moment that the player leaves the game before is not waited for any more.
  const auto untilPaused = [this](const auto& moment) {
    // First keeps later moments of the same sort from opening the panel again for an old command.
    // A pause that comes earlier ends the stream with nothing passed on.
    return moment.First().TakeUntil(dispatcher_.OnApplicationPauseEnter());
  };
  switch (command.TriggerOfferType) {
    case TriggerOfferType::None: return Observable<OpenTriggerOfferPanelCommand>::Return(command);
    case TriggerOfferType::BoostOffer:
      // Waits for a turn in the panel queue and, unlike the event-based waits, is not cut off by a
      // pause.
      return queue_.OnPanelOpenOpportunity(PanelQueuePriority::Random, 0).First().Select(passOn);
    case TriggerOfferType::SmallMysteryRewardOffer:
    case TriggerOfferType::BigMysteryRewardOffer:
    case TriggerOfferType::MysteryRewardOffer:
      return untilPaused(with_.Bus.OnEvent<MysteryRewardUnlockPopupClosedEvent>()).Select(passOn);
    default: break;
  }
  // The kinds that the features bring say when their panel opens.
  if (const TriggerOfferKind* kind = kinds_.Of(command.TriggerOfferType)) {
    // Only AfterPopups waits; any other value opens the panel at once.
    if (kind->Opens == TriggerOfferOpening::AfterPopups)
      return untilPaused(with_.Bus.OnEvent<PopupChainCompletedEvent>()).Select(passOn);
    return Observable<OpenTriggerOfferPanelCommand>::Return(command);
  }
  // Reached when neither the switch nor the registered kinds know the type, so a new type has to
  // be added to one of them before its command is published.
  throw ArgumentOutOfRangeError(
      Format("No open criteria for the trigger offer type {0}", static_cast<int>(command.TriggerOfferType)));
}

void TriggerOfferPanelSetupStrategy::SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                                                  ICustomLifecycle& lifecycle) {
  view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] { Buy(view, offer); });
  offer.IsPurchasable().Subscribe(lifecycle, [&view](bool purchasable) { view.SetButtonInteractable(purchasable); });
}

void TriggerOfferPanelSetupStrategy::SetupVisuals(IapProgressOfferView& view, IIapOffer& offer,
                                                  ICustomLifecycle& lifecycle) {
  ShowLook(view, offer, false);
  view.SetPriceText(StorePrice(offer));
  view.SetTitle(offer.LocalizedName());
  // The sign of the id is dropped for the lookup, so offers -12 and 12 would share one text.
  view.SetDescriptionText(ScriptLocalization::Get(config_.GetTriggerOfferContentKey(std::abs(offer.Id()))));
  view.SetFooterText(Yellow(ScriptLocalization::Get("OneTimeDeal")));
  view.SetButtonShineActive(false);
  view.SetMissOutButtonVisible(false);
  SetupTimer(view, offer, lifecycle);
}

// The OpenAction takes only an id and a reason, so the last-chance flag travels to SetupVisuals
// through a field, and the offer comes back through another. This relies on open filling the panel
// before it returns.
void SegmentedOfferPanelSetupStrategy::SetupOpenPanelSubscription(OpenAction open) {
  with_.Bus.OnEvent<OpenSegmentedOfferPanelCommand>().Subscribe(
      disposer_, [this, open](const OpenSegmentedOfferPanelCommand& command) {
        // Cleared first, so that if the opening finds no offer, the impression carries an empty
        // list and not the offer shown before.
        lastShown_ = nullptr;
        lastChance_ = command.LastChance;
        open(command.Id, InterstitialOpeningReason::Automatically);
        // Lowered right after the opening, so the flag holds for this command only.
        lastChance_ = false;
        // The offer whose slots the opening has just filled.
        with_.Bus.Publish(SegmentedOfferImpressionEvent{ImpressionConsumables(lastShown_, items_)});
      });
}

void SegmentedOfferPanelSetupStrategy::SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                                                    ICustomLifecycle& lifecycle) {
  // The button stays enabled while the store is not ready, so the check is made on the click, and
  // a refused click leaves the panel open.
  view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] {
    if (!RefuseWhileStoreNotReady()) Buy(view, offer);
  });
}

// The order matters towards the end: general settings come first, then the time-limited and
// last-chance cases replace some of them.
void SegmentedOfferPanelSetupStrategy::SetupVisuals(IapProgressOfferView& view, IIapOffer& offer,
                                                    ICustomLifecycle& lifecycle) {
  ShowLook(view, offer, false);
  // This price comes from the purchase service by store id, whereas the strike-through price below
  // is worked out from the store model's data.
  view.SetPriceText(ShownPrice(with_.IapService.GetIapMetaData(offer.Product().StoreId)));
  view.SetTitle(ScriptLocalization::Get("RetargetingOfferPanelHeader"));
  view.SetDescriptionText(ScriptLocalization::Get("RetargetingOfferPanelBody"));
  view.SetFooterText(offer.Packages().size() >= 4 ? ScriptLocalization::Get("InterstitialOfferTextBottom") : "");
  view.SetButtonShineActive(true);
  view.SetButtonInteractable(true);
  view.SetMissOutButtonVisible(true);
  view.SetStrikeThroughPriceText(GetStrikeThroughPrice(with_.Store.GetMetaData(offer), offer.Product().ValueFactor));
  view.SetDiscount(true, DiscountText(offer));
  view.SetBadgeMultiplierVisible(false);
  // Without an image source the name is empty, which hides the background picture.
  view.SetBackgroundSprite(with_.Images ? with_.Images->GetBackgroundSprite(offer.Id()) : "");
  SetupTimer(view, offer, lifecycle);
  // A deal that ends is closed like any other panel.
  if (dynamic_cast<ITimeLimitedOffer*>(&offer)) {
    // For a time-limited offer the banner is added and the close button takes its place back from
    // the miss-out button set above. An offer without a time limit keeps the miss-out button.
    view.SetExtraBanner(true, ScriptLocalization::Get(lastChance_ ? "InterstitialLastChance" : "OneTimeDeal"));
    view.SetMissOutButtonVisible(false);
  }
  // Replaces the description set above, so it has to come after it. It depends on the command's
  // flag alone, not on the offer having a countdown.
  if (lastChance_) view.SetDescriptionText(ScriptLocalization::Get("TimeLimitedLastChanceBody"));
}

void SegmentedOfferPanelSetupStrategy::CreateConsumables(IapProgressOfferView& view, IIapOffer& offer,
                                                         ICustomLifecycle& lifecycle) {
  InterstitialSetupStrategy::CreateConsumables(view, offer, lifecycle);
  // This is the last of the three filling steps, so a non-null pointer tells the command handler
  // that the panel was filled.
  lastShown_ = &offer;
}

// Writes one JSON object per package, all with the offer's store id; a null offer gives an empty
// array.
std::string SegmentedOfferPanelSetupStrategy::ImpressionConsumables(const IIapOffer* offer,
                                                                    const IConsumableItemModelPool& items) {
  Json list = Json::Array();
  if (offer) {
    for (const IapPackageLine& package : offer->Packages()) {
      const IConsumableItem* item = items.GetConsumableItem(package.ItemId);
      // The amount is what is stored of the item at this moment, not what the package contains. An
      // item the pool does not know counts as 0, so the package is still listed.
      list.Append(Json::Object({{"StoreId", offer->Product().StoreId},
                                {"ConsumableId", package.ItemId},
                                {"Amount", item ? item->Consumable().StoredAmount().Value() : 0}}));
    }
  }
  return list.ToString();
}

void RemoteOfferPanelSetupStrategy::SetupOpenPanelSubscription(OpenAction open) {
  with_.Bus.OnEvent<OpenRemoteOfferPanelCommand>().Subscribe(
      disposer_, [open](const OpenRemoteOfferPanelCommand& command) {
        open(command.Id, InterstitialOpeningReason::Automatically);
      });
}

bool RemoteOfferPanelSetupStrategy::IsInstantBuy(const IIapOffer& offer) const {
  // Availability is tested before the data is read. An offer without data counts as not instant,
  // so its button leads to the fullscreen offer.
  return remote_.IsOfferDataAvailable(offer.Id()) && remote_.GetOfferData(offer.Id()).Data.IsInstantBuyOffer;
}

void RemoteOfferPanelSetupStrategy::SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                                                 ICustomLifecycle& lifecycle) {
  // SetupVisuals asks the same question for the button's text, and the two have to agree: a price
  // on a button that buys, "Open" on one that leads on.
  if (IsInstantBuy(offer)) {
    view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] { Buy(view, offer); });
    offer.IsPurchasable().Subscribe(lifecycle, [&view](bool purchasable) { view.SetButtonInteractable(purchasable); });
  } else {
    view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] { OpenFullscreen(view, offer); });
  }
}

void RemoteOfferPanelSetupStrategy::SetupVisuals(IapProgressOfferView& view, IIapOffer& offer,
                                                 ICustomLifecycle& lifecycle) {
  const bool instantBuy = IsInstantBuy(offer);
  ShowLook(view, offer, true, true);
  view.SetPriceText(instantBuy ? StorePrice(offer) : ScriptLocalization::Get("Open"));
  view.SetTitle(ScriptLocalization::Get("InterstitialOfferTitle"));
  view.SetDescriptionText(MineText("InterstitialOfferTextTop", mines_, mine_.MineNumber));
  view.SetFooterText(offer.Packages().size() >= 4 ? ScriptLocalization::Get("InterstitialOfferTextBottom") : "");
  view.SetButtonShineActive(true);
  // The click setup has run by now and tied an instant-buy button to the offer's purchasability.
  // Enabling it here regardless would light up the button of an offer that cannot be bought.
  if (!instantBuy) view.SetButtonInteractable(true);
  view.SetMissOutButtonVisible(false);
  SetupTimer(view, offer, lifecycle);
}

}  // namespace lw
