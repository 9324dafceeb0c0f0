/*
 * Provides the mainland's three kinds of shop item and their texts. The description item only
 * shows the level behind the current gems offer, the gem item pays what that offer holds, and the
 * instant gem item pays a worth that follows the highest unlocked super mine and a bonus. The
 * first two read the current offer from the savegame record on each call, so their answers change
 * with it. Registration at the end tells the item pool how to build each kind and how an offer
 * grants it.
 */
#include "features/mainland/super_mines/shop/mainland_items.h"

#include <algorithm>
#include <vector>
#include "analytics/analytics_context.h"

#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "features/mainland/super_mines/mainland_texts.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/gems.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/offers_interfaces.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

// The count is ignored. Having no amount differs from an amount of 0: the description line has
// none and shows the word, while a gem that the current offer lacks shows a formatted 0.
std::string MainlandItemTexts::PreviewDescription(int) const {
  const std::optional<double> gems = gems_();
  return gems ? NumberFormatter::MinifyFormat(*gems) : ScriptLocalization::Get("Gems");
}

// A count of 3 gives "3" for the gems of an offer, and an empty text for the other kinds, which
// leave the flag at false.
std::string MainlandItemTexts::SeasonRewardDescription(int count) const {
  return countedOnSeasonTiles_ ? std::to_string(count) : std::string();
}

std::string GemDescriptionConsumable::Description() const {
  return ScriptLocalization::Get("MainlandLevelProgressionOfferDescription", LocalizedOfferMineName());
}

std::string GemDescriptionConsumable::LocalizedOfferMineName() const {
  if (record_.CurrentMainlandGemsOffer == 0) return {};
  const int mine = offers_.GetOfferData(record_.CurrentMainlandGemsOffer).UnlockMineIdCondition;
  // The level is asked for only after the mine is found among the ordered ids, so an offer that
  // names some other mine gives an empty name instead of a lookup with an unknown id.
  const std::vector<int>& order = mainland_.OrderedSuperMinesIds();
  if (std::ranges::find(order, mine) == order.end()) return {};
  return std::to_string(mainland_.GetMainlandLevel(mine));
}

// The gem type is fixed here, but the record and the settings are kept by reference and read
// later, so one item serves every gems offer in turn. Both must outlive the item.
GemConsumable::GemConsumable(int id, IItemShopData& items, IGemCurrencyModel& gems, IapSavegame& record,
                             IIapOfferConfig& config)
    : id_(id), gemType_(items.GemId(id)), gems_(gems), record_(record), config_(config) {}

std::string GemConsumable::Description() const {
  return ConsumableTexts::GetGemAmountText(Amount(), gemType_);
}

std::string GemConsumable::Name() const {
  return "Gems_" + EnumName(gemType_);
}

// Before the first gems offer, or for a gem that the current offer lacks, there is nothing: the shop describes every
// gems offer's lines, shown or not, with these items.
std::optional<HudResourceType> GemConsumable::Counter() const {
  return GemTypeExtensions::ToHudResourceType(gemType_);
}

// Uses the offer that is current now, unlike MainlandGemsOfferGoods::GemsOf, which takes the offer
// it is given and throws when the gem is missing. If the current offer holds 800 of this gem, the
// description, the preview and Activate all use 800; if it holds none, they use 0.
double GemConsumable::AmountToReceive() const {
  return config_.MainlandGemsOfferData().GemsOf(record_.CurrentMainlandGemsOffer, gemType_).value_or(0);
}

void GemConsumable::Activate(ConsumableContext) {
  gems_.GetGems(gemType_).Add(AmountToReceive());
}

// The worth is a property built from two sources and starts at 0.0. It needs the gem type for its
// bonus node and its calculation, so the class must keep declaring gemType_ before amount_. The
// calculation holds the mainland data by reference, so that data must live as long as the property
// is updated.
InstantGemConsumable::InstantGemConsumable(int id, IItemShopData& items, IGemCurrencyModel& gems,
                                           IMainlandData& mainland, IMainlandSystemStateModel& superMines,
                                           IBonusTree& bonuses, IDisposer& disposer)
    : id_(id),
      gemType_(items.GemId(id)),
      isDaily_(items.IsDaily(id)),
      gems_(gems),
      amount_(CombineLatest(superMines.HighestUnlockedSuperMineId(),
                            bonuses.At(BonusNodeType::GemRewardBonus, static_cast<int>(gemType_)).CompleteBonusFactor(),
                            [&mainland, gem = gemType_](int highest, double factor) {
                              return mainland.GetGemsFromBestUnlockedMine(gem, highest, factor);
                            })
                  .ToReadOnlyProperty(disposer, 0.0)) {}

std::string InstantGemConsumable::Description() const {
  return ConsumableTexts::GetGemAmountText(amount_.Value(), gemType_);
}

std::string InstantGemConsumable::Name() const {
  return "InstantGems_" + EnumName(gemType_);
}

std::optional<HudResourceType> InstantGemConsumable::Counter() const {
  return GemTypeExtensions::ToHudResourceType(gemType_);
}

// Adds the worth at this moment and takes no payment; spending super cash is the task of
// InstantGemShopItemModel::Charge.
void InstantGemConsumable::Activate(ConsumableContext) {
  gems_.GetGems(gemType_).Add(amount_.Value());
}

InstantGemShopItemModel::InstantGemShopItemModel(InstantGemConsumable& item, double costs, bool inItemShop,
                                                 IPremiumCurrencyProvider& superCash,
                                                 IPurchaseConfirmPopupService& confirmations,
                                                 ItemTransactionLines& lines, IEventBus& bus, IDisposer& disposer)
    : ConfirmedSuperCashItemModel(item, costs, inItemShop, std::nullopt, superCash, confirmations, bus, disposer),
      item_(item),
      lines_(lines) {}

const IInstantGemConsumable& InstantGemShopItemModel::InstantGems() const {
  return item_;
}

// Nothing is sold for what is worth nothing: before the mainland pays that gem, the tile is locked, and a purchase
// that reaches here anyway pays nothing.
bool InstantGemShopItemModel::Charge() {
  // Read once, so the amount that is checked is also the amount reported: 250 is spent for and
  // noted as 250 received, while 0 returns false before Spend is reached. The gems themselves are
  // not added here.
  const double gems = item_.AmountOfGems().Value();
  if (gems <= 0) return false;
  return Spend({.Source = TransactionSource::BuyInstantGems,
                .Received = {lines_.Currencies().CreateGemsTransactionData(item_.GemType(), gems)}});
}

void InstantGemShopItemModel::AnnounceBought() {
  Bus().Publish(InstantGemShopItemBoughtEvent{this});
}

namespace conversion_contexts {

// The cast is to a reference, so an item of another kind throws std::bad_cast instead of giving an
// empty context. The strategy aliases in the header pair each function with its own item type.
std::optional<AnalyticsContext> Gem(const IConsumable& item) {
  return AnalyticsContextGenerator::Gems(dynamic_cast<const IGemConsumable&>(item).GemType());
}

std::optional<AnalyticsContext> InstantGem(const IConsumable& item) {
  const auto& gems = dynamic_cast<const IInstantGemConsumable&>(item);
  return AnalyticsContextGenerator::InstantGems(gems.GemType(), gems.AmountOfGems().Value());
}

}  // namespace conversion_contexts

void RegisterMainlandItemKinds(ConsumableKinds& kinds) {
  kinds.Register(ConsumableType::GemDescription,
                 {.Make =
                      [](Container& game, ConsumableItemModelPool& pool, int id) {
                        // The false stands where the gem kind passes CanBeBoughtInItemShop, so the
                        // description is not offered in the item shop whatever its data says.
                        pool.Emplace<GrantingShopItemModel>(game.Instantiate<GemDescriptionConsumable>(id), false);
                      },
                  // The line shows in the offer and gives nothing, so it is neither granted nor reported.
                  .OfferGrant = OfferLineGrant::Nothing});
  kinds.Register(ConsumableType::Gems, {.Make =
                                            [](Container& game, ConsumableItemModelPool& pool, int id) {
                                              pool.Emplace<GrantingShopItemModel>(
                                                  game.Instantiate<GemConsumable>(id),
                                                  game.Resolve<IItemShopData>().CanBeBoughtInItemShop(id));
                                            },
                                        .OfferGrant = OfferLineGrant::ActivateEach});
  kinds.Register(ConsumableType::InstantGem,
                 {.Make =
                      [](Container& game, ConsumableItemModelPool& pool, int id) {
                        const IItemShopData& items = game.Resolve<IItemShopData>();
                        // The container also goes in as the last argument, the disposer, so what
                        // the shop model ties to its disposer lasts as long as the game container.
                        pool.Emplace<InstantGemShopItemModel>(
                            game.Instantiate<InstantGemConsumable>(id), items.SuperCashCost(id),
                            items.CanBeBoughtInItemShop(id), game.Resolve<IPremiumCurrencyProvider>(),
                            game.Resolve<IPurchaseConfirmPopupService>(), game.Resolve<ItemTransactionLines>(),
                            game.Resolve<IEventBus>(), game);
                      },
                  .OfferGrant = OfferLineGrant::Stored});
}

}  // namespace lw
