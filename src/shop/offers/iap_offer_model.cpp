#include "shop/offers/iap_offer_model.h"

#include <algorithm>
#include <cstdlib>

#include "analytics/analytics_context.h"
#include "engine/core/errors.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/no_ads/no_ads_offer.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/shop_config.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// The kinds whose item says itself how much it gives: one activation, whatever the amount. What a line's count means
// for each kind is the offers' own rule, as it is each granter's (`ConsumablePackage`), so it stays here.
bool GivesItsOwnAmount(ConsumableType type) {
  switch (type) {
    case ConsumableType::SuperCash:
    case ConsumableType::DoubleIdleCash:
    case ConsumableType::DoubleCash:
    case ConsumableType::SuperManager:
    case ConsumableType::NoAds: return true;
    default: return false;
  }
}

bool IsOneTimeOffer(const IapProduct& product, const std::vector<IapPackageLine>& packages) {
  if (IsOneTimeProduct(product.IapType)) return true;
  return product.IapType == IapType::DailyDeliveryPackage &&
         std::ranges::any_of(packages, [](const IapPackageLine& line) {
           return line.Type == static_cast<int>(ConsumableType::SuperManager);
         });
}

ReadOnlyProperty<bool> EnabledOf(const OfferModelServices& with, const IapProduct& product, bool offerEnabled,
                                 bool oneTime) {
  std::vector<Observable<bool>> rules{with.Store.Initialized()};
  if (oneTime) {
    rules.push_back(
        with.Store.AwaitingApproval().Select([storeId = product.StoreId](const std::vector<std::string>& ids) {
          return std::ranges::find(ids, storeId) == ids.end();
        }));
  }
  for (const IOfferAvailabilityStrategy* strategy : with.Strategies) {
    rules.push_back(strategy->OfferAvailable(product.Id, product.StoreId));
  }
  return CombineLatest(rules)
      .Select([offerEnabled](const std::vector<bool>& answers) {
        return offerEnabled && std::ranges::all_of(answers, [](bool yes) { return yes; });
      })
      .ToReadOnlyProperty(with.Disposer, false);
}

}  // namespace

std::vector<IapPackageLine> PackagesOf(const IConsumableItemModelPool& items, const OrderedMap<int, int>& amounts) {
  std::vector<IapPackageLine> lines;
  for (const auto& [itemId, amount] : amounts) {
    const IConsumableItem* item = items.GetConsumableItem(itemId);
    if (!item) throw ContentError("config/offers.json", 0, Format("The item {0} does not exist", itemId));
    lines.push_back({itemId, amount, static_cast<int>(item->Consumable().Type())});
  }
  return lines;
}

IapOfferModel::IapOfferModel(const OfferModelServices& with, int offerId)
    : IapOfferModel(with, with.Store.GetIapProduct(offerId), with.Catalogue.GetAllPackages(offerId)) {}

IapOfferModel::IapOfferModel(const OfferModelServices& with, int offerId, std::string name)
    : IapOfferModel(with, with.Store.GetIapProduct(offerId), with.Catalogue.GetAllPackages(offerId), std::move(name)) {}

IapOfferModel::IapOfferModel(const OfferModelServices& with, IapProduct product, std::vector<IapPackageLine> packages)
    : IapOfferModel(with, product, std::move(packages), with.Offers.GetLocalizedOfferName(product.Id)) {}

IapOfferModel::IapOfferModel(const OfferModelServices& with, IapProduct product, std::vector<IapPackageLine> packages,
                             std::string name)
    : with_(with),
      product_(std::move(product)),
      packages_(std::move(packages)),
      name_(std::move(name)),
      oneTime_(IsOneTimeOffer(product_, packages_)),
      settings_(with.Offers.GetOfferData(product_.Id)),
      enabled_(EnabledOf(with, product_, settings_.Enabled, oneTime_)),
      notification_(product_, settings_, with.NotificationPersistence, with.Disposer) {}

void IapOfferModel::Grant(const std::string& transactionId) {
  std::vector<std::pair<IConsumable*, int>> grants;
  for (const IapPackageLine& line : packages_) {
    IConsumableItem* item = with_.Items.GetConsumableItem(line.ItemId);
    if (!item) throw InvalidOperationError(Format("Offer {0} holds the unknown item {1}", Id(), line.ItemId));
    if (line.Amount < 1 || line.Amount > MaxRemoteOfferAmount) {
      throw InvalidOperationError(Format("Offer {0} gives {1} of item {2}", Id(), line.Amount, line.ItemId));
    }
    // A description line shows in the offer and gives nothing, so it is neither granted nor reported.
    if (item->Consumable().Type() == ConsumableType::GemDescription) continue;
    grants.emplace_back(&item->Consumable(), line.Amount);
  }
  std::vector<const IConsumable*> received;
  for (const auto& [consumable, amount] : grants) {
    const ConsumableType type = consumable->Type();
    if (GivesItsOwnAmount(type)) {
      consumable->Activate(ConsumableContext::IapOffer);
    } else if (type == ConsumableType::Boost) {
      for (int count = 0; count < amount; ++count) consumable->Receive(ConsumableContext::IapOffer);
    } else if (type == ConsumableType::SkillPoint || type == ConsumableType::Chest || type == ConsumableType::Gems) {
      for (int count = 0; count < amount; ++count) consumable->Activate(ConsumableContext::IapOffer);
    } else {
      consumable->StoredAmount().Set(consumable->StoredAmount().Value() + amount);
    }
    for (int count = 0; count < amount; ++count) received.push_back(consumable);
  }
  SendEconomyTransaction(with_.Lines.ConsumablesToTransactionData(received), transactionId);
}

void IapOfferModel::SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const {
  with_.Reports.OnTransactionBatch(TransactionSource::BuyIap, {}, received,
                                   AnalyticsContextGenerator::Iap(IapId(), StoreId(), transactionId));
}

void IapOfferModel::UpdateOfferContent(IapProduct product, std::vector<IapPackageLine> packages) {
  product_ = std::move(product);
  packages_ = std::move(packages);
}

void IapOfferModel::RefreshName() {
  name_ = with_.Offers.GetLocalizedOfferName(product_.Id);
}

bool IapOfferModel::IsInBoughtOffers() const {
  return ContainsOfferId(with_.Record.BoughtOfferIds, Id());
}

void IapOfferModel::AddToBoughtOffers() {
  with_.Record.BoughtOfferIds.push_back(Id());
}

SuperCashIapItemModel::SuperCashIapItemModel(const OfferModelServices& with, IItemShopData& itemTable, int iapId,
                                             std::string name)
    : IapOfferModel(with, iapId, std::move(name)), itemTable_(itemTable) {
  if (Packages().empty()) throw ContentError("IapToItems", 0, Format("super cash package {0} has no item", iapId));
}

double SuperCashIapItemModel::SuperCash() const {
  return itemTable_.SuperCashAmount(Packages().front().ItemId);
}

// The items are looked up when the purchase is granted: the item pool fills in the same build step as the offers.
// A package that would give anything but super cash gives nothing.
void SuperCashIapItemModel::Buy(const std::string& transactionId) {
  for (const IapPackageLine& line : Packages()) {
    IConsumableItem* item = with_.Items.GetConsumableItem(line.ItemId);
    const bool paysSuperCash = item && item->Consumable().Counter() == HudResourceType::SuperCash;
    if (!paysSuperCash || item->Consumable().Amount() <= 0) {
      throw InvalidOperationError(Format("Offer {0} grants no super cash with item {1}", Id(), line.ItemId));
    }
  }
  Grant(transactionId);
  with_.Record.BoughtPackagesIds.push_back(IapId());
}

DoublerOfferModel::DoublerOfferModel(const OfferModelServices& with, IIapSavegamePersistence& doublers, int iapId,
                                     std::string name)
    : IapOfferModel(with, iapId, std::move(name)),
      doublers_(doublers),
      isAlreadyBought_(IapType() == IapType::DoubleCash ? doublers.IsDoubleCashOfferBought()
                                                        : doublers.IsDoubleIdleOfferBought()),
      isPurchasable_(CombineLatest(Enabled(), isAlreadyBought_, [](bool enabled, bool bought) {
                       return enabled && !bought;
                     }).ToReadOnlyProperty(with.Disposer)) {}

// The doubler is no item: its purchase is its stored flag, and the report lists nothing received.
void DoublerOfferModel::Buy(const std::string& transactionId) {
  if (IapType() == IapType::DoubleCash) {
    doublers_.SetDoubleCashOfferBought(true);
  } else {
    doublers_.SetDoubleIdleOfferBought(true);
  }
  SendEconomyTransaction({}, transactionId);
}

IapOfferModelPool::IapOfferModelPool(const OfferModelServices& with, const ShopConfig& config, IItemShopData& itemTable,
                                     IIapSavegamePersistence& doublers,
                                     Factory<DailyDeliveryOfferModel(int)> deliveries,
                                     Factory<NoAdsOfferModel(int)> noAds) {
  IIapData& catalogue = with.Catalogue;
  for (const int id : catalogue.GetIapsOfType(IapType::SuperCashPackage)) {
    const ShopConfig::SuperCashPackageSettings& settings = config.Package(id);
    owned_.push_back(std::make_unique<SuperCashIapItemModel>(with, itemTable, id,
                                                             ScriptLocalization::Get(settings.LocalizationKey)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DoubleCash)) {
    owned_.push_back(
        std::make_unique<DoublerOfferModel>(with, doublers, id, ScriptLocalization::Get("IncomeMultiplierOffer", 2)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DoubleIdleCash)) {
    owned_.push_back(
        std::make_unique<DoublerOfferModel>(with, doublers, id, ScriptLocalization::Get("IdleCashMultiplierOffer", 2)));
  }
  for (const auto& offer : owned_) offers_.push_back(offer.get());
  // These two belong to the level, which made them.
  for (const int id : catalogue.GetIapsOfType(IapType::DailyDeliveryPackage)) offers_.push_back(&deliveries.Create(id));
  for (const int id : catalogue.GetIapsOfType(IapType::NoAdsOffer)) offers_.push_back(&noAds.Create(id));
}

void IapOfferModelPool::Add(IIapOffer& offer) {
  if (GetIapOffer(offer.Id())) return;
  offers_.push_back(&offer);
  changed_.OnNext(&offer);
}

IIapOffer* IapOfferModelPool::GetIapOffer(int id) const {
  const auto found =
      std::ranges::find_if(offers_, [id](const IIapOffer* offer) { return std::abs(offer->Id()) == std::abs(id); });
  return found == offers_.end() ? nullptr : *found;
}

}  // namespace lw
