#include "shop/offers/offer_models.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/daily_offers.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/special_offers.h"
#include "shop/offers/time_limited_offers.h"
#include "shop/shop_config.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/timers/time_utility.h"

namespace lw {

OfferModels::OfferModels(const OfferModelServices& with, IIapData& catalogue, ILimitedOfferChooser& limited,
                         IProgressOfferChooser& progress, const StarterPackagePrompt& prompt,
                         ITimeLimitedOffersBackend& windows, const ITriggerStrategyFactory& triggers,
                         IIapOfferModelPoolUpdater& pool, ILogger& logger) {
  with.Config.Check(catalogue);
  for (const int id : catalogue.GetIapsOfType(IapType::ChestOffer)) {
    offers_.push_back(std::make_unique<SinglePurchaseOfferModel>(with, id));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::LimitedOffer)) {
    offers_.push_back(std::make_unique<LimitedOfferModel>(with, limited, id));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::ProgressOffer)) {
    offers_.push_back(std::make_unique<ProgressOfferModel>(with, progress, id));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::StarterPackage)) {
    offers_.push_back(std::make_unique<StarterPackageOfferModel>(with, prompt, with.Store.GetIapProduct(id),
                                                                 catalogue.GetAllPackages(id)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::ScheduledOffer)) {
    offers_.push_back(
        std::make_unique<ScheduledOfferModel>(with, with.Store.GetIapProduct(id), catalogue.GetAllPackages(id)));
  }
  for (const ShortTermOfferData& offer : with.Config.ShortTermOffers) {
    offers_.push_back(std::make_unique<ShortTermOfferModel>(with, offer.IapId));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::TimeLimitedOffer)) {
    offers_.push_back(std::make_unique<TimeLimitedOfferModel>(with, windows, logger, id));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::TriggerOffer)) {
    offers_.push_back(std::make_unique<TriggerOfferModel>(with, triggers, id));
  }
  for (const auto& offer : offers_) pool.Add(*offer);
}

GameStartOfferInterstitialService::GameStartOfferInterstitialService(const OfferModelServices& with,
                                                                     IIapOfferModelProvider& pool,
                                                                     const ShopConfig& shop,
                                                                     IGameStateProvider& gameState)
    : with_(with), pool_(pool), shop_(shop) {
  gameState.OnFirstGameStart().First().Subscribe(with.Disposer, [this] {
    with_.Queue.OnPanelOpenOpportunity(PanelQueuePriority::ForcedInterstitial, 1)
        .First()
        .Subscribe(with_.Disposer, [this] { TryShowOffer(); });
  });
}

bool GameStartOfferInterstitialService::OfferPurchasableInShop(int offerId) const {
  const IIapOffer* offer = pool_.GetIapOffer(offerId);
  if (!offer || !offer->IsPurchasable().Value()) return false;
  const ShopCategoryType category = with_.Offers.GetOfferCategory(offerId);
  return std::ranges::any_of(shop_.Categories, [category](const ShopConfig::CategoryConfig& shown) {
    return shown.ShopCategoryType == category && !shown.Hidden;
  });
}

bool GameStartOfferInterstitialService::IsValidRotation(int rotation) const {
  return std::ranges::any_of(with_.Config.GetGameStartInterstitialOfferIds(rotation),
                             [this](int id) { return OfferPurchasableInShop(id); });
}

void GameStartOfferInterstitialService::TryShowOffer() {
  if (TimeUtility::GetLocalTimeDaysSince(with_.Record.GameStartInterstitialLastDisplay.Time) == 0) return;
  const int rotations = with_.Config.GetGameStartInterstitialRotations();
  for (int rotation = 0; rotation < rotations; ++rotation) {
    if (IsValidRotation(rotation)) return ShowOffer();
  }
}

void GameStartOfferInterstitialService::ShowOffer() {
  const int rotations = with_.Config.GetGameStartInterstitialRotations();
  // Without an offer to sell, the search for a rotation would never end.
  bool anyValid = false;
  for (int rotation = 0; rotation < rotations && !anyValid; ++rotation) anyValid = IsValidRotation(rotation);
  if (!anyValid) return;
  // A stored rotation beyond the configured ones starts again at the first.
  if (with_.Record.GameStartInterstitialOfferRotation >= rotations) with_.Record.GameStartInterstitialOfferRotation = 0;
  while (!IsValidRotation(with_.Record.GameStartInterstitialOfferRotation)) CycleRotation();
  const std::vector<int>& ids =
      with_.Config.GetGameStartInterstitialOfferIds(with_.Record.GameStartInterstitialOfferRotation);
  const int offerId = *std::ranges::find_if(ids, [this](int id) { return OfferPurchasableInShop(id); });
  with_.Bus.Publish(OpenFullscreenOfferPanelCommand{offerId, OfferPanelOpeningReason::Interstitially});
  if (with_.Interactions) with_.Interactions->StartRecording(offerId);
  CycleRotation();
}

void GameStartOfferInterstitialService::CycleRotation() {
  with_.Record.GameStartInterstitialLastDisplay.Time = Clock::LocalNow();
  int& rotation = with_.Record.GameStartInterstitialOfferRotation;
  rotation = rotation + 1 >= with_.Config.GetGameStartInterstitialRotations() ? 0 : rotation + 1;
}

}  // namespace lw
