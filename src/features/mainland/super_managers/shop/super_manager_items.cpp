/*
 * Turns items that name a super manager into consumables that hire that super manager.
 * RegisterSuperManagerItemKind supplies the maker: for an item id it builds a
 * SuperManagerConsumable and puts a SuperManagerShopItemModel around it in the pool. Buy on that
 * entry leads to Activate, which passes the super manager and the starting level to the unlock
 * model. No amount is stored here, so IsOwned asks the super manager pool instead.
 */
#include "features/mainland/super_managers/shop/super_manager_items.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_pool.h"
#include "localization/script_localization.h"
#include "utility/text/format.h"

namespace lw {

// The ids come from the item table once, at construction; a row without a valid super manager or
// level fails here and not at the first grant.
SuperManagerConsumable::SuperManagerConsumable(int id, IItemShopData& items, ISuperManagerData& superManagers,
                                               ISuperManagerUnlockModel& unlocks, ISuperManagerPoolModelWrapper& pool)
    : id_(id),
      superManagerId_(items.SuperManagerId(id)),
      startingLevel_(items.StartingLevel(id)),
      isDaily_(items.IsDaily(id)),
      superManagers_(superManagers),
      unlocks_(unlocks),
      pool_(pool) {
  if (superManagerId_ < 1 || startingLevel_ < 1) {
    throw ContentError("tables/Items.csv", 0,
                       Format("super manager item {0} needs its SuperManagerId and a StartingLevel of at least 1", id));
  }
}

std::string SuperManagerItemTexts::PreviewDescription(int) const {
  return ConsumableTexts::NameOr(item_, "SuperManager");
}

std::string SuperManagerItemTexts::RewardPopupDescription(double) const {
  return ConsumableTexts::NameOr(item_, "SuperManager");
}

std::string SuperManagerConsumable::Description() const {
  return ScriptLocalization::Get("SuperManager");
}

// Built from the super manager's id, not the item's: two items that hire super manager 7 are both
// named "SuperManager_7".
std::string SuperManagerConsumable::Name() const {
  return Format("SuperManager_{0}", superManagerId_);
}

std::string SuperManagerConsumable::RarityName() const {
  return EnumName(superManagers_.GetRarity(superManagerId_));
}

std::string SuperManagerConsumable::AreaName() const {
  return EnumName(superManagers_.GetArea(superManagerId_));
}

std::string SuperManagerConsumable::LocalizationKey() const {
  return superManagers_.GetNameTermKey(superManagerId_);
}

// One the player has already is not hired again: the unlock model logs it and changes nothing.
void SuperManagerConsumable::Activate(ConsumableContext) {
  unlocks_.CreateNewSuperManager(superManagerId_, false, startingLevel_);
}

// Reads the pool at each call, so a hire made by other means than this item counts too.
bool SuperManagerConsumable::IsOwned() const {
  const std::vector<int> owned = pool_.UnlockedSuperManagerIds();
  return std::ranges::find(owned, superManagerId_) != owned.end();
}

int SuperManagerShopItemModel::Id() const {
  return item_.Id();
}

// The transaction id plays no part: a repeated call ends in the unlock model, which leaves an
// owned super manager as it is.
void SuperManagerShopItemModel::Buy(const std::string&) {
  item_.Activate(ConsumableContext::Unused);
}

IConsumable& SuperManagerShopItemModel::Consumable() const {
  return item_;
}

namespace conversion_contexts {

// The cast to a reference throws std::bad_cast for an item of another kind, so callers must pass a
// super manager's item.
std::optional<AnalyticsContext> SuperManager(const IConsumable& item) {
  const auto& superManager = dynamic_cast<const ISuperManagerConsumable&>(item);
  return AnalyticsContextGenerator::SuperManager(superManager.SuperManagerId(), superManager.RarityName(),
                                                 superManager.AreaName());
}

}  // namespace conversion_contexts

void RegisterSuperManagerItemKind(ConsumableKinds& kinds) {
  // The shop entry keeps a mere reference to the consumable, which therefore has to live as long
  // as the entry.
  kinds.Register(
      ConsumableType::SuperManager,
      {.Make = [](Container& game, ConsumableItemModelPool& pool,
                  int id) { pool.Emplace<SuperManagerShopItemModel>(game.Instantiate<SuperManagerConsumable>(id)); },
       // One hires the super manager, whatever the line's count; and the player has it for good.
       .OfferGrant = OfferLineGrant::Once,
       .OnlyOnce = true});
}

}  // namespace lw
