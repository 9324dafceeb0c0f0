#include "items/consumables/consumable_kinds.h"

#include "engine/container/container.h"
#include "engine/core/errors.h"

namespace lw {

void ConsumableKinds::Register(ConsumableType type, ConsumableKind kind) {
  if (!kinds_.emplace(type, std::move(kind)).second)
    throw InvalidOperationError("The item kind " + EnumName(type) + " is registered twice");
}

void ConsumableKinds::MakeItems(Container& game, ConsumableItemModelPool& pool, ConsumableType type) const {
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
  if (kind == kinds_.end() || !kind->second.Sprite) return {};
  return kind->second.Sprite(id);
}

const ConsumableKind& ConsumableKinds::Kind(ConsumableType type) const {
  const auto kind = kinds_.find(type);
  if (kind == kinds_.end()) throw InvalidOperationError("The item kind " + EnumName(type) + " is not registered");
  return kind->second;
}

}  // namespace lw
