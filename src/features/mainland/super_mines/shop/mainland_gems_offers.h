#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IGemCurrencyModel;
class ILogger;
class IMainlandSystemStateModel;
struct IapOfferConfig;
struct MainlandMineEndedEvent;

// The current mainland gems offer, over the offers' record of the savegame.
class MainlandGemsOfferPersistence final : public Implements<IMainlandGemsOfferPersistence> {
 public:
  LW_INJECT(MainlandGemsOfferPersistence(IapSavegame& record));

  ReadOnlyProperty<int> CurrentMainlandGemsOffer() const override { return current_; }
  void UnlockOffer(int offerId) override;
  void CheatUnlockOffer(int offerId) override;

 private:
  IapSavegame& record_;
  ReactiveProperty<int> current_;
};

// What a gems offer sells: the gems of each of its lines, as its settings count them, and how they are paid.
class MainlandGemsOfferGoods {
 public:
  LW_INJECT(MainlandGemsOfferGoods(const IapOfferConfig& config, IConsumableItemModelPool& items,
                                   IGemCurrencyModel& gems, ItemTransactionLines& lines));

  // Each gem line's gem and amount; a description line gives nothing. Throws when a line is no gem that the offer's
  // settings name, or holds an amount out of bounds.
  std::vector<std::pair<GemType, double>> GemsOf(const IIapOffer& offer) const;
  // Adds the gems, and says what was received.
  TransactionLines Give(const std::vector<std::pair<GemType, double>>& gems) const;

 private:
  const IapOfferConfig& config_;
  IConsumableItemModelPool& items_;
  IGemCurrencyModel& gems_;
  ItemTransactionLines& lines_;
};

// A bundle of gems for money, one per difficulty of each block of the mainland. The first completion of the super mine
// that its settings name (UnlockMineIdCondition), while that mine is the highest unlocked one, makes it the current
// gems offer; it can be bought while it is current, enabled and not bought yet. Unlocking another offer makes this one
// not purchasable, bought or not. A purchase gives the gems of this offer, also when the store delivers it after
// another offer has become the current one.
class MainlandGemsOfferModel final : public IapOfferModel, public ICheatMainlandGemsOfferModel {
 public:
  LW_INJECT(MainlandGemsOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                   const MainlandGemsOfferGoods& goods, IEventBus& bus, IDisposer& disposer,
                                   IMainlandGemsOfferPersistence& current, IMainlandSystemStateModel& superMines,
                                   ILogger& logger, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  // Noted as bought before its gems are given. A paid purchase is granted even when the offer was bought before, and
  // logged. Throws before anything is given when a line is no gem of this offer's rewards.
  void Buy(const std::string& transactionId) override;
  void UnlockOffer() override;
  // The super mine whose completion unlocks it.
  int UnlockMineId() const { return Settings().UnlockMineIdCondition; }

 private:
  void OnMainlandMineEnded(const MainlandMineEndedEvent& ended);

  const MainlandGemsOfferGoods& goods_;
  IMainlandGemsOfferPersistence& current_;
  IMainlandSystemStateModel& superMines_;
  ILogger& logger_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// Throws ContentError for a gems offer without the mine that unlocks it or without its gems.
void CheckGemsOffer(const IapProduct& product, const IapOfferConfig& config);

// Makes a gems offer for each offer of that kind in the catalogue, in catalogue order, and adds them to the pool of
// the game level, which owns them.
class MainlandGemsOffers {
 public:
  LW_INJECT(MainlandGemsOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                               Factory<MainlandGemsOfferModel(int)> offers));

  const std::vector<MainlandGemsOfferModel*>& Offers() const { return offers_; }

 private:
  std::vector<MainlandGemsOfferModel*> offers_;
};

}  // namespace lw
