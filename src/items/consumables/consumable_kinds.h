#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "items/items_interfaces.h"

namespace lw {

class ConsumableItemModelPool;
class Container;

// How an offer's line of `count` items gives them: one activation, for a kind whose item says itself how much it gives;
// `count` receipts or activations; `count` more in the inventory; or nothing, for a line that only shows.
LW_ENUM(OfferLineGrant, Once = 0, ReceiveEach, ActivateEach, Stored, Nothing);

// What a feature tells the items about a kind of item that it brings.
struct ConsumableKind {
  // Makes the item of one row of the item table, with its entry, and adds them to the pool.
  Callback<void(Container& game, ConsumableItemModelPool& pool, int id)> Make;
  // The picture of one item, when the kind has one of its own at the moment; empty keeps the configured one.
  Callback<std::string(int id)> Sprite = nullptr;
  // Whether the items' step makes it, in table order, because what it needs is there before the items: an item
  // whose place among the others shows.
  bool WithTheItems = false;
  // How an offer gives it; a kind must say.
  std::optional<OfferLineGrant> OfferGrant;
  // An item that the player has once, for good: a daily delivery that brings it is sold once while it runs.
  bool OnlyOnce = false;
};

// The kinds of item that the features bring, by `ConsumableType` (project level); each feature's wiring registers its
// own. The items' step makes the kinds that the items themselves know, and leaves a registered kind to its feature,
// whose step makes it once what those items need is there.
class ConsumableKinds {
 public:
  // Throws InvalidOperationError for a kind that is registered already, or that says not how an offer gives it.
  void Register(ConsumableType type, ConsumableKind kind);
  bool Contains(ConsumableType type) const { return kinds_.contains(type); }
  bool MadeWithTheItems(ConsumableType type) const { return Contains(type) && Kind(type).WithTheItems; }

  // An item and its entry for each row of that kind, in table order. Throws InvalidOperationError for a kind that is
  // not registered.
  void MakeItems(Container& game, ConsumableItemModelPool& pool, ConsumableType type) const;
  // The item and entry of the one row `id` of that kind.
  void MakeItem(Container& game, ConsumableItemModelPool& pool, ConsumableType type, int id) const;
  // The kind's own picture of the item; empty when it has none.
  std::string Sprite(ConsumableType type, int id) const;
  // How an offer gives an item of the kind: the items' own kinds as they always do, a feature's as it registered.
  // Throws InvalidOperationError for a kind that is neither.
  OfferLineGrant OfferGrant(ConsumableType type) const;
  // Whether the player has an item of the kind once, for good.
  bool OnlyOnce(ConsumableType type) const { return Contains(type) && Kind(type).OnlyOnce; }

 private:
  const ConsumableKind& Kind(ConsumableType type) const;

  std::map<ConsumableType, ConsumableKind> kinds_;
};

}  // namespace lw
