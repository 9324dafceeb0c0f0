/*
 * Makes avatars a kind of inventory item that can be received, described and bought for super
 * cash. RegisterAvatarItemKind hands the factory and the picture lookup to the kinds, and
 * MakeAvatarItem pairs one AvatarConsumable with one shop model in the pool. A purchase runs from
 * Buy through the spend to Activate, while Receive also adds a notification for the avatar.
 */
#include "features/social/avatars/avatar_item.h"

#include "analytics/analytics_context.h"
#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "features/social/avatars/avatars_interfaces.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_pool.h"
#include "items/decorations/decorations_interfaces.h"
#include "localization/script_localization.h"

namespace lw {

AvatarConsumable::AvatarConsumable(int id, InventorySavegame& inventory, ICosmeticPersistence& cosmetics,
                                   const ISocialHubConfig& config, IDisposer& disposer)
    : Implements(id, inventory), cosmetics_(cosmetics), config_(config) {
  StoreAmount(disposer, nullptr);
}

std::string AvatarItemTexts::PreviewDescription(int) const {
  return ScriptLocalization::Get("Avatar");
}

std::string AvatarItemTexts::SeasonRewardDescription(int) const {
  return ScriptLocalization::Get("Avatar");
}

std::string AvatarItemTexts::RewardPopupDescription(double) const {
  return ConsumableTexts::NameOr(item_, "Avatar");
}

std::string AvatarConsumable::Description() const {
  return ConsumableTexts::NameOr(*this, "Avatar");
}

// An id that the config does not know yields the key "Avatar", so the caller still gets a term to
// look up.
std::string AvatarConsumable::LocalizationKey() const {
  const AvatarData* avatar = config_.FindByConsumableId(Id());
  return avatar ? avatar->Name : "Avatar";
}

// Calls the base's Receive and not this class's override, so no notification is added.
void AvatarConsumable::Activate(ConsumableContext context) {
  AbstractConsumable::Receive(context);
}

void AvatarConsumable::Receive(ConsumableContext context) {
  AbstractConsumable::Receive(context);
  cosmetics_.AddAvatarNotificationForId(Id());
}

void AvatarShopItemModel::Buy(const std::string&) {
  const SpendReason reason{.Source = TransactionSource::BuyAvatar,
                           .Received = {lines_.ConsumableToTransactionData(item_)}};
  // The spend comes before the grant, and a refused spend ends the purchase with nothing given.
  if (!superCash_.SuperCash().TrySpend(costs_, reason)) return;
  item_.Activate(ConsumableContext::BoughtWithSuperCash);
}

namespace conversion_contexts {
std::optional<AnalyticsContext> Avatar(const IConsumable& item) {
  return AnalyticsContext{{"AvatarId", std::to_string(item.Id())}};
}
}  // namespace conversion_contexts

namespace {

// The shop model keeps a reference to the consumable made here, so that object has to live as long
// as the model in the pool.
void MakeAvatarItem(Container& game, ConsumableItemModelPool& pool, int id) {
  const IItemShopData& items = game.Resolve<IItemShopData>();
  pool.Emplace<AvatarShopItemModel>(game.Instantiate<AvatarConsumable>(id), items.SuperCashCost(id),
                                    items.CanBeBoughtInItemShop(id), game.Resolve<IPremiumCurrencyProvider>(),
                                    game.Resolve<ItemTransactionLines>());
}

}  // namespace

void RegisterAvatarItemKind(ConsumableKinds& kinds, const ISocialHubConfig& config) {
  // The lambda holds config by reference, so config must outlive the registration in kinds.
  const auto sprite = [&config](int id) {
    const AvatarData* avatar = config.FindByConsumableId(id);
    return avatar ? avatar->Image : std::string();
  };
  // Everything that the avatars need is there before the items.
  kinds.Register(
      ConsumableType::Avatar,
      {.Make = &MakeAvatarItem, .Sprite = sprite, .WithTheItems = true, .OfferGrant = OfferLineGrant::Stored});
}

}  // namespace lw
