/*
 * Defines the season pass as a consumable with its texts, its analytics context and the
 * ConsumableKind that makes and pictures it.
 */
#include "features/events/seasons/shop/season_pass_item.h"

#include "analytics/analytics_context.h"
#include "engine/container/container.h"
#include "features/events/seasons/season_interfaces.h"
#include "items/consumables/item_pool.h"
#include "localization/script_localization.h"

namespace lw {

// The count is ignored: the preview reads one even if a larger number is passed.
std::string SeasonPassItemTexts::PreviewDescription(int) const {
  return ScriptLocalization::Get("{0}x", 1);
}

std::string SeasonPassConsumable::Description() const {
  return ScriptLocalization::Get("EventSeasonPassConsumable");
}

SeasonPassConsumable::SeasonPassConsumable(int id, InventorySavegame& inventory) : Implements(id, inventory) {
  StoredAmount().Set(1);
}

void SeasonPassConsumable::Receive(ConsumableContext context) {
  AbstractConsumable::Receive(context);
  // Follows the base call so that the count written to the savegame is the one after the receipt.
  SetAmountInSavegame(StoredAmount().Value());
}

namespace conversion_contexts {

std::optional<AnalyticsContext> SeasonPass(const IConsumable& item) {
  return AnalyticsContextGenerator::GenericId(item.Id());
}

}  // namespace conversion_contexts

// The sprite callback keeps a reference to the seasons, which must outlive the returned kind. It
// asks for the season at each call, so the icon changes with it.
ConsumableKind SeasonPassKind(const IEventSeasonProxy& seasons) {
  return {
      .Make = [](Container& game, ConsumableItemModelPool& pool,
                 int id) { pool.Emplace<GrantingShopItemModel>(game.Instantiate<SeasonPassConsumable>(id), false); },
      .Sprite =
          [&seasons](int) {
            const auto season = seasons.Config().Value();
            return season ? season->GetHeaderIconSprite(true).Name() : std::string();
          },
      // The count is the receipt; the season's own flag is the pass.
      .OfferGrant = OfferLineGrant::Stored};
}

}  // namespace lw
