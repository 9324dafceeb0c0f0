/*
 * Turns a completed purchase or a claimed free offer into a popup and decides what flies from it
 * and where to. Both events end in Show, which fills the view, lets LaunchParticles send the
 * flights to counters, opens the panel and then schedules its closing and, where one is due, the
 * picture's own flight on showing_. GetOfferParticleType picks the sort of flight; the target is
 * worked out separately, from the registered counters, the HUD and the shop tiles. Skill point
 * targets also depend on flags and tiles collected from events, so those subscriptions are made in
 * the constructor, ahead of the first popup.
 */
#include "shop/offer_views/offer_bought.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/reactive/timers.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "mine/economy/skill_points.h"
#include "shop/deliveries/deliveries_interfaces.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"
#include "shop/shop_panel.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/resource_bar.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Holds the latest value of a stream until the game is initialized, then lets it and all later ones pass.
template <class T>
Observable<T> WhenInitialized(const Observable<T>& events, IGameStateProvider& gameState) {
  // CombineLatest fires when either side does, so Take(1) keeps a repeated ready signal from
  // replaying the last event. If A and B arrive during loading, only B comes out when the game is
  // ready; a later C passes at once.
  return CombineLatest(events, gameState.Initialized().Where([](bool ready) { return ready; }).Take(1),
                       [](const T& event, bool) { return event; });
}

// One item of a bought offer. A super cash item pays its amount once, whatever the count of its line; a daily one is
// paid day by day.
std::string ContentLine(const IConsumable& item, int count) {
  if (item.Counter() == HudResourceType::SuperCash) return ConsumableTexts::GetSuperCashBoughtLine(item, count);
  const std::string kind = ConsumableTexts::GetKind(item);
  return kind.empty() ? kind : ConsumableTexts::Counted(count, kind);
}

}  // namespace

Node* ShownItemShopButton(const HudView* hud) {
  // The buttons that float over the mine fade out while it scrolls deep down.
  if (!hud || !hud->UpdateFastScrollButtonsVisibility().Value()) return nullptr;
  // The first active child wins. A button that is itself switched on but sits under a hidden
  // parent does not count as shown.
  for (Node* button : hud->Place("ItemShopPlace").Children()) {
    if (button->IsActiveInHierarchy()) return button;
  }
  return nullptr;
}

// Only fills in the event; the caller has to publish it for anything to fly.
PlayParticleAttractorAnimationEvent PictureFlight(ParticleType type, const std::string& sprite, Node& source,
                                                  Node& target, int particles, float sizeFactor) {
  PlayParticleAttractorAnimationEvent flight;
  flight.ParticleType = type;
  flight.Particles = particles;
  flight.Sprite = Sprite::Named(sprite);
  flight.Source = source;
  flight.SourceScreenPosition = source.ScreenPosition();
  flight.Destination = target;
  flight.Spread = 240;
  flight.InitialSizeFactor = sizeFactor;
  return flight;
}

// Goes by the type on the package line and looks no item up, so it needs no item pool. SuperCashOf
// asks the item itself when the amount is needed.
bool HasSuperCash(const IIapOffer& offer) {
  return std::ranges::any_of(offer.Packages(), [](const IapPackageLine& package) {
    return static_cast<ConsumableType>(package.Type) == ConsumableType::SuperCash;
  });
}

bool IsCrazyChestHourOfferId(const IIapOffer& offer) {
  // The sign of the id is ignored: -95010 matches as well as 95010.
  return std::abs(offer.IapId()) == CrazyChestHourOfferId;
}

OfferParticleType GetOfferParticleType(const IIapOffer& offer, const OfferKindLookup& kinds, bool toSuperCashCounter) {
  using enum IapType;
  const OfferKind kind = kinds.Offers.Of(offer.IapType());
  // This comes before the switch, so a kind with its own feedback overrides whatever its offer
  // type would give.
  if (kind.OwnFeedback) return OfferParticleType::Custom;
  switch (offer.IapType()) {
    case StarterPackage:
    case ChestOffer:
    case DoubleCash:
    case DoubleIdleCash:
    case NoAdsOffer: return OfferParticleType::Custom;
    case SkillpointOffer: return OfferParticleType::Skill;
    case TriggerOffer: {
      // The config is asked with the positive id. A trigger without a registered kind, or whose
      // kind pays no skill points, leaves the switch and is judged by the general rules below.
      const TriggerOfferKind* trigger = kinds.Triggers.Of(kinds.Config.GetTriggerType(std::abs(offer.IapId())));
      if (trigger && trigger->SkillPoints) return OfferParticleType::Skill;
      break;
    }
    case DailyDeliveryPackage: return OfferParticleType::DailyDelivery;
    default: break;
  }
  // An events offer qualifies even if none of its lines is super cash. Without a shown counter
  // both cases fall through to the rules by offer type.
  if ((kind.EventsOffer || HasSuperCash(offer)) && toSuperCashCounter) return OfferParticleType::SuperCash;
  if (offer.IapType() != ScheduledOffer) return OfferParticleType::Default;
  if (IsCrazyChestHourOfferId(offer)) return OfferParticleType::ScheduledWithNoParticles;
  // A scheduled offer with super cash gets this far only when the counter is not shown, since the
  // check above has taken the other case. It becomes Default, and its picture then falls back to
  // the item shop's button if there is still no counter when it starts.
  return HasSuperCash(offer) ? OfferParticleType::Default : OfferParticleType::ScheduledWithNoSuperCash;
}

OfferBoughtController::OfferBoughtController(ViewMaker<ItemBoughtView> createView, IIapOfferModelProvider& offers,
                                             IGameStateProvider& gameState, const OfferViewsConfig& config,
                                             const ShopConfig& shop, IOfferImagesService* images,
                                             IConsumableItemModelPool& items, IConsumableSpriteService& sprites,
                                             RewardFlights& flights, IParticleTargetService& targets,
                                             const IIapOfferConfig& offerConfig, const OfferKinds& offerKinds,
                                             const OfferTriggerKinds& triggerKinds, HudView* hud)
    : LegacyLazyPanelController(std::move(createView)),
      offers_(offers),
      pictures_(config, images),
      shop_(shop),
      items_(items),
      sprites_(sprites),
      flights_(flights),
      targets_(targets),
      kinds_{offerConfig, offerKinds, triggerKinds},
      hud_(hud),
      showing_(CustomLifecycle::Create(Disposer())) {
  // Purchases and free offers are held back separately, so one of each made during loading can
  // both come through. The second then finds the popup already open and only replaces its texts
  // and picture.
  WhenInitialized(OnEvent<IapPurchaseCompletedEvent>(), gameState)
      .Subscribe(Disposer(), [this](const IapPurchaseCompletedEvent& purchase) { OnPurchase(purchase); });
  WhenInitialized(OnEvent<FreeOfferCollectedEvent>(), gameState)
      .Subscribe(Disposer(), [this](const FreeOfferCollectedEvent& collected) {
        // An event that carries no offer shows nothing.
        if (collected.IapOffer) Show(*collected.IapOffer, "You claimed:");
      });
  OnEvent<SkillpointParticleTargetCreatedEvent>().Subscribe(
      Disposer(), [this](const SkillpointParticleTargetCreatedEvent& created) {
        // The first tile of a tree stays its target, until the shop lets go of it with its view.
        Handle<Node>& kept = skillViews_[ToResourceHudType(created.SkillpointType)];
        if (!kept) kept = created.Target;
      });
  WatchPanels();
}

void OfferBoughtController::WatchPanels() {
  const auto follow = [this](const BasePanelView* panel, bool open) {
    // The cast of a null panel gives null, so an event without a panel leaves both flags as they
    // are.
    if (dynamic_cast<const IapShopView*>(panel)) isInShop_ = open;
    const auto* bar = panel ? panel->GetNode().Get<PanelResourceBar>() : nullptr;
    // One panel can set both flags, as the shop does if it brings the Skills bar. That is why
    // SkillPointTarget asks for the skill tree without the shop.
    if (bar && bar->Type == ResourceBarType::Skills) isInSkillTree_ = open;
  };
  // The lambda is copied into both handlers, because the local one is gone when this method
  // returns.
  OnEvent<OpenPanelEvent>().Subscribe(Disposer(),
                                      [follow](const OpenPanelEvent& event) { follow(event.OpeningPanel, true); });
  OnEvent<ClosePanelEvent>().Subscribe(Disposer(),
                                       [follow](const ClosePanelEvent& event) { follow(event.ClosingPanel, false); });
}

void OfferBoughtController::InitializeView() {
  Panel().CollectButton.OnClick().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void OfferBoughtController::OnPurchase(const IapPurchaseCompletedEvent& purchase) {
  // The kind is read from the product's own type, so a purchase that confirms itself is dropped
  // before its offer is looked up.
  if (!purchase.Successful || kinds_.Offers.Of(purchase.IapProduct.IapType).ConfirmsItself) return;
  // A product id without an offer gives null, and no popup opens.
  if (const IIapOffer* offer = offers_.GetIapOffer(purchase.IapProduct.Id)) Show(*offer, "You bought:");
}

void OfferBoughtController::Show(const IIapOffer& offer, const std::string& headlineTerm) {
  ItemBoughtView& view = Panel();
  view.SetHeadline(ScriptLocalization::Get(headlineTerm));
  view.SetDescription(offer.LocalizedName());
  view.SetContents(Contents(offer));
  view.SetItemSprite(PopupSprite(offer));
  view.SetItemSpriteScale(1);
  // This runs on every call, also while the popup is open: a second purchase still sends its super
  // cash or skill points to their counters. Only the picture's own flight is left out then.
  const std::optional<OwnFlight> ownFlight = LaunchParticles(offer, view);
  // Has to be read before OpenPanel, after which the view no longer tells a fresh popup from one
  // that was already up.
  const bool opening = !view.Visible();
  OpenPanel();
  SoundService::PlaySfxBuyFromShop();
  // A popup that is open already only takes the new texts: its picture flew, and its closing was set, when it opened.
  if (!opening) return;
  // Set once for each opening: an offer that arrives 3 seconds in changes the texts, yet the popup
  // still closes at 4 seconds, not at 7.
  After(showing_, VisibleSeconds, [this] { Panel().ClosePanelWithAnimation(); });
  if (!ownFlight) return;
  // Its target is looked for when it starts: the panel that sold the offer may still cover the HUD now.
  After(showing_, 1, [this, &view, to = *ownFlight, sprite = ParticleSprite(offer)] {
    // ToItemShop goes straight to the button, while ToDefaultTarget tries the counter first. With
    // neither on screen nothing flies. The sprite's name was copied into the callback, so the
    // offer itself is not needed after the wait.
    Image* counter = to == OwnFlight::ToDefaultTarget ? targets_.GetTarget(HudResourceType::SuperCash) : nullptr;
    Node* target = counter ? &counter->GetNode() : ShownItemShopButton(hud_);
    // Fewer than a counter's swarm: they are the offer's picture.
    if (target) Publish(PictureFlight(ParticleType::Other, sprite, view.ItemImage.GetNode(), *target, 12));
  });
}

// Items unknown to the pool, and those whose kind has no text, leave no line. If no line remains
// the result is empty, and SetContents hides the field.
std::string OfferBoughtController::Contents(const IIapOffer& offer) const {
  std::vector<std::string> lines;
  for (const IapPackageLine& package : offer.Packages()) {
    const IConsumableItem* entry = items_.GetConsumableItem(package.ItemId);
    if (!entry) continue;
    std::string line = ContentLine(entry->Consumable(), package.Amount);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return Join(lines, "\n");
}

std::optional<OfferBoughtController::OwnFlight> OfferBoughtController::LaunchParticles(const IIapOffer& offer,
                                                                                       ItemBoughtView& view) const {
  // The answer only picks the sort of flight. Show looks for the counter again when the picture
  // starts, as it may have come or gone in the meantime.
  const bool toCounter = targets_.GetTarget(HudResourceType::SuperCash) != nullptr;
  switch (GetOfferParticleType(offer, kinds_, toCounter)) {
    case OfferParticleType::Custom:
    case OfferParticleType::ScheduledWithNoParticles: return std::nullopt;
    case OfferParticleType::Skill: LaunchSkillPoints(offer, view); return std::nullopt;
    case OfferParticleType::Default: return OwnFlight::ToDefaultTarget;
    case OfferParticleType::ScheduledWithNoSuperCash: return OwnFlight::ToItemShop;
    case OfferParticleType::DailyDelivery: {
      // What comes at once; the days come with each collection. A delivery of super managers flies nothing.
      const auto* delivery = dynamic_cast<const IDailyDeliveryOfferModel*>(&offer);
      // An offer that is not a delivery model, or a delivery without a first consumable, ends up
      // null here and sends nothing.
      const IConsumable* first = delivery ? delivery->FirstTimePackage().Consumable : nullptr;
      if (first && first->Counter() == HudResourceType::SuperCash) {
        flights_.Launch(view.ItemImage.GetNode(),
                        {.Resource = HudResourceType::SuperCash, .Amount = first->Amount(), .ReleaseDelay = 1});
      }
      return std::nullopt;
    }
    case OfferParticleType::SuperCash:
      // Each super cash item flies to its counter, which counts it up as it arrives.
      for (const IapPackageLine& package : offer.Packages()) {
        // Each super cash line gets a flight with its own amount; the other lines of the offer are
        // passed over.
        if (static_cast<ConsumableType>(package.Type) != ConsumableType::SuperCash) continue;
        flights_.Launch(view.ItemImage.GetNode(), {.Resource = HudResourceType::SuperCash,
                                                   .Amount = SuperCashOf(package),
                                                   .ReleaseDelay = 1.5,
                                                   .ReleaseOn = view.OnPanelClosedCallback()});
      }
      return std::nullopt;
  }
  return std::nullopt;
}

double OfferBoughtController::SuperCashOf(const IapPackageLine& package) const {
  const IConsumableItem* item = items_.GetConsumableItem(package.ItemId);
  // Zero stands for an item the pool does not know or one that does not count towards super cash.
  if (!item || item->Consumable().Counter() != HudResourceType::SuperCash) return 0;
  return item->Consumable().Amount() * std::max(1, package.Amount);
}

Node* OfferBoughtController::SkillPointTarget(HudResourceType tree) const {
  Image* counter = targets_.GetTarget(tree);
  if (counter && isInSkillTree_ && !isInShop_) return &counter->GetNode();
  // Uses find because the method is const and operator[] would add an empty handle for a tree
  // without a tile.
  if (const auto tile = skillViews_.find(tree); tile != skillViews_.end()) {
    // The handle yields null once the tile is gone; a tile that exists but is hidden is passed
    // over too.
    if (Node* icon = tile->second.Get(); icon && icon->IsActiveInHierarchy()) return icon;
  }
  // The counter is now taken even with the shop open or the skill tree closed. The result is null
  // only when there is neither a counter nor a visible shop button.
  return counter ? &counter->GetNode() : ShownItemShopButton(hud_);
}

void OfferBoughtController::LaunchSkillPoints(const IIapOffer& offer, ItemBoughtView& view) const {
  for (const IapPackageLine& package : offer.Packages()) {
    const IConsumableItem* item = items_.GetConsumableItem(package.ItemId);
    // Lines that are not skill points are skipped, so a mixed offer flies only its skill points,
    // each line towards its own tree.
    if (!item || item->Consumable().Type() != ConsumableType::SkillPoint) continue;
    const IConsumable& points = item->Consumable();
    // The counter names the tree to fly to and is optional, so it must be checked before it is
    // dereferenced below.
    if (!points.Counter()) continue;
    Node* target = SkillPointTarget(*points.Counter());
    // Without a target just this line's animation is dropped; the remaining lines are still tried.
    if (!target) continue;
    // The product is formed in 64 bits, and a count below 1 is taken as 1: 20 points with a count
    // of 3 make 60, with a count of 0 they make 20.
    const auto amount = static_cast<std::int64_t>(points.Amount()) * std::max(1, package.Amount);
    PlayBufferedParticleAttractorAnimation flight{.Amount = static_cast<double>(amount),
                                                  .ParticleReleaseDelay = 1.5,
                                                  .ClosingUIViewObservable = view.OnPanelClosedCallback()};
    flight.Flight.ParticleType = ParticleType::Skillpoint;
    // Caps the swarm, not the amount: 60 points fly as 30 particles while Amount still says 60.
    // Taking the minimum before the cast keeps a very large amount from overflowing the int.
    flight.Flight.Particles = static_cast<int>(std::min<std::int64_t>(amount, 30));
    flight.Flight.Sprite = Sprite::Named(sprites_.GetConsumableSprite(package.ItemId));
    flight.Flight.Source = view.GetNode();
    flight.Flight.SourceScreenPosition = view.ItemImage.GetNode().ScreenPosition();
    flight.Flight.Destination = *target;
    Publish(flight);
  }
}

void OfferBoughtController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  // Drops the delayed closing and picture flight that are still pending. Otherwise, if the button
  // closed the popup after 1.5 seconds and another opened at once, the old timer would close the
  // new one after 2.5 seconds instead of 4.
  showing_.Reset();
}

// Prefers the bubble's sprite, so the flying copies can differ from the picture in the popup.
// Missing pictures or an empty sprite name fall back to the popup's own.
std::string OfferBoughtController::ParticleSprite(const IIapOffer& offer) const {
  if (const OfferImages* images = pictures_.Find(offer.Id())) {
    if (!images->BubbleSprite.empty()) return images->BubbleSprite;
  }
  return PopupSprite(offer);
}

std::string OfferBoughtController::PopupSprite(const IIapOffer& offer) const {
  // A super cash package shows its picture from the shop.
  if (offer.IapType() == IapType::SuperCashPackage) {
    const auto package =
        std::ranges::find(shop_.SuperCashPackages, offer.IapId(), &ShopConfig::SuperCashPackageSettings::ItemId);
    // A package that is not in the shop's list, or has no sprite there, goes on to the rules for
    // other offers.
    if (package != shop_.SuperCashPackages.end() && !package->Sprite.empty()) return package->Sprite;
  }
  if (const OfferImages* images = pictures_.Find(offer.Id()); images && !images->HeaderSprite.empty()) {
    return images->HeaderSprite;
  }
  // Last resort after the shop's and the header's sprites: the first item stands for the whole
  // offer. The empty check must come first, since an offer without packages has no element 0.
  return offer.Packages().empty() ? std::string("ui/shine") : sprites_.GetConsumableSprite(offer.Packages()[0].ItemId);
}

}  // namespace lw
