/*
 * Offers island purchases that belong to groups of mines. The chooser maps each catalogue offer to
 * its mines and makes the open mine's offer the current one; each offer model combines that with
 * its own bought and enabled state to decide whether it can be purchased. Buying records the offer
 * in the savegame, and unlocking one of its mines removes that record again. Offer ids may carry a
 * sign in the catalogue, so comparisons use absolute values.
 */
#include "features/impossible_island/shop/island_offers.h"

#include <algorithm>
#include <cstdlib>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "map/model/map_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/offer_records.h"
#include "shop/shop_interfaces.h"
#include "utility/text/format.h"

namespace lw {

namespace {

constexpr const char* IslandOffersFile = "config/impossible_island_offers.json";

bool Contains(const std::vector<int>& ids, int id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// Expects the id without its sign, as it is compared directly with the config's OfferId. An offer
// with no entry or with two is a content error. The returned list belongs to the config.
const std::vector<int>& ImpossibleIslandOfferConfig::GetAllImpossibleMinesIdsForOffer(int offerId) const {
  const auto ofOffer = [offerId](const ImpossibleIslandOfferData& entry) { return entry.OfferId == offerId; };
  const auto found = std::ranges::find_if(IslandOffers, ofOffer);
  if (found == IslandOffers.end())
    throw ContentError(IslandOffersFile, 0, Format("the island offer {0} names no mines", offerId));
  if (std::ranges::count_if(IslandOffers, ofOffer) > 1)
    throw ContentError(IslandOffersFile, 0, Format("the island offer {0} is listed twice", offerId));
  return found->MineIds;
}

ImpossibleIslandOfferChooser::ImpossibleIslandOfferChooser(IIapData& catalogue,
                                                           const ImpossibleIslandOfferConfig& config,
                                                           const IMineIdentifierData& mines,
                                                           const MineSavegame& openMine, IapSavegame& purchases,
                                                           IEventBus& bus, IDisposer& disposer)
    : mines_(mines), purchases_(purchases) {
  for (const int id : catalogue.GetIapsOfType(IapType::ImpossibleIslandOffer)) {
    // The absolute value is the key throughout, so catalogue ids 7 and -7 would be the same offer
    // and fail the check below.
    const int offerId = std::abs(id);
    if (minesOfOffer_.Contains(offerId))
      throw ContentError(IslandOffersFile, 0, Format("the catalogue holds the island offer {0} twice", offerId));
    // Resolving every offer here brings missing or doubled config entries to light when the
    // chooser is built, not when a player opens a mine.
    minesOfOffer_.Set(offerId, config.GetAllImpossibleMinesIdsForOffer(offerId));
  }
  bus.OnEvent<MineUnlockedEvent>().Subscribe(
      disposer, [this](const MineUnlockedEvent& unlocked) { OnMineUnlocked(unlocked.MineId); });
  const int open = openMine.MineNumber;
  // Only a mine that runs on island cash selects an offer. OfferOfMine may still give
  // NoOfferAvailable if no offer lists the mine.
  if (mines_.GetCashType(open) == CashType::ImpossibleCash) current_.Set(OfferOfMine(open));
}

int ImpossibleIslandOfferChooser::OfferOfMine(int mineId) const {
  for (const auto& [offerId, mineIds] : minesOfOffer_) {
    if (Contains(mineIds, mineId)) return offerId;
  }
  return NoOfferAvailable;
}

// Makes a mine's offer buyable again in the record when the mine is unlocked. Other mines, and
// island mines without an offer, change nothing.
void ImpossibleIslandOfferChooser::OnMineUnlocked(int mineId) {
  if (!mines_.IsImpossibleMine(mineId)) return;
  const int offerId = OfferOfMine(mineId);
  if (offerId == NoOfferAvailable) return;
  std::vector<int>& bought = purchases_.ImpossibleMinesOffersBought;
  // Stored ids are compared without their sign: with -7 and 9 on record, unlocking a mine of offer
  // 7 erases -7 and keeps 9.
  const auto found = std::ranges::find_if(bought, [offerId](int id) { return std::abs(id) == offerId; });
  if (found != bought.end()) bought.erase(found);
}

// The bought flag is taken from the record at construction. It has to be initialised before
// isPurchasable_, which subscribes to it.
ImpossibleIslandOfferModel::ImpossibleIslandOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                                       ImpossibleIslandOfferChooser& chooser, IapSavegame& record,
                                                       IDisposer& disposer, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      record_(record),
      isAlreadyBought_(std::ranges::any_of(record.ImpossibleMinesOffersBought,
                                           [offerId](int id) { return std::abs(id) == std::abs(offerId); })),
      isPurchasable_(CombineLatest(chooser.CurrentOffer(), isAlreadyBought_, Enabled(),
                                   [offerId](int current, bool bought, bool enabled) {
                                     // All three must hold, and a change in any one recomputes the
                                     // result. It is false until the first combined value arrives.
                                     return current == std::abs(offerId) && !bought && enabled;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {}

// Grants first, so an exception there leaves the offer unrecorded. The flag is set last, so
// whoever reacts to it finds the purchase already in the savegame.
void ImpossibleIslandOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  record_.ImpossibleMinesOffersBought.push_back(std::abs(Id()));
  AddToBoughtOffers();
  isAlreadyBought_.Set(true);
}

ImpossibleIslandOffers::ImpossibleIslandOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                                               Factory<ImpossibleIslandOfferModel(int)> offers) {
  // The model gets the catalogue id with its sign, and takes the absolute value itself where it
  // compares or records.
  for (const int id : catalogue.GetIapsOfType(IapType::ImpossibleIslandOffer)) pool.Add(offers.Create(id));
}

}  // namespace lw
