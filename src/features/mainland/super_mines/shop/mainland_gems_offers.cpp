/*
 * Turns the first completion of a super mine into a current gems offer, and a purchase into gems.
 * The model hears that a mine has ended and makes its id current through the persistence, which
 * keeps the savegame record and a reactive property in step. That property, the enabled state and
 * the bought flag decide whether the offer can be bought. Buying works out all gems first, then
 * marks the offer as bought, pays and reports.
 */
#include "features/mainland/super_mines/shop/mainland_gems_offers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/errors.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/consumables/item_transactions.h"
#include "mine/economy/gems.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/remote_offer_data.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

MainlandGemsOfferPersistence::MainlandGemsOfferPersistence(IapSavegame& record)
    : record_(record), current_(record.CurrentMainlandGemsOffer) {}

// The record is written before the property, so whatever reacts to the property's change already
// finds the new id in the record, with the shown flag cleared for it.
void MainlandGemsOfferPersistence::UnlockOffer(int offerId) {
  record_.MainlandOfferShown = false;
  record_.CurrentMainlandGemsOffer = offerId;
  current_.Set(offerId);
}

void MainlandGemsOfferPersistence::CheatUnlockOffer(int offerId) {
  const auto same = [offerId](int id) { return std::abs(id) == std::abs(offerId); };
  // Ids are compared without their sign: unlocking 7 removes both 7 and -7 from the bought and the
  // dismissed list.
  std::erase_if(record_.BoughtOfferIds, same);
  std::erase_if(record_.DismissedOfferIds, same);
  UnlockOffer(offerId);
}

MainlandGemsOfferGoods::MainlandGemsOfferGoods(const IapOfferConfig& config, IConsumableItemModelPool& items,
                                               IGemCurrencyModel& gems, ItemTransactionLines& lines)
    : config_(config), items_(items), gems_(gems), lines_(lines) {}

MainlandGemsOfferModel::MainlandGemsOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                               const MainlandGemsOfferGoods& goods, IEventBus& bus, IDisposer& disposer,
                                               IMainlandGemsOfferPersistence& current,
                                               IMainlandSystemStateModel& superMines, ILogger& logger, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      goods_(goods),
      current_(current),
      superMines_(superMines),
      logger_(logger),
      isAlreadyBought_(IsInBoughtOffers()),
      isPurchasable_(CombineLatest(Enabled(), current.CurrentMainlandGemsOffer(), isAlreadyBought_,
                                   [id = Id()](bool enabled, int currentOffer, bool bought) {
                                     // With 12 or -12 as the current offer, offer 12 is
                                     // purchasable while enabled and not bought, and offer 13 is
                                     // not. The bought flag is an input here, so the class must
                                     // keep declaring it before this property.
                                     return enabled && std::abs(currentOffer) == std::abs(id) && !bought;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  bus.OnEvent<MainlandMineEndedEvent>().Subscribe(
      disposer, [this](const MainlandMineEndedEvent& ended) { OnMainlandMineEnded(ended); });
}

// Only the first completion of the mine counts, and only while no later mine is unlocked: replaying an old mine
// brings no older offer back.
void MainlandGemsOfferModel::OnMainlandMineEnded(const MainlandMineEndedEvent& ended) {
  const int mine = UnlockMineId();
  if (!ended.IsFirstTimeCompletion || mine != ended.MineId) return;
  // The highest mine is read when the event arrives: if mine 4 ends for the first time while 5 is
  // already the highest, the offer of mine 4 does not become current.
  if (mine != superMines_.HighestUnlockedSuperMineId().Value()) return;
  UnlockOffer();
}

void MainlandGemsOfferModel::UnlockOffer() {
  current_.UnlockOffer(Id());
}

// The amounts are the given offer's, not the current offer's: a purchase that the store delivers late, after a later
// mine unlocked the next offer, still gives what was bought.
std::vector<std::pair<GemType, double>> MainlandGemsOfferGoods::GemsOf(const IIapOffer& offer) const {
  std::vector<std::pair<GemType, double>> gems;
  for (const IapPackageLine& line : offer.Packages()) {
    IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    if (!item) throw InvalidOperationError(Format("Offer {0} holds the unknown item {1}", offer.Id(), line.ItemId));
    const IConsumable& consumable = item->Consumable();
    // Skipped before the cast, because a description is no IGemConsumable and would be rejected
    // below.
    if (consumable.Type() == ConsumableType::GemDescription) continue;
    const auto* gem = dynamic_cast<const IGemConsumable*>(&consumable);
    if (!gem)
      throw InvalidOperationError(Format("The gems offer {0} holds item {1}, no gems", offer.Id(), line.ItemId));
    if (line.Amount < 1 || line.Amount > MaxRemoteOfferAmount)
      throw InvalidOperationError(Format("Offer {0} gives {1} of item {2}", offer.Id(), line.Amount, line.ItemId));
    const std::optional<int> amount = config_.MainlandGemsOffers.GemsOf(offer.Id(), gem->GemType());
    if (!amount) {
      throw ContentError("config/offers.json", 0,
                         Format("the gems offer {0} holds no {1}", offer.IapId(), EnumName(gem->GemType())));
    }
    // The settings' amount counts for one unit of the line: 500 gems on a line of 3 give 1500. The
    // cast makes the product a double, so it is not bound by the range of int. Two lines with the
    // same gem stay two entries.
    gems.emplace_back(gem->GemType(), static_cast<double>(*amount) * line.Amount);
  }
  return gems;
}

TransactionLines MainlandGemsOfferGoods::Give(const std::vector<std::pair<GemType, double>>& gems) const {
  TransactionLines received;
  for (const auto& [gemType, amount] : gems) {
    gems_.GetGems(gemType).Add(amount);
    received.push_back(lines_.Currencies().CreateGemsTransactionData(gemType, amount));
  }
  return received;
}

void MainlandGemsOfferModel::Buy(const std::string& transactionId) {
  const std::vector<std::pair<GemType, double>> gems = goods_.GemsOf(*this);
  if (isAlreadyBought_.Value()) logger_.Critical("Mainland Gems Offer owned. IapId: {0}", IapId());
  // The check keeps a repeated purchase from entering the offer twice.
  if (!IsInBoughtOffers()) AddToBoughtOffers();
  isAlreadyBought_.Set(true);
  // Give runs as an argument, so the gems are already added when the transaction is sent.
  SendEconomyTransaction(goods_.Give(gems), transactionId);
}

MainlandGemsOffers::MainlandGemsOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                                       Factory<MainlandGemsOfferModel(int)> offers) {
  // All offers are created before the first joins the pool, so if creating one throws, this
  // constructor has added none.
  for (const int id : catalogue.GetIapsOfType(IapType::MainlandGemsOffer)) offers_.push_back(&offers.Create(id));
  for (MainlandGemsOfferModel* offer : offers_) pool.Add(*offer);
}

void CheckGemsOffer(const IapProduct& product, const IapOfferConfig& config) {
  const auto fail = [&product](const char* problem) {
    throw ContentError("config/offers.json", 0, Format(problem, product.IapId()));
  };
  if (config.Find(product.Id)->Data.UnlockMineIdCondition == 0) fail("The gems offer {0} has no UnlockMineIdCondition");
  const auto& rewards = config.MainlandGemsOffers.OfferRewardsData;
  // One entry for the offer is enough here; a line whose own gem is missing from the settings is
  // caught by GemsOf, when the offer is bought.
  if (std::ranges::none_of(rewards, [&](const auto& entry) { return entry.OfferId == product.IapId(); }))
    fail("The gems offer {0} has no gems in MainlandGemsOffers");
}

}  // namespace lw
