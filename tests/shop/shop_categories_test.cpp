#include "shop/shop_categories.h"

#include <gtest/gtest.h>

#include <map>

#include "shop/offer_kinds.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {
namespace {

struct NoOffers final : IIapOfferModelProvider {
  const std::vector<IIapOffer*>& IapOffers() const override { return none; }
  IIapOffer* GetIapOffer(int) const override { return nullptr; }
  std::vector<IIapOffer*> none;
};

struct NoOfferSettings final : IOfferDataService {
  IapType GetIapType(int) const override { return IapType::RemoteOffer; }
  std::string GetStoreId(int) const override { return {}; }
  OfferData GetOfferData(int) const override { return {}; }
  std::string GetLocalizedOfferName(int) const override { return {}; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return ShopCategoryType::None; }
  bool IsOfferInCategory(int, ShopCategoryType, int) const override { return false; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
};

TEST(ShopCategoryModelPool, ShowsHigherPrioritiesFirstAndKeepsTheOrderOfEqualOnes) {
  ShopConfig config;
  config.Categories = {
      {.LocalizationTerm = "A", .ShopCategoryType = ShopCategoryType::Boost, .Priority = 5},
      {.LocalizationTerm = "B", .ShopCategoryType = ShopCategoryType::SuperCash, .Priority = 9},
      {.LocalizationTerm = "C", .ShopCategoryType = ShopCategoryType::Boost, .ShopCategoryId = 1, .Priority = 5}};
  const NoOffers offers;
  const NoOfferSettings settings;
  const OfferKinds kinds;
  const ShopCategoryModelPool pool(config, offers, settings, kinds);

  std::vector<std::string> order;
  for (const ShopCategoryModel* model : pool.Models()) order.push_back(model->Config().LocalizationTerm);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
  // The first of a type in display order; none of a type that the configuration lacks.
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Boost)->CategoryId(), 0);
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Chest), nullptr);
  EXPECT_FALSE(pool.GetCategoryModel(ShopCategoryType::SuperCash)->Visible().Value());
}

// An offer of the category "Boost", with its priority and whether it can be bought.
struct Offer final : IIapOffer {
  Offer(int id, bool purchasable, bool bought = false) : product{.Id = id}, purchasable(purchasable), bought(bought) {}

  int Id() const override { return product.Id; }
  void Buy(const std::string&) override {}
  const IapProduct& Product() const override { return product; }
  ReadOnlyProperty<bool> Enabled() const override { return purchasable; }
  ReadOnlyProperty<bool> IsPurchasable() const override { return purchasable; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return bought; }
  std::string LocalizedName() const override { return {}; }
  const std::vector<IapPackageLine>& Packages() const override { return packages; }
  ReadOnlyProperty<bool> ShowNotification() const override { return notification; }
  void SetOfferVisualized() override {}

  IapProduct product;
  ReactiveProperty<bool> purchasable, bought, notification;
  std::vector<IapPackageLine> packages;
};

struct Offers final : IIapOfferModelProvider {
  explicit Offers(std::vector<IIapOffer*> offers) : all(std::move(offers)) {}
  const std::vector<IIapOffer*>& IapOffers() const override { return all; }
  IIapOffer* GetIapOffer(int) const override { return nullptr; }
  std::vector<IIapOffer*> all;
};

// Priorities by id, and one offer that stays in the shop once bought; every offer is of the category "Boost".
struct BoostSettings final : IOfferDataService {
  IapType GetIapType(int) const override { return IapType::RemoteOffer; }
  std::string GetStoreId(int) const override { return {}; }
  OfferData GetOfferData(int id) const override {
    return {.Priority = priorities.contains(id) ? priorities.at(id) : 0,
            .ShouldStayInShopWhenPurchased = id == staying};
  }
  std::string GetLocalizedOfferName(int) const override { return {}; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return ShopCategoryType::Boost; }
  bool IsOfferInCategory(int, ShopCategoryType type, int) const override { return type == ShopCategoryType::Boost; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
  explicit BoostSettings(std::map<int, int> byId = {}) : priorities(std::move(byId)) {}
  std::map<int, int> priorities;
  int staying = 0;
};

std::vector<int> Ids(const std::vector<IIapOffer*>& offers) {
  std::vector<int> ids;
  for (const IIapOffer* offer : offers) ids.push_back(offer->Id());
  return ids;
}

TEST(ShopCategoryModel, ShowsWhatCanBeBoughtFirstThenByPriorityAndKeepsThePoolOrderOfEqualOnes) {
  Offer alpha(-1, false), beta(-2, true), gamma(-3, true), delta(-4, true);
  const Offers pool({&alpha, &beta, &gamma, &delta});
  const BoostSettings settings({{-1, 10}, {-2, 1}, {-3, 5}, {-4, 1}});
  const OfferKinds kinds;
  const ShopCategoryModel category({.ShopCategoryType = ShopCategoryType::Boost}, pool, settings, kinds);
  EXPECT_EQ(Ids(category.OrderedOfferModels()), (std::vector{-3, -2, -4, -1}));
  EXPECT_EQ(Ids(category.IapOfferModels()), (std::vector{-1, -2, -3, -4}));
  EXPECT_FALSE(
      ShopCategoryModel({.ShopCategoryType = ShopCategoryType::Chest}, pool, settings, kinds).AnyOfferVisible());
}

TEST(ShopCategoryModel, ABoughtOfferKeepsItsCategoryVisibleOnlyWhenItStaysInTheShop) {
  Offer bought(-5, false, true);
  const Offers pool({&bought});
  BoostSettings settings;
  const OfferKinds kinds;
  const ShopCategoryModel category({.ShopCategoryType = ShopCategoryType::Boost}, pool, settings, kinds);
  EXPECT_FALSE(category.AnyOfferVisible());
  settings.staying = -5;
  EXPECT_TRUE(category.AnyOfferVisible());
}

// The events' section holds the offers of every kind registered as the events', whatever their settings say.
TEST(ShopCategoryModel, TheEventsSectionHoldsTheKindsThatRegisteredForIt) {
  Offer ofTheEvent(-6, true), another(-7, true);
  ofTheEvent.product.IapType = IapType::EventOffer;
  another.product.IapType = IapType::SeasonPass;
  const Offers pool({&ofTheEvent, &another});
  const BoostSettings settings;
  OfferKinds kinds;
  const ShopCategoryModel before({.ShopCategoryType = ShopCategoryType::Events}, pool, settings, kinds);
  EXPECT_TRUE(before.IapOfferModels().empty());
  kinds.Register(IapType::EventOffer, {.EventsOffer = true});
  const ShopCategoryModel events({.ShopCategoryType = ShopCategoryType::Events}, pool, settings, kinds);
  EXPECT_EQ(Ids(events.IapOfferModels()), (std::vector{-6}));
}

}  // namespace
}  // namespace lw
