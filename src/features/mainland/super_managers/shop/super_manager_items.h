#pragma once

#include <string>

#include "engine/container/inject.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "items/owned_once.h"

namespace lw {

class ConsumableKinds;
class ISuperManagerData;
class ISuperManagerPoolModelWrapper;
class ISuperManagerUnlockModel;

// What the offers and popups say of a super manager's item: the super manager's name.
class SuperManagerItemTexts final : public IConsumableKindTexts {
 public:
  explicit SuperManagerItemTexts(const IConsumable& item) : item_(item) {}

  std::string PreviewDescription(int count) const override;
  // A mainland block pays one: the popup names whom it hired.
  std::string RewardPopupDescription(double amount) const override;
  // One item stands for one in a transaction.
  double Amount() const override { return 1; }

 private:
  const IConsumable& item_;
};

// A super manager: granting it, in either way, hires it at its starting level, unless the player has it already. It
// keeps no count: the super manager's own record is what was granted.
class SuperManagerConsumable final
    : public Implements<IConsumable, INamedConsumable, ISuperManagerConsumable, IOwnedOnce> {
 public:
  LW_INJECT(SuperManagerConsumable(int id, IItemShopData& items, ISuperManagerData& superManagers,
                                   ISuperManagerUnlockModel& unlocks, ISuperManagerPoolModelWrapper& pool));

  ConsumableType Type() const override { return ConsumableType::SuperManager; }
  ReactiveProperty<int> StoredAmount() const override { return none_; }
  int Id() const override { return id_; }
  bool IsDaily() const override { return isDaily_; }
  std::string Name() const override;
  // "Super Manager".
  std::string Description() const override;
  const IConsumableKindTexts* KindTexts() const override { return &texts_; }
  // The super manager's name.
  std::string LocalizationKey() const override;
  int SuperManagerId() const override { return superManagerId_; }
  int StartingLevel() const override { return startingLevel_; }
  std::string RarityName() const override;
  std::string AreaName() const override;
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }
  bool IsOwned() const override;

 private:
  int id_;
  int superManagerId_;
  int startingLevel_;
  bool isDaily_;
  const ISuperManagerData& superManagers_;
  ISuperManagerUnlockModel& unlocks_;
  const ISuperManagerPoolModelWrapper& pool_;
  ReactiveProperty<int> none_;
  SuperManagerItemTexts texts_{*this};
};

// The entry of a super manager's item: never on sale in the item shop and without a price there (-1); bought through
// an offer, it hires the super manager.
class SuperManagerShopItemModel final : public Implements<IConsumableItem> {
 public:
  explicit SuperManagerShopItemModel(SuperManagerConsumable& item) : item_(item) {}

  int Id() const override;
  void Buy(const std::string& transactionId) override;
  IConsumable& Consumable() const override;
  bool CanBeBoughtInItemShop() const override { return false; }
  double Costs() const override { return -1; }

 private:
  SuperManagerConsumable& item_;
};

// The analytics context of its items.
namespace conversion_contexts {
// The super manager's id, rarity and area.
std::optional<AnalyticsContext> SuperManager(const IConsumable& item);
}  // namespace conversion_contexts
using SuperManagerConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::SuperManager, &conversion_contexts::SuperManager>;

// The super managers as a kind of item. Its items need the super managers' models.
void RegisterSuperManagerItemKind(ConsumableKinds& kinds);

}  // namespace lw
