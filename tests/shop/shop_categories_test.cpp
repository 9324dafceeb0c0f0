#include "shop/shop_categories.h"

#include <gtest/gtest.h>

#include <map>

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
  const ShopCategoryHides hides;
  const ShopCategoryModelPool pool(config, offers, settings, hides);

  std::vector<std::string> order;
  for (const ShopCategoryModel* model : pool.Models()) order.push_back(model->Config().LocalizationTerm);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
  // The first of a type in display order; none of a type that the configuration lacks.
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Boost)->CategoryId(), 0);
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Chest), nullptr);
  EXPECT_FALSE(pool.GetCategoryModel(ShopCategoryType::SuperCash)->Visible().Value());
}

// An offer of the category "Boost", with its priority and whether it can be bought.
struct Offer : IIapOffer {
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
  const ShopCategoryHides hides;
  const ShopCategoryModel category({.ShopCategoryType = ShopCategoryType::Boost}, pool, settings, hides);
  EXPECT_EQ(Ids(category.OrderedOfferModels()), (std::vector{-3, -2, -4, -1}));
  EXPECT_EQ(Ids(category.IapOfferModels()), (std::vector{-1, -2, -3, -4}));
  EXPECT_FALSE(
      ShopCategoryModel({.ShopCategoryType = ShopCategoryType::Chest}, pool, settings, hides).AnyOfferVisible());
}

TEST(ShopCategoryModel, ABoughtOfferKeepsItsCategoryVisibleOnlyWhenItStaysInTheShop) {
  Offer bought(-5, false, true);
  const Offers pool({&bought});
  BoostSettings settings;
  const ShopCategoryHides hides;
  const ShopCategoryModel category({.ShopCategoryType = ShopCategoryType::Boost}, pool, settings, hides);
  EXPECT_FALSE(category.AnyOfferVisible());
  settings.staying = -5;
  EXPECT_TRUE(category.AnyOfferVisible());
}

// An offer of an event, which may be the running event's or not.
struct EventOffer final : Offer, IRunningEventOffer {
  EventOffer(int id, lw::IapType type, bool running) : Offer(id, true), running(running) { product.IapType = type; }
  bool OfRunningEvent() const override { return running; }
  bool running;
};

// Offers whose settings all name the events' category.
struct EventsSettings final : IOfferDataService {
  IapType GetIapType(int) const override { return IapType::RemoteOffer; }
  std::string GetStoreId(int) const override { return {}; }
  OfferData GetOfferData(int) const override { return {}; }
  std::string GetLocalizedOfferName(int) const override { return {}; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return ShopCategoryType::Events; }
  bool IsOfferInCategory(int, ShopCategoryType type, int) const override { return type == ShopCategoryType::Events; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
};

// The events' section holds the running event's packs and decoration bundle, whatever their settings say, and of the
// rest only the messages' offers that their settings put there.
TEST(ShopCategoryModel, TheEventsSectionHoldsWhatTheRunningEventSells) {
  struct Case {
    const char* name;
    IapType type;
    bool ofRunningEvent;
    bool held;
  };
  const std::vector<Case> cases = {
      {"a pack of the running event", IapType::EventOffer, true, true},
      {"a pack of another event", IapType::EventOffer, false, false},
      {"the running event's decoration bundle", IapType::DecorationsBundle, true, true},
      {"another decoration bundle", IapType::DecorationsBundle, false, false},
  };
  const EventsSettings settings;
  const ShopCategoryHides hides;
  for (const Case& each : cases) {
    EventOffer offer(-8, each.type, each.ofRunningEvent);
    const Offers held({&offer});
    const ShopCategoryModel events({.ShopCategoryType = ShopCategoryType::Events}, held, settings, hides);
    EXPECT_EQ(events.IapOfferModels().size(), each.held ? 1U : 0U) << each.name;
  }
  Offer message(-9, true), seasonPass(-10, true);
  message.product.IapType = IapType::RemoteOffer;
  seasonPass.product.IapType = IapType::SeasonPass;
  const Offers pool({&message, &seasonPass});
  const ShopCategoryModel events({.ShopCategoryType = ShopCategoryType::Events}, pool, settings, hides);
  EXPECT_EQ(Ids(events.IapOfferModels()), (std::vector{-9}));
}

TEST(ShopCategoryModel, IsForcedHiddenByItsSettingsOrWhileATutorialOfItsTypeHidesIt) {
  const Offers pool({});
  const BoostSettings settings;
  ShopCategoryHides hides;
  bool tutorialDone = false;
  hides.Add(ShopCategoryType::Chest, [&tutorialDone] { return !tutorialDone; });
  const ShopCategoryModel chests({.ShopCategoryType = ShopCategoryType::Chest}, pool, settings, hides);
  const ShopCategoryModel boosts({.ShopCategoryType = ShopCategoryType::Boost}, pool, settings, hides);
  const ShopCategoryModel hidden({.ShopCategoryType = ShopCategoryType::Boost, .Hidden = true}, pool, settings, hides);
  EXPECT_TRUE(chests.ForceHideCategory());
  EXPECT_FALSE(boosts.ForceHideCategory());
  EXPECT_TRUE(hidden.ForceHideCategory());
  tutorialDone = true;
  EXPECT_FALSE(chests.ForceHideCategory());
}

TEST(ShopCategoryModelPool, FindsTheFirstCategoryThatHoldsAnOfferByItsIdOfEitherSign) {
  ShopConfig config;
  config.Categories = {{.ShopCategoryType = ShopCategoryType::Chest, .Priority = 9},
                       {.ShopCategoryType = ShopCategoryType::Boost, .Priority = 5},
                       {.ShopCategoryType = ShopCategoryType::Boost, .ShopCategoryId = 1, .Priority = 1}};
  Offer offer(-17, true);
  const Offers pool({&offer});
  const BoostSettings settings;
  const ShopCategoryHides hides;
  const ShopCategoryModelPool categories(config, pool, settings, hides);
  for (const int id : {17, -17}) {
    const IShopCategoryModel* found = categories.GetCategoryModel(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->CategoryType(), ShopCategoryType::Boost);
    EXPECT_EQ(found->CategoryId(), 0);
  }
  EXPECT_EQ(categories.GetCategoryModel(18), nullptr);
}

}  // namespace
}  // namespace lw
