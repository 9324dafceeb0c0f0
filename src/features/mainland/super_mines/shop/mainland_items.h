#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"

namespace lw {

class IBonusTree;
class IGemCurrencyModel;
class IIapOfferConfig;
class IMainlandData;
class IMainlandSystemStateModel;
class IOfferDataService;
struct IapSavegame;

// Stands in an offer for the gems of a mainland mine: it shows, and does nothing. Its text names the mainland level
// whose completion unlocked the current gems offer.
class GemDescriptionConsumable final : public Implements<IConsumable> {
 public:
  LW_INJECT(GemDescriptionConsumable(int id, IOfferDataService& offers, IapSavegame& record, IMainlandData& mainland))
      : id_(id), offers_(offers), record_(record), mainland_(mainland) {}

  ConsumableType Type() const override { return ConsumableType::GemDescription; }
  ReactiveProperty<int> StoredAmount() const override { return none_; }
  int Id() const override { return id_; }
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "GemDescription"; }
  // Names the mainland level whose completion unlocked the current gems offer.
  std::string Description() const override;
  void Activate(ConsumableContext) override {}
  void Receive(ConsumableContext) override {}
  // The mainland level of the mine that unlocks the current gems offer, as decimal text; empty before the first
  // gems offer, or for a mine that the mainland lacks.
  std::string LocalizedOfferMineName() const;

 private:
  int id_;
  IOfferDataService& offers_;
  const IapSavegame& record_;
  const IMainlandData& mainland_;
  ReactiveProperty<int> none_;
};

// The gems of a gems offer, added at once: as many of its gem as the current gems offer holds. Never stored.
class GemConsumable final : public Implements<IConsumable, IGemConsumable> {
 public:
  LW_INJECT(GemConsumable(int id, IItemShopData& items, IGemCurrencyModel& gems, IapSavegame& record,
                          IIapOfferConfig& config));

  ConsumableType Type() const override { return ConsumableType::Gems; }
  ReactiveProperty<int> StoredAmount() const override { return none_; }
  int Id() const override { return id_; }
  bool IsDaily() const override { return false; }
  std::string Name() const override;
  std::string Description() const override { return ConsumableTexts::GetDescription(*this); }
  lw::GemType GemType() const override { return gemType_; }
  // 0 while the current gems offer holds none of its gem.
  double AmountToReceive() const override;
  double Amount() const override { return AmountToReceive(); }
  std::optional<HudResourceType> Counter() const override;
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }

 private:
  int id_;
  lw::GemType gemType_;
  IGemCurrencyModel& gems_;
  const IapSavegame& record_;
  const IIapOfferConfig& config_;
  ReactiveProperty<int> none_;
};

// Gems of one kind for super cash, worth what the best super mine unlocked for that gem pays in all, raised by the
// gem bonus; the worth follows both. Never stored.
class InstantGemConsumable final : public Implements<IConsumable, IInstantGemConsumable> {
 public:
  LW_INJECT(InstantGemConsumable(int id, IItemShopData& items, IGemCurrencyModel& gems, IMainlandData& mainland,
                                 IMainlandSystemStateModel& superMines, IBonusTree& bonuses, IDisposer& disposer));

  ConsumableType Type() const override { return ConsumableType::InstantGem; }
  ReactiveProperty<int> StoredAmount() const override { return none_; }
  int Id() const override { return id_; }
  bool IsDaily() const override { return isDaily_; }
  std::string Name() const override;
  std::string Description() const override { return ConsumableTexts::GetDescription(*this); }
  lw::GemType GemType() const override { return gemType_; }
  ReadOnlyProperty<double> AmountOfGems() const override { return amount_; }
  std::optional<HudResourceType> Counter() const override;
  // Adds the gems of its current worth.
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }

 private:
  int id_;
  lw::GemType gemType_;
  bool isDaily_;
  IGemCurrencyModel& gems_;
  ReactiveProperty<int> none_;
  ReadOnlyProperty<double> amount_;
};

// Instant gems for super cash: the gems come at once, worth what the tile showed.
class InstantGemShopItemModel final : public ConfirmedSuperCashItemModel {
 public:
  InstantGemShopItemModel(InstantGemConsumable& item, double costs, bool inItemShop,
                          IPremiumCurrencyProvider& superCash, IPurchaseConfirmPopupService& confirmations,
                          ItemTransactionLines& lines, IEventBus& bus, IDisposer& disposer);

  const IInstantGemConsumable& InstantGems() const;

 private:
  bool Charge() override;
  void AnnounceBought() override;

  InstantGemConsumable& item_;
  const ItemTransactionLines& lines_;
};

// The mainland's kinds of item: the gems of the gems offers, sold for money, their description in an offer, and the
// instant gems, for super cash. They read the mainland's state.
void RegisterMainlandItemKinds(ConsumableKinds& kinds);

}  // namespace lw
