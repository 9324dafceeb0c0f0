#pragma once

#include "engine/container/inject.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/consumables.h"
#include "items/consumables/item_transactions.h"

namespace lw {

class IEventSeasonProxy;

// What an offer's preview says of the pass: one of it.
class SeasonPassItemTexts final : public IConsumableKindTexts {
 public:
  std::string PreviewDescription(int count) const override;
  // One item stands for one in a transaction.
  double Amount() const override { return 1; }
};

// The pass of an event season, as an offer shows it among its contents. The count starts at 1 and is not read back;
// a receipt raises it and writes it to the record. Using it does nothing: the season's own flag is the pass.
class SeasonPassConsumable final : public Implements<AbstractConsumable> {
 public:
  LW_INJECT(SeasonPassConsumable(int id, InventorySavegame& inventory));

  ConsumableType Type() const override { return ConsumableType::SeasonPass; }
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "SeasonPass"; }
  std::string Description() const override;
  const IConsumableKindTexts* KindTexts() const override { return &texts_; }
  void Activate(ConsumableContext) override {}
  void Receive(ConsumableContext context) override;

 private:
  SeasonPassItemTexts texts_;
};

// The analytics context of its items.
namespace conversion_contexts {
// A season pass by its item id.
std::optional<AnalyticsContext> SeasonPass(const IConsumable& item);
}  // namespace conversion_contexts
using SeasonPassConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::SeasonPass, &conversion_contexts::SeasonPass>;

// The pass as a kind of item: never sold in the item shop, and pictured by the latest season's icon while there is a
// season.
ConsumableKind SeasonPassKind(const IEventSeasonProxy& seasons);

}  // namespace lw
