/*
 * Turns a chest item of the shop data into chests on the player's stacks, and into the texts and
 * icons that present it. The item's type decides the path: AnyChestType leaves the choice to the
 * rolls of the rewards model, and another value is cast to a ChestType that is granted and named
 * directly. Once the kind is registered at the end, the item pool can build these consumables by
 * id, and granting one ends in Activate.
 */
#include "features/collection/chest_item.h"

#include "analytics/analytics_context.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "features/collection/collection_interfaces.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_pool.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

ChestConsumable::ChestConsumable(IItemShopData& items, int id, InventorySavegame& inventory,
                                 ICollectibleRewardsModel& rewards)
    : Implements(id, inventory), items_(items), rewards_(rewards) {
  // A row without chests stops here, when the item is built. Otherwise granting it would go
  // unnoticed, as the rewards model's AddChests simply returns for an amount of 0.
  if (ChestAmount() < 1)
    throw ContentError("tables/Items.csv", 0, Format("chest item {0} needs a ChestAmount of at least 1", id));
}

void ChestConsumable::Activate(ConsumableContext) {
  const int type = ChestType();
  // This test comes before the cast because AnyChestType stands for no single chest type. With an
  // amount of 3, an item of any chest gets three separate rolls, while a typed item adds 3 to one
  // stack.
  if (type == AnyChestType) return rewards_.AddChests(ChestAmount());
  rewards_.AddChestByType(ChestAmount(), static_cast<lw::ChestType>(type));
}

std::string ChestConsumable::TypeName() const {
  const int type = ChestType();
  return type == AnyChestType ? ScriptLocalization::Get("Chest")
                              : ScriptLocalization::Get(ChestTypeNameTerm(static_cast<lw::ChestType>(type)));
}

std::string ChestConsumable::Description() const {
  return ChestAmount() > 1 ? Format("{0} ×{1}", TypeName(), ChestAmount()) : TypeName();
}

std::string ChestConsumable::SimpleDescription() const {
  return Description();
}

std::string ChestConsumable::PreviewDescription(int count) const {
  return ScriptLocalization::Get("{0}x", count);
}

std::string ChestConsumable::SeasonRewardDescription(int count) const {
  return Format("x{0}", count);
}

std::string ChestConsumable::RewardPopupDescription(double amount) const {
  // Only the name is localized. The number is written in the invariant culture, so 3 gives "3x "
  // and then the name.
  return NumberFormatter::ToInvariantCultureString(amount) + "x " + TypeName();
}

std::string ChestConsumable::CalendarText() const {
  return Format("{0} {1}", InlineSprite(), NumberFormatter::MinifyFormat(Amount()));
}

std::string ChestConsumable::RewardLine(int count, const std::string& icon) const {
  return Format("{0} {1}", icon, ScriptLocalization::Get("{0}x", count));
}

// The item of any chest shows as a common one.
std::string ChestConsumable::InlineSprite() const {
  const int type = ChestType();
  return InLineStringSpriteService::GetChestIcon(type == AnyChestType ? lw::ChestType::Normal
                                                                      : static_cast<lw::ChestType>(type));
}

namespace conversion_contexts {

std::optional<AnalyticsContext> Chest(const IConsumable& item) {
  // The reference cast throws std::bad_cast for an item that is no IChestConsumable, so call this
  // for chest items only.
  const int type = dynamic_cast<const IChestConsumable&>(item).ChestType();
  return AnalyticsContextGenerator::ChestItem(item.Id(),
                                              type == AnyChestType ? "Random" : EnumName(static_cast<ChestType>(type)));
}

}  // namespace conversion_contexts

void RegisterChestItemKind(ConsumableKinds& kinds) {
  kinds.Register(ConsumableType::Chest, {.Make =
                                             [](Container& game, ConsumableItemModelPool& pool, int id) {
                                               // Only the id is passed by hand; the container
                                               // supplies the other constructor arguments. The
                                               // wrapping model also takes whether the item shop
                                               // may sell this id.
                                               pool.Emplace<GrantingShopItemModel>(
                                                   game.Instantiate<ChestConsumable>(id),
                                                   game.Resolve<IItemShopData>().CanBeBoughtInItemShop(id));
                                             },
                                         .WithTheItems = true,
                                         .OfferGrant = OfferLineGrant::ActivateEach});
}

}  // namespace lw
