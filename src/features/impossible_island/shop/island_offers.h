#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/json/fields.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IMineIdentifierData;
struct IapSavegame;
struct MineSavegame;

// content/config/impossible_island_offers.json: the island's mines where each island offer is sold.
struct ImpossibleIslandOfferConfig {
  struct ImpossibleIslandOfferData {
    int OfferId = 0;
    std::vector<int> MineIds;
    LW_FIELDS(OfferId, MineIds)
  };

  std::vector<ImpossibleIslandOfferData> IslandOffers;
  LW_FIELDS(IslandOffers)

  // The mines of exactly one entry. Throws ContentError for an offer with none or with two.
  const std::vector<int>& GetAllImpossibleMinesIdsForOffer(int offerId) const;
};

// Which island offer belongs to the open mine: the first of the catalogue that names it, while that mine is an island
// mine; 0 elsewhere. Decided once per scene, as every change of mine builds the scene anew. A new unlock of a mine
// makes its offer one that may be bought again.
class ImpossibleIslandOfferChooser final {
 public:
  static constexpr int NoOfferAvailable = 0;

  LW_INJECT(ImpossibleIslandOfferChooser(IIapData& catalogue, const ImpossibleIslandOfferConfig& config,
                                         const IMineIdentifierData& mines, const MineSavegame& openMine,
                                         IapSavegame& purchases, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<int> CurrentOffer() const { return current_; }
  // The offer sold in that mine, or 0.
  int OfferOfMine(int mineId) const;

 private:
  void OnMineUnlocked(int mineId);

  const IMineIdentifierData& mines_;
  IapSavegame& purchases_;
  OrderedMap<int, std::vector<int>> minesOfOffer_;
  ReactiveProperty<int> current_{NoOfferAvailable};
};

// An island offer: on sale while the player is in one of its mines, enabled, and not bought since that mine's last
// unlock.
class ImpossibleIslandOfferModel final : public IapOfferModel {
 public:
  LW_INJECT(ImpossibleIslandOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                       ImpossibleIslandOfferChooser& chooser, IapSavegame& record, IDisposer& disposer,
                                       int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  void Buy(const std::string& transactionId) override;

 private:
  IapSavegame& record_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// Makes a model for each island offer of the catalogue and adds it to the scene's pool, which owns them.
class ImpossibleIslandOffers {
 public:
  LW_INJECT(ImpossibleIslandOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                                   Factory<ImpossibleIslandOfferModel(int)> offers));
};

}  // namespace lw
