/*
 * Fills the game level's offer pool, and opens one offer's full-screen panel after the game
 * starts. OfferModels does all its work in its constructor: it checks the config, has the
 * factories make the offers and then adds them to the pool. The interstitial service looks offers
 * up in the pool by id once the panel queue gives it a turn. Its place in the rotations and the
 * time of its last display live in the savegame record, which decides both whether and what it
 * shows.
 */
#include "shop/offers/offer_models.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/daily_offers.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/offer_panel_turns.h"
#include "shop/offers/special_offers.h"
#include "shop/offers/time_limited_offers.h"
#include "shop/shop_config.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/timers/time_utility.h"

namespace lw {

OfferModels::OfferModels(IIapData& catalogue, const OfferListings& listings, const IapOfferConfig& config,
                         IIapOfferModelPoolUpdater& pool, Factory<SinglePurchaseOfferModel(int)> singlePurchases,
                         Factory<LimitedOfferModel(int)> limited, Factory<ProgressOfferModel(int)> progress,
                         Factory<StarterPackageOfferModel(IapProduct, std::vector<IapPackageLine>)> starters,
                         Factory<ScheduledOfferModel(IapProduct, std::vector<IapPackageLine>)> scheduled,
                         Factory<ShortTermOfferModel(int)> shortTerm, Factory<TimeLimitedOfferModel(int)> windows,
                         Factory<TriggerOfferModel(int)> triggers, const OfferKinds& kinds) {
  // This comes before the first factory call, so a check that throws leaves the pool untouched.
  config.Check(catalogue, kinds);
  // All are made before the first joins the pool, as those who follow the pool expect.
  std::vector<IIapOffer*> made;
  const auto eachOf = [&catalogue, &made](IapType kind, const auto& make) {
    for (const int id : catalogue.GetIapsOfType(kind)) made.push_back(&make(id));
  };
  // Both adapters give eachOf the same shape, a call from id to offer, whatever the factory takes.
  // They hold the factories by reference, which is enough because they are used only within this
  // constructor.
  const auto byId = [](const auto& factory) { return [&factory](int id) -> IIapOffer& { return factory.Create(id); }; };
  const auto byProduct = [&listings](const auto& factory) {
    return [&factory, &listings](int id) -> IIapOffer& {
      return factory.Create(listings.Product(id), listings.Packages(id));
    };
  };
  eachOf(IapType::ChestOffer, byId(singlePurchases));
  eachOf(IapType::LimitedOffer, byId(limited));
  eachOf(IapType::ProgressOffer, byId(progress));
  eachOf(IapType::StarterPackage, byProduct(starters));
  eachOf(IapType::ScheduledOffer, byProduct(scheduled));
  // These ids come from the config's own records and not from a kind of the catalogue, so eachOf
  // does not fit here.
  for (const ShortTermOfferData& offer : config.ShortTermOffers) made.push_back(&shortTerm.Create(offer.IapId));
  eachOf(IapType::TimeLimitedOffer, byId(windows));
  eachOf(IapType::TriggerOffer, byId(triggers));
  for (IIapOffer* offer : made) pool.Add(*offer);
}

GameStartOfferInterstitialService::GameStartOfferInterstitialService(const IapOfferConfig& config, IapSavegame& record,
                                                                     IIapOfferModelProvider& pool,
                                                                     const IShopCategoryModelPool& categories,
                                                                     OfferPanelTurns& panels, IDisposer& disposer,
                                                                     IGameStateProvider& gameState,
                                                                     IInterstitialOfferInteractionModel* interactions)
    : config_(config),
      record_(record),
      pool_(pool),
      categories_(categories),
      panels_(panels),
      interactions_(interactions) {
  // Two waits follow each other: the first game start, then the queue's turn. Both hang on the
  // same disposer, which must still be alive when the game starts, as the callback uses it by
  // reference.
  gameState.OnFirstGameStart().First().Subscribe(disposer, [this, &disposer] {
    panels_.AtNextTurn(PanelQueuePriority::ForcedInterstitial, 1, disposer, [this] { TryShowOffer(); });
  });
}

// An id that the pool or the categories do not know counts as not purchasable instead of failing,
// so a rotation may list offers that this level lacks.
bool GameStartOfferInterstitialService::OfferPurchasableInShop(int offerId) const {
  const IIapOffer* offer = pool_.GetIapOffer(offerId);
  if (!offer || !offer->IsPurchasable().Value()) return false;
  const IShopCategoryModel* category = categories_.GetCategoryModel(offerId);
  return category && !category->ForceHideCategory();
}

bool GameStartOfferInterstitialService::IsValidRotation(int rotation) const {
  return std::ranges::any_of(config_.GetGameStartInterstitialOfferIds(rotation),
                             [this](int id) { return OfferPurchasableInShop(id); });
}

// The scan only finds out whether any rotation can be shown; ShowOffer chooses from the stored one
// onwards. With three rotations, of which 0 and 2 are valid and 1 is stored, the scan stops at 0,
// yet ShowOffer moves from 1 to 2 and shows that.
void GameStartOfferInterstitialService::TryShowOffer() {
  if (TimeUtility::GetLocalTimeDaysSince(record_.GameStartInterstitialLastDisplay.Time) == 0) return;
  const int rotations = config_.GetGameStartInterstitialRotations();
  for (int rotation = 0; rotation < rotations; ++rotation) {
    if (IsValidRotation(rotation)) return ShowOffer();
  }
}

void GameStartOfferInterstitialService::ShowOffer() {
  const int rotations = config_.GetGameStartInterstitialRotations();
  // Without an offer to sell, the search for a rotation would never end.
  bool anyValid = false;
  for (int rotation = 0; rotation < rotations && !anyValid; ++rotation) anyValid = IsValidRotation(rotation);
  // Leaving here changes neither the stored rotation nor the display time, so the day is not used
  // up. With no rotations configured the method ends here too.
  if (!anyValid) return;
  // A stored rotation beyond the configured ones starts again at the first.
  if (record_.GameStartInterstitialOfferRotation >= rotations) record_.GameStartInterstitialOfferRotation = 0;
  while (!IsValidRotation(record_.GameStartInterstitialOfferRotation)) CycleRotation();
  const std::vector<int>& ids = config_.GetGameStartInterstitialOfferIds(record_.GameStartInterstitialOfferRotation);
  // The result needs no comparison with the end, because the loop above stopped at a rotation in
  // which the same test held for some id.
  const int offerId = *std::ranges::find_if(ids, [this](int id) { return OfferPurchasableInShop(id); });
  panels_.OpenFullscreen(offerId);
  if (interactions_) interactions_->StartRecording(offerId);
  // Moves past the rotation just shown, so that the next display begins with the following one,
  // and stamps the time that TryShowOffer checks.
  CycleRotation();
}

// Stamps the display time at each step, also when ShowOffer merely skips a rotation; that is
// harmless there because an offer is shown in the same call. With three rotations, 2 + 1 reaches
// the count and the index returns to 0.
void GameStartOfferInterstitialService::CycleRotation() {
  record_.GameStartInterstitialLastDisplay.Time = Clock::LocalNow();
  int& rotation = record_.GameStartInterstitialOfferRotation;
  rotation = rotation + 1 >= config_.GetGameStartInterstitialRotations() ? 0 : rotation + 1;
}

}  // namespace lw
