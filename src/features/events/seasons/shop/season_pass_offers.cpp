/*
 * Sells the pass of the latest season and keeps the offer's purchasable state in step with it. The
 * model follows the latest season's bought flag, and Buy sets that same flag, so a purchase closes
 * the offer by way of the subscription. EventSeasonOfferModels makes one such offer per season
 * pass in the catalogue and adds them to the pool.
 */
#include "features/events/seasons/shop/season_pass_offers.h"

#include "engine/core/errors.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/season_transactions.h"
#include "localization/script_localization.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

EventSeasonOfferModel::EventSeasonOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                             ITutorialModel& tutorial, IDisposer& disposer, IEventSeasonModel& seasons,
                                             int offerId)
    : IapOfferModel(listings, purchases, offerId, EventSeasonLocalization::OfferName(1)),
      seasons_(seasons),
      seasonLifecycle_(CustomLifecycle::Create(disposer)),
      isPurchasable_(CombineLatest(tutorial.IsMapUnlocked(), isAlreadyBought_, seasons.SeasonState(), Enabled(),
                                   [](bool mapUnlocked, bool bought, EventSeasonState state, bool enabled) {
                                     // A finished season still counts as running, so its pass can
                                     // be bought in that state too.
                                     const bool running = state == EventSeasonState::SeasonActive ||
                                                          state == EventSeasonState::SeasonFinished;
                                     return mapUnlocked && !bought && running && enabled;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  disposer.OnDisposal([bought = isAlreadyBought_] { bought.Dispose(); });
  seasons.LatestEventSeason().Subscribe(disposer, [this](IEventSeasonPersistence* season) {
    // Drops the link to the previous season's flag, so that a change there no longer reaches this
    // offer.
    seasonLifecycle_.Reset();
    if (!season) {
      isAlreadyBought_.Set(false);
      return;
    }
    isAlreadyBought_.Follow(seasonLifecycle_, season->IsPremiumOfferBought());
  });
}

std::string EventSeasonOfferModel::LocalizedName() const {
  const IEventSeasonPersistence* season = seasons_.LatestEventSeason().Value();
  // Between seasons the name given to the base constructor is used.
  return season ? EventSeasonLocalization::OfferName(season->SeasonId()) : IapOfferModel::LocalizedName();
}

void EventSeasonOfferModel::Buy(const std::string& transactionId) {
  IEventSeasonPersistence* season = seasons_.LatestEventSeason().Value();
  if (!season) throw InvalidOperationError("Season Offer Pass can not be bought when no Season is active.");
  // Set before the transaction is sent; code that follows this flag, such as the rewards model,
  // learns of the pass from it.
  season->IsPremiumOfferBought().Set(true);
  SendEconomyTransaction({CreateEventSeasonTransactionData(season->SeasonId())}, transactionId);
}

EventSeasonOfferModels::EventSeasonOfferModels(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                                               IEventSeasonModel* seasons,
                                               Factory<EventSeasonOfferModel(IEventSeasonModel&, int)> offers) {
  // Without a season model no offers are made, and the pool stays as it is.
  if (!seasons) return;
  std::vector<IIapOffer*> made;
  for (const int id : catalogue.GetIapsOfType(IapType::SeasonPass)) made.push_back(&offers.Create(*seasons, id));
  // Offers are added only after all have been created, so if one creation throws, the pool has
  // received none of them.
  for (IIapOffer* offer : made) pool.Add(*offer);
}

}  // namespace lw
