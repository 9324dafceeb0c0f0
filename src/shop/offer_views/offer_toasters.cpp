/*
 * Picks one offer for each toaster place and shows it as a banner that slides in on a panel. The
 * model walks the configured priorities and publishes the first offer that can be bought, or null
 * while the feature is locked. The host attaches a view to a panel's anchor, follows the model's
 * offer for that place, and refills, shows or hides the view. A tap goes back to the model, which
 * opens the offer and starts the tracking. Subscriptions tied to one offer are reset before the
 * next takes over.
 */
#include "shop/offer_views/offer_toasters.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/tween/node_tweens.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "mine/economy/idle_cash.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// How many leading packages get an image; Fill adds the last package as one more when the list is
// longer.
constexpr int MaxConsumableImages = 2;
constexpr double SlideSeconds = 0.4;

// Returns a reference into the configuration, in priority order. ChooseOffers asks for each place,
// so one missing entry makes the model's constructor throw.
const std::vector<int>& OffersOf(const OfferViewsConfig& config, OfferToasterType place) {
  const auto found = std::ranges::find(config.ToasterSettings, place, &OfferViewsConfig::ToasterOfferPriorities::Type);
  if (found == config.ToasterSettings.end()) {
    throw NotSupportedError(Format("There is no config entry defined for toaster type {0}", EnumName(place)));
  }
  return found->OffersIds;
}

InteractionAccessPoint AccessPointOf(OfferToasterType place) {
  switch (place) {
    case OfferToasterType::EventMine: return InteractionAccessPoint::BannerEventMine;
    case OfferToasterType::IdleCash: return InteractionAccessPoint::BannerIdleCash;
    case OfferToasterType::AdBoost: return InteractionAccessPoint::BannerAdBoost;
  }
  throw ArgumentOutOfRangeError("No interaction access point found");
}

}  // namespace

OfferToasterModel::OfferToasterModel(IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& pool,
                                     ITutorialModel& tutorial, const OfferViewsConfig& config,
                                     IFullscreenOfferDoor& offerDoor, IPurchaseInteractionTrackingService& tracking,
                                     ICustomLifecycle& offerLifecycle, IDisposer& disposer)
    : offers_(offers), config_(config), offerLifecycle_(offerLifecycle), offerDoor_(offerDoor), tracking_(tracking) {
  unlocked_.Set(IsUnlocked(tutorial, config));
  // Unlocking goes one way: the subscription only ever sets true, and it is not made at all if the
  // condition already holds.
  if (!unlocked_.Value()) {
    tutorial.CurrentTier().Subscribe(disposer, [this, &tutorial, &config] {
      if (IsUnlocked(tutorial, config)) unlocked_.Set(true);
    });
  }
  ChooseOffers();
  pool.OnPoolChanged().Subscribe(disposer, [this] { ChooseOffers(); });
}

void OfferToasterModel::ChooseOffers() {
  // Ends the subscriptions of the previous choice first. They hold pointers to the earlier offers
  // and would otherwise keep writing to the same properties as the new ones.
  offerLifecycle_.Reset();
  for (const OfferToasterType place : EnumValues<OfferToasterType>()) {
    ReactiveProperty<IIapOffer*>& current = current_[place];
    // Cleared before the search, so a place with no listed offer left stays at null after the
    // continue below.
    current.Set(nullptr);
    std::vector<IIapOffer*> listed;
    for (const int id : OffersOf(config_, place)) {
      // Configured ids without an offer are skipped. The flags are built from this shortened list,
      // so both share the same indexes.
      if (IIapOffer* offer = offers_.GetIapOffer(id)) listed.push_back(offer);
    }
    if (listed.empty()) continue;
    std::vector<Observable<bool>> purchasable;
    for (IIapOffer* offer : listed) purchasable.push_back(offer->IsPurchasable());
    CombineLatest(CombineLatest(purchasable), unlocked_, [](const std::vector<bool>& each, bool unlocked) {
      return std::make_pair(each, unlocked);
    }).Subscribe(offerLifecycle_, [&current, listed](const std::pair<std::vector<bool>, bool>& state) {
      if (!state.second) return current.Set(nullptr);
      // The first true wins, whatever follows it: flags false, true, true pick listed[1]. With no
      // true the place goes to null.
      const auto first = std::ranges::find(state.first, true);
      current.Set(first == state.first.end() ? nullptr : listed[first - state.first.begin()]);
    });
  }
}

// The threshold is inclusive: with UnlockShaftNumber at 5, four tiers in the first mine stay
// locked and five unlock. The first condition makes the tier count irrelevant.
bool OfferToasterModel::IsUnlocked(const ITutorialModel& tutorial, const OfferViewsConfig& config) const {
  return tutorial.IsCurrentMineNotFirstMineOrHasPrestiged() ||
         tutorial.GetTierCountForMine(tutorial.CurrentMineNumber()) >= config.UnlockShaftNumber;
}

void OfferToasterModel::OpenOffer(OfferToasterType place) {
  // Read at the moment of the tap, so an offer that has just gone yields null and nothing opens or
  // is recorded.
  IIapOffer* offer = current_.at(place).Value();
  if (!offer || !offerDoor_.Open(offer->Id())) return;
  tracking_.StartRecording(AccessPointOf(place), tracking_.DataGenerator().OfferInteractionData(offer->Id()));
}

// This and ShowLongText each switch the other's node off, because one view serves successive
// offers that may need either form.
void OfferToasterView::ShowItems(const std::vector<std::string>& sprites, const std::string& text) {
  Child("Consumables").SetActive(true);
  Child("LongText").SetActive(false);
  Child<Label>("Consumables/ShortText").SetText(text);
  for (int index = 0; index < 3; ++index) {
    auto& image = Child<Image>("Consumables/Item" + std::to_string(index + 1));
    // The nodes count from 1 and the list from 0. Two sprites fill Item1 and Item2 and switch
    // Item3 off.
    image.GetNode().SetActive(index < static_cast<int>(sprites.size()));
    if (index < static_cast<int>(sprites.size())) image.SetSprite(sprites[index]);
  }
}

void OfferToasterView::ShowLongText(const std::string& text) {
  Child("Consumables").SetActive(false);
  Child("LongText").SetActive(true);
  Child<Label>("LongText").SetText(text);
}

void OfferToasterView::SetColors(const OfferImages* images) {
  if (!images) return;
  if (auto frame = Color::Parse(images->BorderColor)) Child<Image>("Frame").SetColor(*frame);
  if (auto glow = Color::Parse(images->ShopGlowColor)) Child<Image>("Gradient").SetColor(glow->WithAlpha(0.6f));
  if (!images->HeaderSprite.empty()) Child<Image>("Character").SetSprite(images->HeaderSprite);
}

void OfferToasterView::SlideIn(IDisposer& owner) {
  Node& body = Child("ToasterButton");
  // Moves the button inside the toaster, from one toaster height away to its resting place at 0.
  // The owner's end also ends the tween.
  body.SetY(Height());
  TweenMoveY(owner, body, 0, SlideSeconds).SetEase(Ease::OutBounce);
}

OfferToasterHost::OfferToasterHost(IOfferToasterModel& model, const OfferViewsConfig& config,
                                   IOfferImagesService* images, IConsumableSpriteService& sprites,
                                   IIdleCashCalculationProvider* idleCash, CashType cashType)
    : model_(model),
      config_(config),
      pictures_(config, images),
      sprites_(sprites),
      idleCash_(idleCash),
      cashType_(cashType) {}

void OfferToasterHost::Attach(IDisposer& panelLifetime, OfferToasterType place, Node& anchor) {
  OfferToasterView& view = ToasterIn(anchor);
  // Starts hidden even when reused, so the comparison below sees a change for the first offer and
  // slides it in.
  view.GetNode().SetActive(false);
  // The toaster can be destroyed before the panel's lifetime ends, hence the handle and its test.
  panelLifetime.Add(Disposable([toaster = Handle<Node>(view.GetNode())] {
    if (toaster) toaster->SetActive(false);
  }));
  // Nested in the panel's lifetime and reset for each offer, so the idle cash text of the previous
  // offer stops updating the view.
  ICustomLifecycle& offerLifecycle = CustomLifecycle::Create(panelLifetime);
  model_.Get(place).Subscribe(panelLifetime, [this, &view, &offerLifecycle, &panelLifetime, place](IIapOffer* offer) {
    offerLifecycle.Reset();
    const bool show = offer != nullptr;
    if (show) Fill(view, *offer, place, offerLifecycle);
    // When one offer replaces another, the view is refilled above but stays in place without a
    // second slide.
    if (show == view.GetNode().IsActiveSelf()) return;
    view.GetNode().SetActive(show);
    if (show) view.SlideIn(panelLifetime);
  });
  view.ToasterButton.OnClick().Subscribe(panelLifetime, [this, place] { model_.OpenOffer(place); });
}

OfferToasterView& OfferToasterHost::ToasterIn(Node& anchor) {
  // Entries with a dead anchor or toaster go before the search, since the raw View pointer is
  // valid only while its toaster lives. A surviving entry is reused, so attaching again to the
  // same anchor does not stack a second toaster.
  std::erase_if(kept_, [](const KeptToaster& kept) { return !kept.Anchor || !kept.Toaster; });
  const auto found = std::ranges::find(kept_, &anchor, [](const KeptToaster& kept) { return kept.Anchor.Get(); });
  if (found != kept_.end()) return *found->View;
  auto& view = Instantiate<OfferToasterView>("offers/toaster", anchor);
  kept_.push_back({anchor, view.GetNode(), &view});
  return view;
}

void OfferToasterHost::Fill(OfferToasterView& view, IIapOffer& offer, OfferToasterType place,
                            IDisposer& lifetime) const {
  view.SetColors(pictures_.Find(offer.Id()));
  const bool doubler = offer.IapType() == IapType::DoubleCash || offer.IapType() == IapType::DoubleIdleCash;
  if (place == OfferToasterType::IdleCash && doubler && idleCash_) {
    // The emitted value is ignored; it just triggers a new calculation of the text. The lambda
    // holds the offer by reference, so the lifetime must end before the offer does.
    idleCash_->PermanentBoostActive().Subscribe(lifetime,
                                                [this, &view, &offer] { view.ShowLongText(IdleCashText(offer)); });
    return;
  }
  const auto& packages = offer.Packages();
  std::vector<std::string> sprites;
  for (int index = 0; index < std::min<int>(MaxConsumableImages, static_cast<int>(packages.size())); ++index) {
    sprites.push_back(sprites_.GetConsumableSprite(packages[index].ItemId));
  }
  // Four packages show the first, second and fourth; three show all of them.
  if (packages.size() > MaxConsumableImages) sprites.push_back(sprites_.GetConsumableSprite(packages.back().ItemId));
  // Overrides are matched by IapId, while the pictures above are found by Id.
  const auto over = std::ranges::find(config_.ShortTextOverrides, offer.IapId(),
                                      &OfferViewsConfig::ToasterOfferTextOverride::OfferId);
  view.ShowItems(sprites, ScriptLocalization::Get(over != config_.ShortTextOverrides.end() ? over->LocaOverride
                                                                                           : "ToasterOfferPrompt"));
}

std::string OfferToasterHost::IdleCashText(const IIapOffer& offer) const {
  // Needs idleCash_, which Fill has checked. The doubling covers the base and the permanent boost
  // but not the temporary one: 100, 50 and 30 give 2 * 150 + 30 = 330.
  const double money = 2 * (idleCash_->CalculateIdleCashWithoutBoosts() + idleCash_->CalculatePermIdleBoostValue()) +
                       idleCash_->CalculateTempBoostValue();
  const char* term = offer.IapType() == IapType::DoubleIdleCash ? "PermanentIdleCashPrompt" : "PermanentIncomePrompt";
  // The colour tags are passed as arguments, so the localized term decides which words they
  // enclose.
  return ScriptLocalization::Get(term, NumberFormatter::MoneyMinifyFormat(money, cashType_), "<color=yellow>",
                                 "</color>");
}

}  // namespace lw
