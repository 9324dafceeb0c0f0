/*
 * Checks how the shop sorts offers into categories and what each category shows, on small
 * hand-written objects without a game level. An offer pool and the offer settings feed a category
 * model, which derives its lists, visibility, placeholder and bubble from them. The tests flip a
 * property of an offer or announce one through the pool, then read the model again in the next
 * statement, so updates have to arrive synchronously. The configuration and the pool of models are
 * tested the same way, with log lines captured where a message matters. Pools hold plain pointers
 * to offers that are locals of the test, so the offers are declared before the pool and outlive
 * it.
 */
#include "shop/shop_categories.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/reactive/subject.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_kinds.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_category_config.h"
#include "shop/shop_interfaces.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// An offer, with whether it can be bought and is bought.
struct Offer : IIapOffer {
  // Inside the initializers the inner names are the parameters, which shadow the members of the
  // same name. Only the id of the product is set here; a test that needs a type sets it before
  // building a category.
  Offer(int id, bool purchasable, bool bought = false) : product{.Id = id}, purchasable(purchasable), bought(bought) {}

  int Id() const override { return product.Id; }
  void Buy(const std::string&) override {}
  const IapProduct& Product() const override { return product; }
  // Enabled and IsPurchasable share one property, so an offer here can never be enabled without
  // being purchasable, and one Set changes both.
  ReadOnlyProperty<bool> Enabled() const override { return purchasable; }
  ReadOnlyProperty<bool> IsPurchasable() const override { return purchasable; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return bought; }
  std::string LocalizedName() const override { return {}; }
  const std::vector<IapPackageLine>& Packages() const override { return packages; }
  ReadOnlyProperty<bool> ShowNotification() const override { return notification; }
  void SetOfferVisualized() override {}

  IapProduct product;
  // The getters hand out read-only views of these, so a Set in a test also reaches a model that
  // subscribed earlier.
  ReactiveProperty<bool> purchasable, bought, notification;
  std::vector<IapPackageLine> packages;
};

// An offer of an event, which may be the running event's or not.
struct EventOffer final : Offer, IRunningEventOffer {
  // Always purchasable at the start, so that in the tests only the type and the running event
  // decide how the offer is treated.
  EventOffer(int id, lw::IapType type, bool running) : Offer(id, true), running(running) { product.IapType = type; }
  bool OfRunningEvent() const override { return running; }
  bool running;
};

// The offer pool, which announces the offers that join it.
struct Offers final : IIapOfferModelProvider, IIapOfferModelPoolUpdater {
  explicit Offers(std::vector<IIapOffer*> offers = {}) : all(std::move(offers)) {}
  const std::vector<IIapOffer*>& IapOffers() const override { return all; }
  // Finds nothing for any id. A test that looks up a category by offer id therefore passes only if
  // the search goes through the offers that the categories hold.
  IIapOffer* GetIapOffer(int) const override { return nullptr; }
  void Add(IIapOffer& offer) override {
    // Listed before it is announced, so that a subscriber that reads IapOffers() in its callback
    // already finds the new offer.
    all.push_back(&offer);
    changed.OnNext(&offer);
  }
  // Announces the offer without touching the list: it stands for a change to an offer that is
  // already in the pool, and adding it again would show it twice.
  void Update(IIapOffer& offer) override { changed.OnNext(&offer); }
  Observable<IIapOffer*> OnPoolChanged() const override { return changed; }
  std::vector<IIapOffer*> all;
  Subject<IIapOffer*> changed;
};

// Every offer is of the category `type`; priorities, bubbles and the one offer that stays once bought by id.
struct Settings final : IOfferDataService {
  explicit Settings(ShopCategoryType type = ShopCategoryType::Boost, std::map<int, int> byId = {})
      : type(type), priorities(std::move(byId)) {}
  IapType GetIapType(int) const override { return IapType::RemoteOffer; }
  std::string GetStoreId(int) const override { return {}; }
  OfferData GetOfferData(int id) const override {
    // The maps are asked with contains and at, since operator[] would insert and cannot be called
    // in a const method. An id without an entry has priority 0, so offers without settings tie and
    // keep the order of the pool.
    return {.Priority = priorities.contains(id) ? priorities.at(id) : 0,
            .HudPresenceType = bubbles.contains(id) ? OfferHudPresenceType::Bubble : OfferHudPresenceType::None,
            .ShouldStayInShopWhenPurchased = id == staying};
  }
  std::string GetLocalizedOfferName(int) const override { return {}; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return type; }
  // The offer id and the category id are both ignored: two categories of the same type each hold
  // every offer, which the lookup by offer id below relies on.
  bool IsOfferInCategory(int, ShopCategoryType category, int) const override { return category == type; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }

  ShopCategoryType type;
  std::map<int, int> priorities;
  std::set<int> bubbles;
  // 0 means that no offer stays, because no offer in these tests has the id 0.
  int staying = 0;
};

// The kinds of offers, with the event's packs registered as their feature registers them.
OfferKinds Kinds() {
  OfferKinds kinds;
  kinds.Register(IapType::EventOffer, {.EventsOffer = true});
  return kinds;
}

// One category of the type `Boost` over a pool, with the player's dismissed bubbles.
struct Category {
  // The pool is passed twice because it plays two parts, the provider of the offers and the
  // announcer of changes.
  explicit Category(Offers& pool, const IOfferDataService& settings,
                    ShopConfig::CategoryConfig config = {.ShopCategoryType = ShopCategoryType::Boost})
      : model(std::move(config), pool, pool, settings, kinds, hides, dismissed, disposer) {}

  OfferKinds kinds = Kinds();
  ShopCategoryHides hides;
  std::vector<int> dismissed;
  CompositeDisposable disposer;
  // Declared last on purpose: members are built in the order of declaration, and the constructor
  // of the model is handed the four above. Moved up, it would receive objects that do not exist
  // yet.
  ShopCategoryModel model;
};

// Turns offers into ids in the same order, so that a failed comparison prints numbers instead of
// addresses.
std::vector<int> Ids(const std::vector<IIapOffer*>& offers) {
  std::vector<int> ids;
  for (const IIapOffer* offer : offers) ids.push_back(offer->Id());
  return ids;
}

std::vector<std::string> Terms(const std::vector<ShopConfig::CategoryConfig>& categories) {
  std::vector<std::string> terms;
  for (const auto& category : categories) terms.push_back(category.LocalizationTerm);
  return terms;
}

TEST(ShopCategoryModelPool, ShowsHigherPrioritiesFirstAndKeepsTheOrderOfEqualOnesTheAddedLast) {
  ShopConfig config;
  config.Categories = {
      {.LocalizationTerm = "A", .ShopCategoryType = ShopCategoryType::Boost, .Priority = 5},
      {.LocalizationTerm = "B", .ShopCategoryType = ShopCategoryType::SuperCash, .Priority = 9},
      {.LocalizationTerm = "C", .ShopCategoryType = ShopCategoryType::Boost, .ShopCategoryId = 1, .Priority = 5}};
  LogLines log;
  ShopCategoryConfig categories(config, log);
  // Added at the same priority as A and C, so its place at the end comes from being added and not
  // from its number.
  categories.AddTemporaryCategory(
      {.LocalizationTerm = "T", .ShopCategoryType = ShopCategoryType::Generic, .ShopCategoryId = 31, .Priority = 5});
  Offers offers;
  const Settings settings;
  const ShopCategoryHides hides;
  const OfferKinds kinds;
  const IapSavegame record;
  CompositeDisposable disposer;
  const ShopCategoryModelPool pool(categories, offers, offers, settings, kinds, hides, record, disposer);

  // Sorted by falling priority, B with 9 leads; A, C and T tie at 5 and keep their order, the
  // fixed ones A and C ahead of the added T.
  std::vector<std::string> order;
  for (const ShopCategoryModel* model : pool.Models()) order.push_back(model->Config().LocalizationTerm);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C", "T"}));
  // The first of a type in display order; none of a type that the configuration lacks.
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Boost)->CategoryId(), 0);
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Chest), nullptr);
  // The category exists but has no offers to show, as the pool is empty.
  EXPECT_FALSE(pool.GetCategoryModel(ShopCategoryType::SuperCash)->Visible().Value());
}

TEST(ShopCategoryConfig, AddedCategoriesFollowTheFixedOnesAndAreReplacedOrRemovedByTheirId) {
  ShopConfig config;
  config.Categories = {{.LocalizationTerm = "Fixed", .Priority = 90}};
  LogLines log;
  ShopCategoryConfig categories(config, log);
  // The highest fixed priority is 90, so the next free one is 90 + 1 = 91.
  EXPECT_EQ(categories.GetNextTemporaryPriority(), 91) << "above the fixed ones while none is added";

  categories.AddTemporaryCategory({.LocalizationTerm = "First", .ShopCategoryId = 7, .Priority = 91});
  categories.AddTemporaryCategory({.LocalizationTerm = "Second", .ShopCategoryId = 8, .Priority = 95});
  // Id 7 is taken, so this replaces "First" and stands before "Second" instead of making a third
  // added category.
  categories.AddTemporaryCategory({.LocalizationTerm = "First again", .ShopCategoryId = 7, .Priority = 91});
  EXPECT_EQ(Terms(categories.CategoryConfigs()), (std::vector<std::string>{"Fixed", "First again", "Second"}));
  // The highest added priority counts, not the latest: 95 + 1 = 96, although the last one added
  // had 91.
  EXPECT_EQ(categories.GetNextTemporaryPriority(), 96);

  categories.RemoveTemporaryCategory(7);
  EXPECT_EQ(Terms(categories.CategoryConfigs()), (std::vector<std::string>{"Fixed", "Second"}));
  EXPECT_TRUE(log.Lines.empty());
  // Removing an id that is already gone changes nothing and leaves a single log line; the
  // successful removal before it left none.
  categories.RemoveTemporaryCategory(7);
  EXPECT_EQ(Terms(categories.CategoryConfigs()), (std::vector<std::string>{"Fixed", "Second"}));
  EXPECT_EQ(log.Lines, std::vector<std::string>{"No offer category was found for OfferId 7"});

  // "Second" is still there, so with these hundred the limit is exceeded and the surplus does not
  // enter the list. The 1 in the sum is the fixed category, which does not count towards the
  // limit.
  for (int id = 100; id < 200; ++id) categories.AddTemporaryCategory({.ShopCategoryId = id});
  EXPECT_EQ(categories.CategoryConfigs().size(), 1 + ShopCategoryConfig::MaxTemporaryCategories);
}

TEST(ShopCategoryModel, ShowsWhatCanBeBoughtFirstThenByPriorityAndFollowsWhatCanBeBought) {
  Offer alpha(-1, false), beta(-2, true), gamma(-3, true), delta(-4, true);
  Offers pool({&alpha, &beta, &gamma, &delta});
  const Settings settings(ShopCategoryType::Boost, {{-1, 10}, {-2, 1}, {-3, 5}, {-4, 1}});
  Category category(pool, settings);
  const ShopCategoryModel& model = category.model;
  // Gamma (5) comes first, then beta and delta, tied at 1 and in pool order. Alpha has the highest
  // priority, 10, but cannot be bought and goes last. The unordered list below keeps the order of
  // the pool.
  EXPECT_EQ(Ids(model.OrderedOfferModels().Value()), (std::vector{-3, -2, -4, -1}));
  EXPECT_EQ(Ids(model.IapOfferModels().Value()), (std::vector{-1, -2, -3, -4}));

  std::vector<std::vector<int>> seen;
  model.OrderedOfferModels().Subscribe(category.disposer,
                                       [&seen](const auto& ordered) { seen.push_back(Ids(ordered)); });
  // Alpha now leads with its 10, and gamma drops behind beta and delta once it cannot be bought.
  alpha.purchasable.Set(true);
  gamma.purchasable.Set(false);
  EXPECT_EQ(seen.back(), (std::vector{-1, -2, -4, -3}));
  EXPECT_EQ(seen.size(), 3U) << "the current order, then one for each change";

  // Gamma is left out because it has been unpurchasable since the change above; with these three,
  // nothing in the category can be bought.
  for (Offer* each : {&alpha, &beta, &delta}) each->purchasable.Set(false);
  EXPECT_FALSE(model.AnyOfferVisible().Value());
  EXPECT_TRUE(model.PlaceholderVisibility().Value());
  beta.purchasable.Set(true);
  EXPECT_FALSE(model.PlaceholderVisibility().Value());
}

TEST(ShopCategoryModel, ABoughtOfferKeepsItsCategoryVisibleOnlyWhenItStaysInTheShop) {
  Offer bought(-5, false, true);
  Offers pool({&bought});
  Settings settings;
  EXPECT_FALSE(Category(pool, settings).model.AnyOfferVisible().Value());
  // Settings is a plain object that announces no change, so a new category is built to see the new
  // value.
  settings.staying = -5;
  const Category staying(pool, settings);
  EXPECT_TRUE(staying.model.AnyOfferVisible().Value());
  EXPECT_FALSE(staying.model.PlaceholderVisibility().Value());
}

TEST(ShopCategoryModel, FollowsTheOffersThatJoinThePoolAndLeavesTheOthersAlone) {
  Offer first(-1, false), later(-2, true);
  Offers pool({&first});
  const Settings settings;
  Category boosts(pool, settings);
  Category chests(pool, settings, {.ShopCategoryType = ShopCategoryType::Chest});
  int chestLists = 0;
  // Subscribing delivers the current list at once, so the count starts at 1, and staying at 1
  // means that no further list came.
  chests.model.IapOfferModels().Subscribe(chests.disposer, [&chestLists] { ++chestLists; });
  EXPECT_TRUE(boosts.model.PlaceholderVisibility().Value());

  pool.Add(later);
  EXPECT_EQ(Ids(boosts.model.IapOfferModels().Value()), (std::vector{-1, -2}));
  // Both offers have priority 0, so the later one leads only because it can be bought.
  EXPECT_EQ(Ids(boosts.model.OrderedOfferModels().Value()), (std::vector{-2, -1}));
  EXPECT_FALSE(boosts.model.PlaceholderVisibility().Value());
  EXPECT_EQ(chestLists, 1) << "a category that the new offer is not of keeps its list";
  later.purchasable.Set(false);
  EXPECT_TRUE(boosts.model.PlaceholderVisibility().Value()) << "the new offer is watched as well";

  int boostLists = 0;
  boosts.model.IapOfferModels().Subscribe(boosts.disposer, [&boostLists] { ++boostLists; });
  // The list holds the same offers as before, yet it is sent again: one call on subscribing and
  // one for the update make 2.
  pool.Update(later);
  EXPECT_EQ(boostLists, 2) << "a changed offer is shown anew";
  EXPECT_EQ(chestLists, 1);
}

// Of the offers that their settings put in a bubble, the first in display order that can be bought and was not
// dismissed, by its exact id.
TEST(ShopCategoryModel, TheBubbleAdvertisesTheBestOfferThatCanBeBoughtAndWasNotDismissed) {
  Offer plain(-1, true), dismissed(-2, true), next(-3, true), notSold(-4, false);
  Offers pool({&plain, &dismissed, &next, &notSold});
  Settings settings(ShopCategoryType::Boost, {{-1, 9}, {-2, 8}, {-3, 1}, {-4, 10}});
  settings.bubbles = {-2, -3, -4};
  Category category(pool, settings);
  // By priority notSold (10) cannot be bought and plain (9) has no bubble, which leaves the offer
  // with 8.
  EXPECT_EQ(category.model.HighestPriorityBubbleOffer().Value(), &dismissed);

  // 2 is not -2, so this dismisses nothing. The list is a plain vector that announces no change;
  // switching the offer off and on makes the model choose again with the new list.
  category.dismissed = {2};
  dismissed.purchasable.Set(false);
  dismissed.purchasable.Set(true);
  EXPECT_EQ(category.model.HighestPriorityBubbleOffer().Value(), &dismissed) << "the stored id is exact";
  category.dismissed = {-2};
  // This change also makes the model read the new list, in which -2 is dismissed. With notSold
  // gone again, the choice therefore falls to next with priority 1, not back to the offer with 8.
  notSold.purchasable.Set(true);
  EXPECT_EQ(category.model.HighestPriorityBubbleOffer().Value(), &notSold);
  notSold.purchasable.Set(false);
  EXPECT_EQ(category.model.HighestPriorityBubbleOffer().Value(), &next);
  next.purchasable.Set(false);
  // Plain can still be bought, but without a bubble in its settings it never takes the place.
  EXPECT_EQ(category.model.HighestPriorityBubbleOffer().Value(), nullptr);
}

TEST(ShopCategoryModel, OnlyTheRunningEventsPacksAreEventOffersAndAnyOtherBubbleShowsUntilDismissed) {
  EventOffer pack(-1, IapType::EventOffer, true), bundle(-2, IapType::DecorationsBundle, true);
  Offer plain(-3, true), dismissed(-4, true);
  // Left empty, since both questions are about the offer passed in, whether or not the category
  // holds it. The settings give no offer a bubble either, so the answers do not depend on that.
  Offers pool;
  const Settings settings;
  Category category(pool, settings);
  category.dismissed = {-4};
  struct Case {
    const char* name;
    const IIapOffer* offer;
    bool eventOffer;
    bool visibleOutside;
  };
  // Only IapType::EventOffer is registered as an event's offer in Kinds(), so the decoration
  // bundle counts as any other offer here even though its event is running.
  for (const Case& each : std::vector<Case>{{"no offer", nullptr, false, false},
                                            {"the event's pack", &pack, true, false},
                                            {"the event's decoration bundle", &bundle, false, true},
                                            {"another offer", &plain, false, true},
                                            {"a dismissed offer", &dismissed, false, false}}) {
    EXPECT_EQ(category.model.IsEventOffer(each.offer), each.eventOffer) << each.name;
    EXPECT_EQ(category.model.IsBubbleVisibleOutsideEventMine(each.offer), each.visibleOutside) << each.name;
  }
}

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
  // These settings put every offer into the events' section, so a row that is not held shows that
  // the settings alone do not let a pack or bundle in.
  const Settings settings(ShopCategoryType::Events);
  const ShopConfig::CategoryConfig events{.ShopCategoryType = ShopCategoryType::Events};
  for (const Case& each : cases) {
    EventOffer offer(-8, each.type, each.ofRunningEvent);
    Offers held({&offer});
    // The temporary category lives until the end of the full expression, long enough for its list
    // to be counted.
    EXPECT_EQ(Category(held, settings, events).model.IapOfferModels().Value().size(), each.held ? 1U : 0U) << each.name;
  }
  Offer message(-9, true), seasonPass(-10, true);
  message.product.IapType = IapType::RemoteOffer;
  seasonPass.product.IapType = IapType::SeasonPass;
  Offers pool({&message, &seasonPass});
  // Both offers are in the section by their settings, but only the RemoteOffer is kept; the season
  // pass is left out by its type.
  EXPECT_EQ(Ids(Category(pool, settings, events).model.IapOfferModels().Value()), (std::vector{-9}));
}

TEST(ShopCategoryModel, IsForcedHiddenByItsSettingsOrWhileATutorialOfItsTypeHidesIt) {
  Offers pool;
  const Settings settings;
  bool tutorialDone = false;
  Category chests(pool, settings, {.ShopCategoryType = ShopCategoryType::Chest});
  // Added after the model was built and still obeyed, so the model asks at the time of the call.
  // The condition reads tutorialDone by reference, and the last check sees it change without any
  // announcement. Each Category has its own hides, so this one reaches only chests.
  chests.hides.Add(ShopCategoryType::Chest, [&tutorialDone] { return !tutorialDone; });
  const Category boosts(pool, settings);
  const Category hidden(pool, settings, {.ShopCategoryType = ShopCategoryType::Boost, .Hidden = true});
  EXPECT_TRUE(chests.model.ForceHideCategory());
  EXPECT_FALSE(boosts.model.ForceHideCategory());
  EXPECT_TRUE(hidden.model.ForceHideCategory());
  tutorialDone = true;
  EXPECT_FALSE(chests.model.ForceHideCategory());
}

TEST(ShopCategoryModelPool, FindsTheFirstCategoryThatHoldsAnOfferByItsIdOfEitherSign) {
  ShopConfig config;
  // The Chest category comes first but holds nothing, since the settings make every offer a Boost.
  // Both Boost categories hold the offer, and the one with priority 5 and the default id 0 is met
  // before the one with priority 1 and id 1.
  config.Categories = {{.ShopCategoryType = ShopCategoryType::Chest, .Priority = 9},
                       {.ShopCategoryType = ShopCategoryType::Boost, .Priority = 5},
                       {.ShopCategoryType = ShopCategoryType::Boost, .ShopCategoryId = 1, .Priority = 1}};
  LogLines log;
  const ShopCategoryConfig fixed(config, log);
  Offer offer(-17, true);
  Offers pool({&offer});
  const Settings settings;
  const ShopCategoryHides hides;
  const OfferKinds kinds;
  const IapSavegame record;
  CompositeDisposable disposer;
  const ShopCategoryModelPool categories(fixed, pool, pool, settings, kinds, hides, record, disposer);
  // Either sign finds the offer stored as -17, unlike the list of dismissed bubbles, where the
  // sign counts.
  for (const int id : {17, -17}) {
    const IShopCategoryModel* found = categories.GetCategoryModel(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->CategoryType(), ShopCategoryType::Boost);
    EXPECT_EQ(found->CategoryId(), 0);
  }
  // No category holds an offer 18 or -18, so the answer is null, and callers have to check for it.
  EXPECT_EQ(categories.GetCategoryModel(18), nullptr);
}

}  // namespace
}  // namespace lw
