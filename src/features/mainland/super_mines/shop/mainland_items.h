#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/container/inject.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"
#include "items/consumables/item_transactions.h"

namespace lw {

class IBonusTree;
class IGemCurrencyModel;
class IIapOfferConfig;
class IMainlandData;
class IMainlandSystemStateModel;
class IOfferDataService;
struct IapSavegame;

// What an offer's preview and a season's tile say of the mainland's items: how many gems, or the word "Gems" for
// the description line; a gem's full text is its item's Description. Only the gems of an offer show their count on a
// season's tile.
class MainlandItemTexts final : public IConsumableKindTexts {
 public:
  // The gems that an item stands for at present; none for the description line.
  using Gems = Callback<std::optional<double>()>;
  explicit MainlandItemTexts(Gems gems, bool countedOnSeasonTiles = false)
      : gems_(std::move(gems)), countedOnSeasonTiles_(countedOnSeasonTiles) {}

  std::string PreviewDescription(int count) const override;
  std::string SeasonRewardDescription(int count) const override;
  // One item stands for one in a transaction.
  double Amount() const override { return 1; }

 private:
  Gems gems_;
  bool countedOnSeasonTiles_;
};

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
  const IConsumableKindTexts* KindTexts() const override { return &texts_; }

 private:
  int id_;
  IOfferDataService& offers_;
  const IapSavegame& record_;
  const IMainlandData& mainland_;
  ReactiveProperty<int> none_;
  MainlandItemTexts texts_{[] { return std::optional<double>(); }};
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
  // "1.2K Green Gems".
  std::string Description() const override;
  const IConsumableKindTexts* KindTexts() const override { return &texts_; }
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
  MainlandItemTexts texts_{[this] { return std::optional<double>(Amount()); }, true};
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
  // "1.2K Green Gems", of its current worth.
  std::string Description() const override;
  const IConsumableKindTexts* KindTexts() const override { return &texts_; }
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
  MainlandItemTexts texts_{[this] { return std::optional<double>(amount_.Value()); }};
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

// The analytics context of its items.
namespace conversion_contexts {
// The gem; and for instant gems also what they are worth now.
std::optional<AnalyticsContext> Gem(const IConsumable& item);
std::optional<AnalyticsContext> InstantGem(const IConsumable& item);
}  // namespace conversion_contexts
using GemConsumableConversionStrategy = ContextConversionStrategy<ConsumableType::Gems, &conversion_contexts::Gem>;
using InstantGemConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::InstantGem, &conversion_contexts::InstantGem>;

// The mainland's kinds of item: the gems of the gems offers, sold for money, their description in an offer, and the
// instant gems, for super cash. They read the mainland's state.
void RegisterMainlandItemKinds(ConsumableKinds& kinds);

}  // namespace lw
