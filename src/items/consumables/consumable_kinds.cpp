/*
 * Keeps the map from item type to what its feature registered, and answers from it how items are
 * made, pictured and given by offers. Features must call Register before the other methods can
 * find their kinds. Making items needs a registered kind, while OfferGrant falls back to a fixed
 * table for the items' own kinds and Sprite falls back to an empty name.
 */
#include "items/consumables/consumable_kinds.h"

#include "engine/container/container.h"
#include "engine/core/errors.h"

namespace lw {

namespace {

// The items' own kinds, which the shop has always sold: what one doubler or super cash item pays it says itself.
std::optional<OfferLineGrant> OwnOfferGrant(ConsumableType type) {
  switch (type) {
    // A line of 3 boosts gives ReceiveEach, so three receipts, while 3 skill point items are
    // activated three times.
    case ConsumableType::SuperCash:
    case ConsumableType::DoubleIdleCash:
    case ConsumableType::DoubleCash:
    case ConsumableType::NoAds: return OfferLineGrant::Once;
    case ConsumableType::Boost: return OfferLineGrant::ReceiveEach;
    case ConsumableType::SkillPoint: return OfferLineGrant::ActivateEach;
    case ConsumableType::InstantCash:
    case ConsumableType::WarehouseDecoration:
    case ConsumableType::MysteryReward: return OfferLineGrant::Stored;
    default: return std::nullopt;
  }
}

}  // namespace

void ConsumableKinds::Register(ConsumableType type, ConsumableKind kind) {
  // Tests whether a value was set, not which one: Once is 0 and still passes.
  if (!kind.OfferGrant)
    throw InvalidOperationError("The item kind " + EnumName(type) + " says not how an offer gives it");
  // emplace leaves an existing entry untouched, so the first registration stays in force when the
  // second one throws.
  if (!kinds_.emplace(type, std::move(kind)).second)
    throw InvalidOperationError("The item kind " + EnumName(type) + " is registered twice");
}

void ConsumableKinds::MakeItems(Container& game, ConsumableItemModelPool& pool, ConsumableType type) const {
  // Looked up before the loop, so an unregistered kind throws even when the table has no row of
  // it.
  const ConsumableKind& kind = Kind(type);
  const IItemShopData& items = game.Resolve<IItemShopData>();
  for (const int id : items.Items())
    if (items.GetConsumableType(id) == type) kind.Make(game, pool, id);
}

void ConsumableKinds::MakeItem(Container& game, ConsumableItemModelPool& pool, ConsumableType type, int id) const {
  Kind(type).Make(game, pool, id);
}

std::string ConsumableKinds::Sprite(ConsumableType type, int id) const {
  const auto kind = kinds_.find(type);
  // Unlike Kind, a missing registration is no error here: the caller takes the empty name as a
  // sign to use the configured picture.
  if (kind == kinds_.end() || !kind->second.Sprite) return {};
  return kind->second.Sprite(id);
}

OfferLineGrant ConsumableKinds::OfferGrant(ConsumableType type) const {
  // A registration wins over the fixed table, which is read only for types that no feature
  // registered.
  if (Contains(type)) return *Kind(type).OfferGrant;
  if (const std::optional<OfferLineGrant> own = OwnOfferGrant(type)) return *own;
  throw InvalidOperationError("The item kind " + EnumName(type) + " is not registered");
}

const ConsumableKind& ConsumableKinds::Kind(ConsumableType type) const {
  const auto kind = kinds_.find(type);
  if (kind == kinds_.end()) throw InvalidOperationError("The item kind " + EnumName(type) + " is not registered");
  return kind->second;
}

}  // namespace lw
