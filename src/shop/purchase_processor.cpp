/*
 * Turns a store transaction into a grant by a fixed series of checks: two for an earlier grant,
 * then the lookup of the offer, then ownership, and only then the purchase itself. Each check that
 * fails returns its own outcome before the offer is changed. The savegame record is written before
 * the event goes out.
 */
#include "shop/purchase_processor.h"

#include <algorithm>

#include "framework/events/event_bus.h"
#include "savegame/model/offer_records.h"
#include "shop/granted_purchases.h"
#include "shop/shop_events.h"
#include "utility/logging/logger.h"

namespace lw {

PurchaseProcessor::PurchaseProcessor(IIapOfferModelProvider& offers, IapSavegame& record,
                                     const GrantedPurchases& granted, IEventBus& bus, ILogger& logger)
    : offers_(offers), record_(record), granted_(granted), bus_(bus), logger_(logger) {}

IPurchaseReceiver::Outcome PurchaseProcessor::Receive(const IapProductTransaction& transaction) {
  if (std::ranges::find(record_.GrantedTransactionIds, transaction.TransactionId) !=
      record_.GrantedTransactionIds.end()) {
    return Outcome::AlreadyGranted;
  }
  if (granted_.Holds(transaction.TransactionId)) {
    logger_.Warning(
        "Purchase {0} was granted and saved before, but the savegame lost its record of it; it is not "
        "granted again",
        transaction.TransactionId);
    // Puts the id back in the savegame record, so that the next delivery ends at the first check.
    record_.AddGrantedTransaction(transaction.TransactionId);
    return Outcome::AlreadyGranted;
  }
  IIapOffer* offer = offers_.GetIapOffer(transaction.IapProduct.Id);
  if (!offer) {
    logger_.Critical("The IapOffer {0} does not exist", transaction.IapProduct.Id);
    logger_.Error("Skipping Purchase Process - IapOffer is null");
    return Outcome::NoOffer;
  }
  // A second purchase of a one-time product, as one approved after it waited while the first was granted.
  if (offer->IsOwned()) {
    logger_.Warning("Purchase {0} of offer {1} is refused: the player owns it already", transaction.TransactionId,
                    offer->Id());
    return Outcome::Refused;
  }
  // When Buy throws, the transaction stays out of the record, so the record does not stop a later
  // delivery from trying again.
  try {
    offer->Buy(transaction.TransactionId);
  } catch (const std::exception& error) {
    logger_.Error(error, "Purchase {0} of offer {1} could not be granted", transaction.TransactionId, offer->Id());
    return Outcome::NotGranted;
  }
  // Noted only once Buy has returned, and before the event, so that a subscriber finds the
  // transaction recorded.
  record_.AddGrantedTransaction(transaction.TransactionId);
  bus_.Publish(IapItemBoughtEvent{offer});
  return Outcome::Granted;
}

}  // namespace lw
