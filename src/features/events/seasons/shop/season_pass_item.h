#pragma once

#include "engine/container/inject.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/consumables.h"

namespace lw {

class IEventSeasonProxy;

// The pass of an event season, as an offer shows it among its contents. The count starts at 1 and is not read back;
// a receipt raises it and writes it to the record. Using it does nothing: the season's own flag is the pass.
class SeasonPassConsumable final : public Implements<AbstractConsumable> {
 public:
  LW_INJECT(SeasonPassConsumable(int id, InventorySavegame& inventory));

  ConsumableType Type() const override { return ConsumableType::SeasonPass; }
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "SeasonPass"; }
  void Activate(ConsumableContext) override {}
  void Receive(ConsumableContext context) override;
};

// The pass as a kind of item: never sold in the item shop, and pictured by the latest season's icon while there is a
// season.
ConsumableKind SeasonPassKind(const IEventSeasonProxy& seasons);

}  // namespace lw
