#include "shop/offer_views/offer_bought.h"

#include "framework/events/game_events.h"
#include "framework/scenes/game_state.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/shop_interfaces.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_targets.h"

namespace lw {
namespace {

bool ConfirmsItself(IapType type) {
  return type == IapType::SuperManagerOffer || type == IapType::SuperManagerPreSaleOffer ||
         type == IapType::StarterPackage;
}

// Holds the latest value of a stream until the game is initialized, then lets it and all later ones pass.
template <class T>
Observable<T> WhenInitialized(const Observable<T>& events, IGameStateProvider& gameState) {
  return CombineLatest(events, gameState.Initialized().Where([](bool ready) { return ready; }).Take(1),
                       [](const T& event, bool) { return event; });
}

}  // namespace

OfferBoughtController::OfferBoughtController(ViewMaker<ItemBoughtView> createView, IIapOfferModelProvider& offers,
                                             IGameStateProvider& gameState, const OfferViewsConfig& config,
                                             IOfferImagesService* images, IConsumableSpriteService& sprites,
                                             RewardFlights& flights)
    : LegacyLazyPanelController(std::move(createView)),
      offers_(offers),
      pictures_(config, images),
      sprites_(sprites),
      flights_(flights) {
  WhenInitialized(OnEvent<IapPurchaseCompletedEvent>(), gameState)
      .Subscribe(Disposer(), [this](const IapPurchaseCompletedEvent& purchase) { OnPurchase(purchase); });
  WhenInitialized(OnEvent<FreeOfferCollectedEvent>(), gameState)
      .Subscribe(Disposer(), [this](const FreeOfferCollectedEvent& collected) {
        if (collected.IapOffer) Show(*collected.IapOffer, "You claimed:");
      });
}

void OfferBoughtController::InitializeView() {
  Panel().CollectButton.OnClick().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void OfferBoughtController::OnPurchase(const IapPurchaseCompletedEvent& purchase) {
  if (!purchase.Successful || ConfirmsItself(purchase.IapProduct.IapType)) return;
  if (const IIapOffer* offer = offers_.GetIapOffer(purchase.IapProduct.Id)) Show(*offer, "You bought:");
}

void OfferBoughtController::Show(const IIapOffer& offer, const std::string& headlineTerm) {
  ItemBoughtView& view = Panel();
  view.SetHeadline(ScriptLocalization::Get(headlineTerm));
  view.SetDescription(offer.LocalizedName());
  view.SetItemSprite(PopupSprite(offer));
  view.SetItemSpriteScale(1);
  OpenPanel();
  SoundService::PlaySfxBuyFromShop();
  // Super cash flies to its counter, which counts it up as it arrives; the doublers act at once, without particles.
  if (const auto* package = dynamic_cast<const SuperCashIapItemModel*>(&offer)) {
    flights_.Launch(view.ItemImage.GetNode(), {.Resource = HudResourceType::SuperCash,
                                               .Amount = package->SuperCash(),
                                               .ReleaseDelay = 1.5,
                                               .ReleaseOn = view.OnPanelClosedCallback()});
  }
}

std::string OfferBoughtController::PopupSprite(const IIapOffer& offer) const {
  if (const OfferImages* images = pictures_.Find(offer.Id()); images && !images->HeaderSprite.empty()) {
    return images->HeaderSprite;
  }
  return offer.Packages().empty() ? std::string("ui/shine") : sprites_.GetConsumableSprite(offer.Packages()[0].ItemId);
}

}  // namespace lw
