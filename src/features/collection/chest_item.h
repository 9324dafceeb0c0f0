#pragma once

#include <string>

#include "engine/container/inject.h"
#include "items/consumables/consumables.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"

namespace lw {

class ConsumableKinds;
class ICollectibleRewardsModel;

// Chests for the collection: granting it, in either way, adds its chests to the player's stacks. The table is read at
// each use. An item of any chest (type -1) adds chests of rolled types, and goes by the plain word "Chest".
class ChestConsumable final : public Implements<AbstractConsumable, IChestConsumable, IConsumableKindTexts> {
 public:
  LW_INJECT(ChestConsumable(IItemShopData& items, int id, InventorySavegame& inventory,
                            ICollectibleRewardsModel& rewards));

  ConsumableType Type() const override { return ConsumableType::Chest; }
  bool IsDaily() const override { return items_.IsDaily(Id()); }
  std::string Name() const override { return "Chest"; }
  // The name of its chest type, with the count when it holds more than one: "Rare Chest", "Rare Chest ×3". No text
  // of ours has plural forms, so a count stands after the name.
  std::string Description() const override;
  int ChestType() const override { return items_.ChestType(Id()); }
  int ChestAmount() const override { return items_.ChestAmount(Id()); }
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }

  const IConsumableKindTexts* KindTexts() const override { return this; }
  std::string SimpleDescription() const override;
  std::string PreviewDescription(int count) const override;
  std::string SeasonRewardDescription(int count) const override;
  std::string RewardPopupDescription(double amount) const override;
  // The chest's icon and how many chests it holds.
  std::string CalendarText() const override;
  std::string RewardLine(int count, const std::string& icon) const override;
  std::string InlineSprite() const override;
  double Amount() const override { return ChestAmount(); }

 private:
  std::string TypeName() const;

  const IItemShopData& items_;
  ICollectibleRewardsModel& rewards_;
};

// The analytics context of its items.
namespace conversion_contexts {
// The chest item and its chest type.
std::optional<AnalyticsContext> Chest(const IConsumable& item);
}  // namespace conversion_contexts
using ChestConsumableConversionStrategy = ContextConversionStrategy<ConsumableType::Chest, &conversion_contexts::Chest>;

// The chest items join the items' own, in table order: the collection's rewards are there before the items.
void RegisterChestItemKind(ConsumableKinds& kinds);

}  // namespace lw
