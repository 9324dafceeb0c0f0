#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/observable.h"
#include "shop/shop_events.h"

namespace lw {

// A product as the store sells it. A product that it does not sell has none.
struct StoreProduct {
  std::string StoreId;
  std::string LocalizedTitle;
  std::string LocalizedPriceString;
  double LocalizedPrice = 0;
  std::string IsoCurrencyCode;
};

// A purchase that the store has approved. It stays unfinished, and is delivered again, until the game finishes it.
struct StoreTransaction {
  std::string TransactionId;
  std::string StoreId;
};

struct StoreEvent {
  // Ready and Unavailable follow the store's reachability; Approved and Failed answer a purchase, or release a
  // deferred one.
  enum class Kind { Ready, Unavailable, Approved, Failed };

  Kind What = Kind::Ready;
  StoreTransaction Transaction;
  StorePurchaseFailure Failure = StorePurchaseFailure::Unknown;
};

// The outside service that sells products for money. It answers each request with events, on a later frame, never
// within the call.
class IStore {
 public:
  virtual ~IStore() = default;

  virtual Observable<StoreEvent> Events() const = 0;

  // Once per run, with every product the game may sell. Answered by Ready once the store can sell.
  virtual void Initialize(const std::vector<std::string>& storeIds) = 0;
  virtual bool IsReady() const = 0;
  virtual std::optional<StoreProduct> Product(const std::string& storeId) const = 0;

  // Answered by Approved or Failed.
  virtual void Purchase(const std::string& storeId) = 0;
  // The approved purchases that the game has not finished yet, oldest first; also those of earlier runs.
  virtual std::vector<StoreTransaction> UnfinishedTransactions() const = 0;
  // The purchases that wait for approval (as one that someone else must allow), oldest first. Approved later, they
  // arrive as Approved; they are not charged before.
  virtual std::vector<StoreTransaction> PendingTransactions() const = 0;
  // The game has granted the purchase and stored that. Finishing an unknown or finished one does nothing.
  virtual void FinishTransaction(const std::string& transactionId) = 0;
  // The game refuses an approved purchase that would pay for nothing (a one-time product owned already): the store
  // gives the money back and closes it. Refunding an unknown or closed one does nothing.
  virtual void RefundTransaction(const std::string& transactionId) = 0;
};

}  // namespace lw
