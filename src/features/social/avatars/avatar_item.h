#pragma once

#include <string>

#include "engine/container/inject.h"
#include "items/consumables/consumables.h"
#include "items/consumables/item_transactions.h"
#include "items/owned_once.h"

namespace lw {

class ConsumableKinds;
class ICosmeticPersistence;
class IPremiumCurrencyProvider;
class ISocialHubConfig;

// What the offers, popups and season tiles say of an avatar's item: the word "Avatar", or the avatar's name.
class AvatarItemTexts final : public IConsumableKindTexts {
 public:
  explicit AvatarItemTexts(const IConsumable& item) : item_(item) {}

  std::string PreviewDescription(int count) const override;
  std::string SeasonRewardDescription(int count) const override;
  std::string RewardPopupDescription(double amount) const override;
  // One item stands for one in a transaction.
  double Amount() const override { return 1; }

 private:
  const IConsumable& item_;
};

// An avatar of the catalogue, owned while the inventory counts it. Received, it also marks the avatar as new in the
// selection; activated, as when it is bought, it does not. It is owned once: a second grant only counts it again.
class AvatarConsumable final : public Implements<AbstractConsumable, INamedConsumable, IOwnedOnce> {
 public:
  LW_INJECT(AvatarConsumable(int id, InventorySavegame& inventory, ICosmeticPersistence& cosmetics,
                             const ISocialHubConfig& config, IDisposer& disposer));

  ConsumableType Type() const override { return ConsumableType::Avatar; }
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "Avatar_" + std::to_string(Id()); }
  // The avatar's name, or "Avatar".
  std::string Description() const override;
  const IConsumableKindTexts* KindTexts() const override { return &texts_; }
  // The term of the avatar's own name; "Avatar" for an item that no avatar names.
  std::string LocalizationKey() const override;
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override;
  bool IsOwned() const override { return StoredAmount().Value() > 0; }

 private:
  ICosmeticPersistence& cosmetics_;
  const ISocialHubConfig& config_;
  AvatarItemTexts texts_{*this};
};

// An avatar sold for super cash: paid through the balance's checked spend, then granted.
class AvatarShopItemModel final : public Implements<IConsumableItem> {
 public:
  AvatarShopItemModel(AvatarConsumable& item, double costs, bool inItemShop, IPremiumCurrencyProvider& superCash,
                      ItemTransactionLines& lines)
      : item_(item), costs_(costs), inItemShop_(inItemShop), superCash_(superCash), lines_(lines) {}

  int Id() const override { return item_.Id(); }
  // Nothing happens unless the balance covers the price.
  void Buy(const std::string& transactionId) override;
  IConsumable& Consumable() const override { return item_; }
  bool CanBeBoughtInItemShop() const override { return inItemShop_; }
  double Costs() const override { return costs_; }

 private:
  AvatarConsumable& item_;
  double costs_;
  bool inItemShop_;
  IPremiumCurrencyProvider& superCash_;
  const ItemTransactionLines& lines_;
};

// The avatar's analytics context: its item.
namespace conversion_contexts {
std::optional<AnalyticsContext> Avatar(const IConsumable& item);
}
using AvatarConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::Avatar, &conversion_contexts::Avatar>;

// The avatars as a kind of item, with the avatar's picture as the item's.
void RegisterAvatarItemKind(ConsumableKinds& kinds, const ISocialHubConfig& config);

}  // namespace lw
