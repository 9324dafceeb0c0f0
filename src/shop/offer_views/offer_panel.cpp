/*
 * Shows one offer at a time in the full-screen panel, from the open command to the purchase or the
 * close. The controller looks the offer up, notes the reason in OfferPanelModel, then runs Setup,
 * which drops the previous offer's subscriptions, rebuilds the item lines through IapOfferFactory
 * and hands the view a payload. The lines must exist before the view's Setup, which colours them;
 * timer and stock follow it. What is bound to one offer lives in offerLifecycle_, while the
 * handlers made in InitializeView live as long as the view. A close by the user goes back to the
 * model, which ends the matching tracking.
 */
#include "shop/offer_views/offer_panel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analytics/purchase_interaction.h"
#include "backend/backend_events.h"
#include "engine/core/process_wide.h"
#include "engine/ui/view.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/consumables.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/deliveries/deliveries_interfaces.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "shop/shop_panel.h"
#include "shop/shown_price.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/colors.h"
#include "utility/text/format.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// Text that does not parse as a colour gives the fallback, so a picture entry may leave its
// colours out.
Color ColorOr(const std::string& text, Color fallback) {
  return Color::Parse(text).value_or(fallback);
}

std::string Upper(std::string text) {
  // The terms are ASCII in English and German; other scripts have no case.
  for (char& c : text) {
    // Works byte by byte: the bytes of multi-byte UTF-8 characters lie outside a to z and pass
    // unchanged, so the text stays valid.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The whole of what a delivery pays over its days, on its ribbon; empty for an offer that is no delivery.
std::string DeliveryRibbon(const IIapOffer& offer) {
  const auto* delivery = dynamic_cast<const IDailyDeliveryOfferModel*>(&offer);
  if (!delivery) return "";
  const ConsumablePackage daily = delivery->DailyPackage();
  // A delivery whose daily item is missing, or pays something other than super cash, also gets an
  // empty ribbon, which hides the second tag.
  const bool superCash = daily.Consumable && daily.Consumable->Counter() == HudResourceType::SuperCash;
  return superCash ? ConsumableTexts::GetTotalSuperCashDeliveryRibbonText(*daily.Consumable, daily.Amount) : "";
}

// The tags over the offer and its line of information: what a multiplier does, the ribbon of a delivery, the badge of
// the offer without ads, or the factor of the value.
void SetTags(OfferPanelViewPayload& payload, const IIapOffer& offer, const OfferImages& look) {
  const std::string extraBadge =
      look.ExtraBadgeLocaTerm.empty() ? "" : ScriptLocalization::Get(look.ExtraBadgeLocaTerm);
  const bool valueTag = offer.Product().ValueFactor > 1 || !look.CustomBadgeLocaTerm.empty();
  // The extra badge is the second tag by default. The cases below that move it to the first tag
  // must replace or clear this text, or the badge would show twice.
  payload.SecondaryTagText = extraBadge;
  switch (offer.IapType()) {
    case IapType::DoubleIdleCash:
    case IapType::DoubleCash:
      payload.PrimaryTagText = Upper(ScriptLocalization::Get("ActiveInAllMines"));
      payload.InfoText = ScriptLocalization::Get(
          offer.IapType() == IapType::DoubleIdleCash ? "IdleCashMultiplierExplanation" : "IncomeMultiplierExplanation");
      break;
    case IapType::DailyDeliveryPackage:
      payload.PrimaryTagText = extraBadge;
      payload.SecondaryTagText = DeliveryRibbon(offer);
      break;
    case IapType::NoAdsOffer:
      // Its badge shows once, as the first tag.
      payload.PrimaryTagText = extraBadge;
      payload.SecondaryTagText.clear();
      payload.InfoText = ScriptLocalization::Get("NoAdsOfferInfo", ToTmpColorTag(VTLColor::Golden),
                                                 RichTextStringHelper::GetColorTagClose());
      break;
    default:
      // The line break in this text is also a signal: IapShopOfferView::Setup looks for it to pick
      // the two-line tag size. A factor of 1 without a custom badge leaves the first tag empty and
      // so hidden.
      if (valueTag) {
        // The factor large over the word; the tag grows to two lines for it.
        payload.PrimaryTagText =
            Format("<line-height=80%><size=+10>{0}</size>\n{1}",
                   ScriptLocalization::Get("{0}x", offer.Product().ValueFactor), ScriptLocalization::Get("Value"));
      }
  }
}

}  // namespace

void InterstitialOfferInteractionModel::StartRecording(int offerId) {
  tracking_.StartRecording(InteractionAccessPoint::Interstitial,
                           tracking_.DataGenerator().OfferInteractionData(offerId));
}

void InterstitialOfferInteractionModel::EndRecording(int offerId) {
  tracking_.EndRecording(InteractionExitPoint::InterstitialClose,
                         tracking_.DataGenerator().OfferInteractionData(offerId));
}

// The three EndRecording overloads share one exit point and differ only in the data that says
// where the player went or what was shown.
void InterstitialOfferInteractionModel::EndRecording(ShopCategoryType shopCategory) {
  tracking_.EndRecording(InteractionExitPoint::InterstitialClose,
                         tracking_.DataGenerator().ShopCategoryData(shopCategory));
}

void InterstitialOfferInteractionModel::EndRecording(SuperCashInteractionType featureType) {
  tracking_.EndRecording(InteractionExitPoint::InterstitialClose,
                         tracking_.DataGenerator().SuperCashFeatureInteractionData(featureType));
}

OfferPanelModel::OfferPanelModel(IPurchaseInteractionTrackingService& tracking, ILogger& logger,
                                 IInterstitialOfferInteractionModel& interstitials)
    : tracking_(tracking), logger_(logger), interstitials_(interstitials) {}

// Only an interstitial opening starts a recording here; for other reasons the reason is just kept
// for the close. A second opening before a close overwrites the first reason.
void OfferPanelModel::OnPanelOpen(OfferPanelOpeningReason reason, int offerId) {
  reason_ = reason;
  if (reason == OfferPanelOpeningReason::Interstitially) interstitials_.StartRecording(offerId);
}

void OfferPanelModel::OnOfferPanelClosedByUser(int offerId) {
  // The reason is used up by one close, so a second call without an opening in between ends here
  // with an error and leaves the tracking untouched.
  if (!reason_) {
    logger_.Error("Closing full screen offer panel for offer {0} without known open reason", offerId);
    return;
  }
  if (*reason_ == OfferPanelOpeningReason::Interstitially) {
    interstitials_.EndRecording(offerId);
  } else {
    tracking_.EndRecording(InteractionExitPoint::OfferClose, tracking_.DataGenerator().OfferInteractionData(offerId));
  }
  reason_.reset();
}

void OfferItemLineView::Show(const std::string& sprite, const std::string& description, const std::string& amount) {
  Child<Image>("Picture").SetSprite(sprite);
  Child<Label>("Description").SetText(description);
  Child<Label>("Amount").SetText(amount);
  // An empty amount hides its label, which is how the doublers and the delivery lines go without a
  // count.
  Child("Amount").SetActive(!amount.empty());
}

void OfferItemLineView::SetEmphasized(bool emphasized) {
  GetNode().SetHeight(emphasized ? 84 : 60);
  Child("Picture").SetScale(emphasized ? 1.0f : 0.75f);
  Child("Glow").SetActive(emphasized);
}

// The view is refilled for one offer after another, so each part is set or hidden here every time;
// a part left out would keep the look of the previous offer.
void IapShopOfferView::Setup(const OfferPanelViewPayload& payload) {
  Child("Background").SetActive(!payload.BackgroundSprite.empty());
  if (!payload.BackgroundSprite.empty()) Child<Image>("Background").SetSprite(payload.BackgroundSprite);
  auto& character = Child<Image>("Character");
  character.GetNode().SetActive(!payload.HeaderSprite.empty());
  if (!payload.HeaderSprite.empty()) character.SetSprite(payload.HeaderSprite);
  Child<Image>("HeaderBand").SetColor(payload.HeaderColor);
  Child<Image>("BgGradient").SetColor(payload.BgGradientColor);
  if (Label* headline = Headline()) headline->SetText(payload.HeaderText);
  Child<Label>("BuyButton/Price").SetText(payload.Price);
  SetCountdownTimerVisible(payload.CountDownTimerVisible);
  // Stored before SetOwned, which applies bonusTag_ together with the new ownership. The price
  // above must also be set first, because SetOwned puts "Owned" over it.
  bonusTag_ = payload.PurchaseBonusTagVisible;
  SetOwned(payload.OwnedOffer);
  // SetOwned only ever disables the button, so this line is what enables it again when an offer
  // that can be bought follows an owned one.
  BuyButton.SetInteractable(!payload.OwnedOffer && payload.IsPurchasable);
  SetTag("PrimaryTag", payload.PrimaryTagText);
  // The value tag stands on two lines, narrower.
  const bool twoLines = payload.PrimaryTagText.find('\n') != std::string::npos;
  Child("PrimaryTag").SetSize(twoLines ? Vec2{150, 62} : oneLineTagSize_);
  SetTag("SecondaryTag", payload.SecondaryTagText);
  Child<Image>("SecondaryTag").SetColor(payload.SecondaryTagColor);
  // The band carries the tags; without one it would be an empty stripe across the picture.
  Child("HeaderBand").SetActive(!payload.PrimaryTagText.empty() || !payload.SecondaryTagText.empty());
  SetTag("InfoTextParent", payload.InfoText);
  SetTag("FlavorTextParent", payload.FlavorText);
  // Zero stands for the view's own value: a scale of 0 gives 1.23 and a position of 0 gives -80.
  // An exact position of 0 can therefore not be asked for.
  character.GetNode().SetScale(payload.CustomCharacterScale != 0 ? payload.CustomCharacterScale
                                                                 : DefaultCharacterScale);
  character.GetNode().SetY(payload.CustomCharacterYPosition != 0 ? payload.CustomCharacterYPosition
                                                                 : DefaultCharacterYPosition);
  // Reaches only the lines already added by AddItem, hence the order in
  // OfferPanelController::Setup. Lines that features draw themselves are not in this list.
  for (const auto& line : lines_) {
    if (line) line->SetOutlineColor(payload.HeaderColor);
  }
}

std::vector<std::type_index> IapShopOfferView::ParentViewTypes() const {
  return {typeid(IapShopView)};
}

void IapShopOfferView::SetOwned(bool owned) {
  owned_ = owned;
  if (owned) Child<Label>("BuyButton/Price").SetText(ScriptLocalization::Get("Owned"));
  if (owned) BuyButton.SetInteractable(false);
  SetPurchaseBonusTagVisible(bonusTag_);
}

// bonusTag_ keeps what the promotion asks for even while ownership hides the button, so a later
// SetOwned can work out the visibility from both flags.
void IapShopOfferView::SetPurchaseBonusTagVisible(bool visible) {
  bonusTag_ = visible;
  PurchaseBonusButton.GetNode().SetActive(visible && !owned_);
}

void IapShopOfferView::SetRemainingTime(std::int64_t seconds) {
  Countdown.SetRemainingTime(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
}

OfferItemLineView& IapShopOfferView::AddItem() {
  auto& line = Instantiate<OfferItemLineView>("offers/item_line", items_);
  line.SetEmphasized(false);
  lines_.emplace_back(line);
  return line;
}

// Destroys the plain lines through their handles, skipping those already gone, and ends the
// features' own lines through their owner. The leading count must return to zero with them, or the
// next offer would get too few large lines.
void IapShopOfferView::ClearConsumableViews() {
  for (const auto& line : lines_) {
    if (line) line->GetNode().Destroy();
  }
  lines_.clear();
  ownLines_.Clear();
  leadingOwnLines_ = 0;
}

void IapShopOfferView::EmphasizeFirst(int count) {
  for (int index = 0; index < static_cast<int>(lines_.size()); ++index) {
    if (lines_[index]) lines_[index]->SetEmphasized(leadingOwnLines_ + index < count);
  }
}

// The name is that of the tag's parent node, with the label beneath it as "Text". Empty text hides
// the whole parent, so no empty frame remains.
void IapShopOfferView::SetTag(std::string_view name, const std::string& text) {
  Child(name).SetActive(!text.empty());
  if (!text.empty()) Child<Label>(std::string(name) + "/Text").SetText(text);
}

void IapOfferFactory::CreateConsumableViews(const IIapOffer& offer, CashType cashType, const OfferImages* images,
                                            IapShopOfferView& view) const {
  if (offer.IapType() == IapType::DailyDeliveryPackage) {
    CreateSuperCashDeliveryLines(offer, view);
  } else {
    CreatePackageLines(offer, cashType, view);
  }
  // Comes last because it needs all plain lines and the final number of leading own lines. Without
  // pictures the count is 0 and all plain lines stay small.
  view.EmphasizeFirst(images ? images->EmphasizedItems : 0);
}

void IapOfferFactory::CreatePackageLines(const IIapOffer& offer, CashType cashType, IapShopOfferView& view) const {
  const auto idleCashLine = [&] {
    view.AddItem().Show(sprites_.GetConsumableSprite(DoubleIdleCashItemId),
                        ScriptLocalization::Get("DoubleIdleCashForeverDescription", 2), "");
  };
  // The doublers are recognised by the package's type and need no entry in the item pool. Other
  // packages are looked up by item id, and one that the pool does not know adds no line.
  for (const IapPackageLine& package : offer.Packages()) {
    const auto type = static_cast<ConsumableType>(package.Type);
    if (type == ConsumableType::DoubleIdleCash) {
      idleCashLine();
    } else if (type == ConsumableType::DoubleCash) {
      // Doubling all income doubles the idle cash as well, so this one package gives two lines.
      // With one emphasized item, the income line is large and the idle line small.
      view.AddItem().Show(sprites_.GetConsumableSprite(DoubleCashItemId), ScriptLocalization::Get("ForeverIncome", 2),
                          "");
      idleCashLine();
    } else if (IConsumableItem* entry = items_.GetConsumableItem(package.ItemId)) {
      const IConsumable& item = entry->Consumable();
      IOfferKindLines* own = KindLines(item);
      if (own && own->ReplacesTheItemLine()) {
        // A replacing line goes to the top of the list. Several of them end up in reverse order,
        // since each one takes index 0 in its turn.
        CreateKindLine(*own, item, true, view);
        continue;
      }
      view.AddItem().Show(sprites_.GetConsumableSprite(item.Id()),
                          ConsumableTexts::GetDescriptionInCash(item, cashType),
                          package.Amount < 1 ? "" : "x " + std::to_string(package.Amount));
      if (own) CreateKindLine(*own, item, false, view);
    }
  }
}

void IapOfferFactory::CreateSuperCashDeliveryLines(const IIapOffer& offer, IapShopOfferView& view) const {
  if (!dynamic_cast<const IDailyDeliveryOfferModel*>(&offer)) return;
  // The number beside each item is its package amount, which for a daily item is the count of days
  // and not of pieces. The pointers refer to items owned by the pool.
  std::vector<std::pair<const IConsumable*, int>> packages;
  for (const IapPackageLine& package : offer.Packages()) {
    if (IConsumableItem* entry = items_.GetConsumableItem(package.ItemId))
      packages.emplace_back(&entry->Consumable(), package.Amount);
  }
  // The daily part first: the text of what comes at once goes on from it ("and 100 Super Cash right away").
  std::ranges::stable_partition(packages, [](const auto& package) { return package.first->IsDaily(); });
  for (const auto& [itemPointer, days] : packages) {
    const IConsumable& item = *itemPointer;
    if (IOfferKindLines* own = KindLines(item); own && own->ReplacesTheItemLine()) {
      // Unlike in CreatePackageLines, the own line is not moved to the top, since that would break
      // the order of daily part first.
      CreateKindLine(*own, item, false, view);
      continue;
    }
    OfferItemLineView& line = view.AddItem();
    // A feature's item without its feature's views, as a VIP delivery's super manager: its picture and name.
    if (item.KindTexts()) {
      line.Show(sprites_.GetConsumableSprite(item.Id()),
                ConsumableTexts::GetFeaturedOfferPreviewItemDescription(item, 1), "");
      continue;
    }
    // The texts below speak of super cash only. Another item is logged and still gets a line with
    // its picture, so the list shows that something is there.
    if (item.Counter() != HudResourceType::SuperCash) {
      logger_.Error("SuperCash Consumable is null for consumable {0}", item.Id());
      line.Show(sprites_.GetConsumableSprite(item.Id()), "", "");
      continue;
    }
    // The amount comes from the item and the days from the package: an item of 100 in a package of
    // 30 reads as 100 every day for 30 days. What is paid at once ignores the package amount.
    const std::string amount = NumberFormatter::MinifySuperCashValue(item.Amount());
    line.Show(
        sprites_.GetConsumableSprite(item.Id()),
        item.IsDaily() ? ScriptLocalization::SuperCashEveryDay(amount, days) : ScriptLocalization::SuperCashNow(amount),
        "");
  }
}

// The first entry of the item's type wins, so two features that claim the same kind would leave
// the later one unused.
IOfferKindLines* IapOfferFactory::KindLines(const IConsumable& item) const {
  const auto found = std::ranges::find(kindLines_, item.Type(), &IOfferKindLines::Kind);
  return found == kindLines_.end() ? nullptr : *found;
}

void IapOfferFactory::CreateKindLine(IOfferKindLines& lines, const IConsumable& item, bool first,
                                     IapShopOfferView& view) const {
  // The references captured here are used only during the AddOwnLine call, which runs the function
  // at once and does not keep it.
  view.AddOwnLine(
      [&lines, &item](Node& list, IDisposer& owner) -> Node& { return lines.CreateLine(list, item, owner); }, first);
}

OfferPanelController::OfferPanelController(ViewMaker<IapShopOfferView> createView, OfferPanelModel& model,
                                           IIapModel& store, IIapService& iapService, IapOfferFactory& lines,
                                           CashType cashType, IIapOfferModelProvider& offers,
                                           const OfferViewsConfig& config, IOfferImagesService* images,
                                           IOfferDataService* offerData, IUiClockPool& clocks,
                                           IapPurchaseBonusModel& purchaseBonus, ILogger& logger)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      model_(model),
      store_(store),
      iapService_(iapService),
      lines_(lines),
      cashType_(cashType),
      offers_(offers),
      pictures_(config, images),
      offerData_(offerData),
      clocks_(clocks),
      purchaseBonus_(purchaseBonus),
      logger_(logger),
      offerLifecycle_(CustomLifecycle::Create(Disposer())) {
  // The base class must be named, because this class's own Subscribe for an offer and its view
  // hides the inherited one. An unknown offer id is logged, and a panel already open keeps its
  // content.
  AbstractController::Subscribe<OpenFullscreenOfferPanelCommand>(
      [this](const OpenFullscreenOfferPanelCommand& command) {
        IIapOffer* offer = offers_.GetIapOffer(command.Id);
        if (!offer) {
          logger_.Warning("No offer {0} to show in the full-screen panel", command.Id);
          return;
        }
        Open(*offer, command.OpenReason);
      });
}

// Handlers here do not depend on the offer shown, so they are bound once per view and not in
// Subscribe, where every refill would bind them again.
void OfferPanelController::InitializeView() {
  IapShopOfferView& view = Panel();
  view.LeftNavButton.GetNode().SetActive(false);
  view.RightNavButton.GetNode().SetActive(false);
  if (Button* close = view.CloseButton()) {
    close->OnClick().Subscribe(ViewDisposer(), [this] { ReportClosedByUser(); });
  }
  view.PurchaseBonusButton.OnClick().Subscribe(ViewDisposer(), [this] { Publish(OpenPurchaseBonusInfoPanelEvent{}); });
  if (FullScreenCheatEnabled()) SetupOfferCycling(view);
}

bool& OfferPanelController::FullScreenCheatEnabled() {
  struct Switch {
    bool On = false;
  };
  return ProcessWide<Switch>().On;
}

// The enabled offers but the packages, the season pass, trigger and calendar offers, in the pool's order, wrapping at
// both ends. A step shows the offer without an impression and keeps the reason of the opening.
void OfferPanelController::SetupOfferCycling(IapShopOfferView& view) {
  view.LeftNavButton.GetNode().SetActive(true);
  view.RightNavButton.GetNode().SetActive(true);
  const auto step = [this](int direction) {
    // The list is built anew at each click, so offers enabled or disabled since the last step are
    // taken into account.
    std::vector<IIapOffer*> cycled;
    for (IIapOffer* offer : offers_.IapOffers()) {
      using enum IapType;
      const IapType type = offer->IapType();
      if (offer->Enabled().Value() && type != SuperCashPackage && type != SeasonPass && type != TriggerOffer &&
          type != CalendarOffer) {
        cycled.push_back(offer);
      }
    }
    if (cycled.empty()) return;
    const auto count = static_cast<int>(cycled.size());
    const auto current = std::ranges::find(cycled, offer_);
    // An offer shown but not in the list counts as index 0. Adding the count keeps the remainder
    // from going negative: with 5 offers, index 0 and a step of -1 give 4, and index 4 with a step
    // of 1 gives 0.
    const int index = current == cycled.end() ? 0 : static_cast<int>(current - cycled.begin());
    IIapOffer& next = *cycled[static_cast<std::size_t>((index + direction + count) % count)];
    // A gems offer shows only while it is the current one.
    if (auto* gems = dynamic_cast<ICheatMainlandGemsOfferModel*>(&next)) gems->UnlockOffer();
    Setup(next);
  };
  view.LeftNavButton.OnClick().Subscribe(ViewDisposer(), [step] { step(-1); });
  view.RightNavButton.OnClick().Subscribe(ViewDisposer(), [step] { step(1); });
}

void OfferPanelController::Open(IIapOffer& offer, OfferPanelOpeningReason reason) {
  // Each opening may report one close of its own. The impression is published here and not in
  // Setup, so it counts openings and not steps of the cycling.
  closeReported_ = false;
  model_.OnPanelOpen(reason, offer.Id());
  Setup(offer);
  OpenPanel();
  Publish(IapImpressionEvent{offer.Product(), store_.GetMetaData(offer), EnumName(IapImpressionType::Fullscreen)});
}

void OfferPanelController::Setup(IIapOffer& offer) {
  IapShopOfferView& view = Panel();
  // Ends the subscriptions, timer and stock of the previous offer first. Otherwise its changes
  // would still write into the view, and one click on the buy button would also start the old
  // offer's purchase.
  offerLifecycle_.Reset();
  offer_ = &offer;
  const OfferImages* images = pictures_.Find(offer.Id());
  Subscribe(offer, view);
  view.ClearConsumableViews();
  lines_.CreateConsumableViews(offer, cashType_, images, view);
  // The timer needs an offer with a time limit. Where there is no offer data service nothing can
  // hide it, so such an offer then shows its countdown.
  const bool timerVisible =
      dynamic_cast<ITimeLimitedOffer*>(&offer) && !(offerData_ && offerData_->GetOfferData(offer.Id()).HideTimer);
  view.Setup(BuildPayload(offer, images, timerVisible));
  if (timerVisible) SetupTimer(offer, view);
  SetupStock(offer, view);
  offer.SetOfferVisualized();
}

void OfferPanelController::Subscribe(IIapOffer& offer, IapShopOfferView& view) {
  // The current values reach the view through BuildPayload, so these subscriptions skip them and
  // pass on later changes only.
  purchaseBonus_.PurchaseBonusPromotionVisible().SkipLatestValueOnSubscribe().Subscribe(
      offerLifecycle_, [&view](bool visible) { view.SetPurchaseBonusTagVisible(visible); });
  offer.IsAlreadyBought().SkipLatestValueOnSubscribe().Subscribe(offerLifecycle_,
                                                                 [&view](bool owned) { view.SetOwned(owned); });
  // Listens to the disabled button too, so that a tap on it still gets an answer. The banner shows
  // only when neither the store model nor the service is initialized.
  Merge(view.BuyButton.OnPointerUpAsObservable(), view.BuyButton.OnPointerUpNonInteractableAsObservable())
      .Subscribe(offerLifecycle_, [this] {
        if (!store_.IsInitialized().Value() && !iapService_.Initialized().Value())
          Publish(ConnectivityIssuesBannerEvent{});
      });
  // Ownership is checked again here, since an owned offer that turns purchasable must keep its
  // button disabled.
  offer.IsPurchasable().SkipLatestValueOnSubscribe().Subscribe(offerLifecycle_, [&view, &offer](bool purchasable) {
    view.BuyButton.SetInteractable(purchasable && !offer.IsAlreadyBought().Value());
  });
  view.BuyButton.OnClick().Subscribe(offerLifecycle_, [this, &offer] { iapService_.PurchaseProduct(offer); });
  OnEvent<IapItemBoughtEvent>().Subscribe(offerLifecycle_, [this, &offer](const IapItemBoughtEvent& bought) {
    // The bought offer's id is turned into its table id before the comparison, as the two ids may
    // differ for the same offer. A purchase of another offer leaves the panel open.
    if (bought.IapOffer && IapProduct{bought.IapOffer->Id()}.IapId() == offer.IapId() && Panel().Visible()) {
      Panel().ClosePanelWithAnimation();
    }
  });
}

void OfferPanelController::SetupTimer(IIapOffer& offer, IapShopOfferView& view) {
  // The cast to a reference throws for an offer without a time limit, so this may be called only
  // when timerVisible is true.
  auto& limited = dynamic_cast<ITimeLimitedOffer&>(offer);
  // Takes the current value as well, and so must run after the view's Setup: with 0 seconds left
  // it hides the countdown that Setup has just shown.
  limited.RemainingSeconds().Subscribe(offerLifecycle_, [&view](std::int64_t seconds) {
    view.SetRemainingTime(seconds);
    view.SetCountdownTimerVisible(seconds > 0);
  });
  TickingClock(clocks_, view.Countdown.ClockParent, limited.RemainingSeconds(), offerLifecycle_);
}

void OfferPanelController::SetupStock(IIapOffer& offer, IapShopOfferView& view) {
  auto* limited = dynamic_cast<ILimitedStockOffer*>(&offer);
  // Called for offers without stock too, because the display of the previous offer has to be
  // hidden.
  view.SetOfferStockVisible(limited && limited->HasStock());
  if (!limited || !limited->HasStock()) return;
  limited->CurrentStock().Subscribe(offerLifecycle_, [&view, limited](std::int64_t stock) {
    view.SetStockText(ScriptLocalization::Get("OfferStock", stock, limited->AvailableStock()));
  });
}

OfferPanelViewPayload OfferPanelController::BuildPayload(const IIapOffer& offer, const OfferImages* images,
                                                         bool timerVisible) const {
  // Stands in for missing pictures, so that the code below needs no null checks and falls back to
  // its default colours and sizes. It is static because the reference outlives the expression.
  static const OfferImages none;
  const OfferImages& look = images ? *images : none;
  // A configured scale of 1 is passed on as 0, which the view reads as its own default: 1 is drawn
  // at 1.23, while 1.5 is drawn at 1.5.
  OfferPanelViewPayload payload{
      .HeaderSprite = look.HeaderSprite,
      .BackgroundSprite = look.BackgroundSprite,
      .HeaderColor = ColorOr(look.HeaderColor, Color::FromBytes(0xa1, 0x63, 0xee)),
      .BgGradientColor = ColorOr(look.BgGradientColor, Color::FromBytes(0xd3, 0xa4, 0xff)),
      .CustomCharacterScale = static_cast<float>(look.CharacterScale == 1 ? 0 : look.CharacterScale),
      .CustomCharacterYPosition = static_cast<float>(look.CharacterYPosition),
      .HeaderText = offer.LocalizedName(),
      .Price = ShownPrice(store_.GetMetaData(offer)),
      .CountDownTimerVisible = timerVisible,
      .OwnedOffer = offer.IsAlreadyBought().Value(),
      .PurchaseBonusTagVisible = purchaseBonus_.PurchaseBonusPromotionVisible().Value(),
      .IsPurchasable = offer.IsPurchasable().Value(),
      .SecondaryTagColor = ColorOr(look.ExtraBadgeColor, Color::FromBytes(0xff, 0x93, 0x30)),
  };
  SetTags(payload, offer, look);
  return payload;
}

void OfferPanelController::OnBackButtonPressed() {
  // Must come before the base class handles the key: once the panel has closed, offer_ is null and
  // there is nothing left to report.
  ReportClosedByUser();
  LegacyLazyPanelController::OnBackButtonPressed();
}

void OfferPanelController::ReportClosedByUser() {
  // The flag is set only when there is an offer, because the null check comes first. The close
  // button and the back key share it, so whichever comes first is the one reported.
  if (offer_ && !std::exchange(closeReported_, true)) model_.OnOfferPanelClosedByUser(offer_->Id());
}

void OfferPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  // The lines go before offer_ is forgotten, and the reset then ends the offer's subscriptions, so
  // later changes to the offer no longer reach this view.
  Panel().ClearConsumableViews();
  offerLifecycle_.Reset();
  offer_ = nullptr;
}

}  // namespace lw
