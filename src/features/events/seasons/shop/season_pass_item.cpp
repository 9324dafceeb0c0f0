#include "features/events/seasons/shop/season_pass_item.h"

#include "engine/container/container.h"
#include "features/events/seasons/season_interfaces.h"
#include "items/consumables/item_pool.h"

namespace lw {

SeasonPassConsumable::SeasonPassConsumable(int id, InventorySavegame& inventory) : Implements(id, inventory) {
  StoredAmount().Set(1);
}

void SeasonPassConsumable::Receive(ConsumableContext context) {
  AbstractConsumable::Receive(context);
  SetAmountInSavegame(StoredAmount().Value());
}

ConsumableKind SeasonPassKind(const IEventSeasonProxy& seasons) {
  return {
      .Make = [](Container& game, ConsumableItemModelPool& pool,
                 int id) { pool.Emplace<GrantingShopItemModel>(game.Instantiate<SeasonPassConsumable>(id), false); },
      .Sprite =
          [&seasons](int) {
            const auto season = seasons.Config().Value();
            return season ? season->GetHeaderIconSprite(true).Name() : std::string();
          }};
}

}  // namespace lw
