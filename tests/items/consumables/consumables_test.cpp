#include <gtest/gtest.h>

#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "engine/platform/preferences_store.h"
#include "features/collection/collection_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "localization/languages.h"
#include "localization/localization_store.h"
#include "mine/economy/boosts.h"
#include "mine/economy/cash_model.h"
#include "support/game_test.h"
#include "support/language_table.h"
#include "support/recorder.h"
#include "support/test_support.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// Two mines, 20 super cash, two 2x boosts of half an hour and an hour of instant cash.
class ConsumablesTest : public GameTest {
 protected:
  ConsumablesTest() {
    UseSavegame("items_two_mines.json");
    Play("ready");
  }

  IConsumableItem& Entry(int id) { return *Resolve<IConsumableItemModelPool>().GetConsumableItem(id); }
  IConsumable& Item(int id) { return Entry(id).Consumable(); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  std::size_t BoostsIn(int mineId) {
    return Resolve<IProductionIncreaseBoostManagerPool>().GetBoostManager(mineId).ActiveGroups().size();
  }
};

TEST_F(ConsumablesTest, ABoostFromTheInventoryStartsInEveryMineAndAMarkerComesOnlyWithTheFirst) {
  auto& markers = Resolve<IConsumableNotificationPersistence>();
  IConsumable& boost = Item(20);  // 5x for an hour
  boost.StoredAmount().Set(2);
  boost.StoredAmount().Set(1);
  boost.StoredAmount().Set(3);
  EXPECT_TRUE(markers.Contains(20));
  markers.DismissNotificationForId(20);
  boost.StoredAmount().Set(5);
  EXPECT_FALSE(markers.Contains(20));

  boost.Activate(ConsumableContext::Inventory);
  EXPECT_EQ(BoostsIn(1), 1u);
  EXPECT_EQ(BoostsIn(2), 1u);
  EXPECT_EQ(boost.StoredAmount().Value(), 5) << "the one who uses it lowers the count";
  EXPECT_DOUBLE_EQ(Resolve<ICurrentProductionBoostProvider>().CurrentIncreaseFactor().Value(), 5);

  Restart();
  Play("ready");
  EXPECT_EQ(Item(20).StoredAmount().Value(), 5);
  EXPECT_EQ(BoostsIn(1), 1u);
}

TEST_F(ConsumablesTest, AChestItemAddsItsChestsToTheStacksInEitherWayAndKeepsNoCount) {
  const ReadOnlyProperty<int> common =
      Resolve<ICollectibleChestsPool>().GetChestByType(ChestType::Normal)->ChestsAmount();
  const ReadOnlyProperty<int> rare = Resolve<ICollectibleChestsPool>().GetChestByType(ChestType::Rare)->ChestsAmount();
  const int commonBefore = common.Value(), rareBefore = rare.Value();
  Item(8005).Receive(ConsumableContext::ItemTicket);  // three common chests
  Item(8002).Activate(ConsumableContext::IapOffer);   // a rare one
  EXPECT_EQ(common.Value(), commonBefore + 3);
  EXPECT_EQ(rare.Value(), rareBefore + 1);
  EXPECT_EQ(Item(8005).StoredAmount().Value(), 0);

  EXPECT_EQ(ConsumableTexts::GetSimpleDescription(Item(8005)), "Common Chest ×3");
  EXPECT_EQ(ConsumableTexts::GetDescription(Item(8002)), "Rare Chest");
  EXPECT_EQ(ConsumableTexts::GetInlineSprite(Item(8002)), "<sprite=27>");
  EXPECT_DOUBLE_EQ(ConsumableTexts::GetGenericAmount(Item(8005), 2), 6);
}

TEST_F(ConsumablesTest, APurchaseWithSuperCashTakesNoMoreThanTheBalanceHoldsAndGrantsOnlyWhatWasPaid) {
  IConsumableItem& boost = Entry(1);          // 20 super cash
  IConsumableItem& instantCash = Entry(101);  // 140 super cash
  const CashBalance cash = Resolve<ICashModel>().ActiveCash();
  const double cashBefore = cash.Value();
  const Recorder<Unit> updates(GlobalBus().OnEvent<UpdateItemShopEvent>().AsUnit());

  instantCash.Buy("");
  EXPECT_EQ(SuperCash(), 20);
  EXPECT_EQ(cash.Value(), cashBefore);

  boost.Buy("");
  EXPECT_EQ(SuperCash(), 0);
  EXPECT_EQ(boost.Consumable().StoredAmount().Value(), 3);
  EXPECT_EQ(updates.Values.size(), 1u);
  boost.Buy("");
  EXPECT_EQ(SuperCash(), 0);
  EXPECT_EQ(boost.Consumable().StoredAmount().Value(), 3);

  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(140);
  instantCash.Buy("");
  EXPECT_EQ(SuperCash(), 0);
  EXPECT_NEAR(cash.Value() - cashBefore,
              dynamic_cast<IInstantCashConsumable&>(instantCash.Consumable()).MoneyToGetByInstantCash().Value(), 1);
}

TEST_F(ConsumablesTest, TheItemsKnowTheirKindsNamesAndLines) {
  EXPECT_EQ(Item(5).Name(), "FreeIncomeBoost_2X_1H");
  EXPECT_EQ(Item(23).Name(), "IncomeBoost_5X_30m");
  EXPECT_EQ(Item(101).Name(), "InstantCash_4H");
  EXPECT_EQ(Item(3002).Name(), "SuperCash_500");
  // A lone number of minutes keeps its unit on its line.
  EXPECT_EQ(Item(1).Description(), "For 30\u00A0min, all your mines earn 2x as much.");
  EXPECT_EQ(Item(100).Description(), "1h of income");

  const auto& lines = Resolve<ItemTransactionLines>();
  const TransactionData superCash = lines.ConsumableToTransactionData(Item(3001));
  EXPECT_EQ(superCash.Type, "PremiumCurrency");
  EXPECT_EQ(superCash.Amount, 100);
  EXPECT_FALSE(superCash.Context);
  const TransactionLines merged = lines.ConsumablesToTransactionData({&Item(1), &Item(1), &Item(20), &Item(1)});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].Amount, 3);
  EXPECT_EQ(merged[0].Context->At("BoostId"), "1");

  const auto packages =
      Resolve<IConsumableItemModelPool>().GetConsumablePackages(OrderedMap<int, int>{{5, 3}, {3001, 1}});
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[0].Amount, 3);
  EXPECT_EQ(packages[1].Consumable->Type(), ConsumableType::SuperCash);
  EXPECT_THROW(Resolve<IConsumableItemModelPool>().GetConsumablePackages(OrderedMap<int, int>{{999, 1}}), ContentError);
}

// What an item answers of itself, so that nobody outside its kind casts it: what one pays and into which counter,
// and how long it lasts at which strength.
TEST_F(ConsumablesTest, EachKindAnswersWhatItPaysAndHowLongItLasts) {
  const struct {
    int Id;
    double Amount;
    std::optional<std::int64_t> Seconds;
    std::optional<double> Factor;
    std::optional<HudResourceType> Counter;
  } cases[] = {
      {1, 1, 1800, 2, std::nullopt},               // a 2x boost of half an hour
      {100, 1, 3600, std::nullopt, std::nullopt},  // an hour of instant cash
      {3001, 100, std::nullopt, std::nullopt, HudResourceType::SuperCash},
      {3101, 10, std::nullopt, std::nullopt, HudResourceType::SkillRegular},
      {8005, 3, std::nullopt, std::nullopt, std::nullopt},  // three common chests, counted by their own texts
      {5000, 1, std::nullopt, std::nullopt, std::nullopt},  // a decoration
  };
  for (const auto& kind : cases) {
    SCOPED_TRACE(kind.Id);
    const IConsumable& item = Item(kind.Id);
    EXPECT_DOUBLE_EQ(item.Amount(), kind.Amount);
    EXPECT_EQ(item.Seconds(), kind.Seconds);
    EXPECT_EQ(item.IncomeFactor(), kind.Factor);
    EXPECT_EQ(item.Counter(), kind.Counter);
  }
}

// An offer's preview and the simple text, kind by kind; the simple text is the preview's with no count, but where a
// kind has a shorter one of its own.
TEST_F(ConsumablesTest, EachKindPreviewsAndDescribesItselfBriefly) {
  struct Case {
    int Id;
    std::string Preview;
    std::string Simple;
  };
  const std::string clock = InLineStringSpriteService::GetClockIcon();
  for (const Case& kind : std::vector<Case>{{1, clock + "30\u00A0min", "30\u00A0min"},
                                            {100, clock + "1h", "1h"},
                                            {3001, "100 Super Cash", "100 Super Cash"},
                                            {3101, "3x", "0x"},
                                            {5000, "1x", "Decoration:"},
                                            {1003, "3x", "Ticket"}}) {
    SCOPED_TRACE(kind.Id);
    EXPECT_EQ(ConsumableTexts::GetFeaturedOfferPreviewItemDescription(Item(kind.Id), 3), kind.Preview);
    EXPECT_EQ(ConsumableTexts::GetSimpleDescription(Item(kind.Id)), kind.Simple);
  }
  EXPECT_EQ(ConsumableTexts::GetDescription(Item(1003)), "Super Mystery Boost Ticket") << "named by its mystery reward";
  // The short super cash text counts items, not super cash.
  const IConsumable& superCash = Item(3001);
  EXPECT_EQ(ConsumableTexts::GetShortSuperCashText(superCash, 3), "300 Super Cash");
  EXPECT_EQ(ConsumableTexts::GetMinifiedSuperCashAmount(superCash, 30), "3 000");
}

// The texts that take any item choose by its kind; a kind without a duration has none.
TEST_F(ConsumablesTest, TheTextsOfAnyItemChooseByItsKind) {
  for (const auto& [id, duration] :
       std::vector<std::pair<int, std::string>>{{1, "30\u00A0min"}, {100, "1h"}, {3001, ""}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ConsumableTexts::GetDurationIfTimed(Item(id)), duration);
  }
  Play("expect-error \"Consumable is not of type boost or instant cash\"");
  EXPECT_EQ(ConsumableTexts::GetConsumableDuration(Item(3001)), "") << "and an error line, which the game expects";
  EXPECT_EQ(ConsumableTexts::GetDescriptionInCash(Item(100), CashType::Regular),
            ConsumableTexts::GetLongInstantCashDescription(dynamic_cast<const IInstantCashConsumable&>(Item(100)),
                                                           CashType::Regular));
  EXPECT_EQ(ConsumableTexts::GetDescriptionInCash(Item(1), CashType::Regular),
            ConsumableTexts::GetDescription(Item(1)));
  EXPECT_THROW(ConsumableTexts::GetBoostFactor(Item(100)), std::bad_cast);
}

// Where a boost stands beside its picture, it says both its factor and its duration, and a count never reads as the
// factor.
TEST_F(ConsumablesTest, ABoostBesideItsPictureSaysItsFactorAndDuration) {
  const IConsumable& boost = Item(1);
  EXPECT_EQ(ConsumableTexts::GetCalendarText(boost), "2x 30\u00A0min");
  EXPECT_EQ(ConsumableTexts::GetRewardLine(boost, 1, "<icon>"), "<icon> 2x Boost 30\u00A0min");
  EXPECT_EQ(ConsumableTexts::GetRewardLine(boost, 3, "<icon>"), "<icon> 3 times: 2x Boost 30\u00A0min");
  EXPECT_EQ(ConsumableTexts::GetRewardLine(Item(100), 2, "<icon>"), "<icon> 2 times: 1h Instant Cash");
}

// The lucky games announce their main prize: a boost by its factor, on the wheel as its exclusive boost; any other kind
// in its few words.
TEST_F(ConsumablesTest, TheLuckyGamesAnnounceABoostByItsFactorAndOtherPrizesBriefly) {
  EXPECT_EQ(ConsumableTexts::GetLuckyDrawHighlightedItemDescription(Item(50)), "50x Boost");
  EXPECT_EQ(ConsumableTexts::GetLuckyWheelHighlightedItemDescription(Item(50)), "Exclusive 50x income boost");
  for (const int other : {8005, 100}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(ConsumableTexts::GetLuckyDrawHighlightedItemDescription(Item(other)),
              ConsumableTexts::GetSimpleDescription(Item(other)));
    EXPECT_EQ(ConsumableTexts::GetLuckyWheelHighlightedItemDescription(Item(other)),
              ConsumableTexts::GetSimpleDescription(Item(other)));
  }
}

// An item of a kind that another feature makes, named or not.
class ForeignItem final : public IConsumable, public INamedConsumable {
 public:
  ForeignItem(ConsumableType type, std::string key) : type_(type), key_(std::move(key)) {}
  ConsumableType Type() const override { return type_; }
  ReactiveProperty<int> StoredAmount() const override { return ReactiveProperty<int>(0); }
  int Id() const override { return 0; }
  void Activate(ConsumableContext) override {}
  void Receive(ConsumableContext) override {}
  bool IsDaily() const override { return false; }
  std::string Name() const override { return EnumName(type_); }
  std::string Description() const override { return {}; }
  std::string LocalizationKey() const override { return key_; }

 private:
  ConsumableType type_;
  std::string key_;
};

// The kinds that the features bring say their own texts, which the items' texts hand on.
TEST_F(ConsumablesTest, KindsOfTheFeaturesDescribeThemselvesByTheirTerms) {
  Play("ready");
  const IConsumableItemModelPool& pool = Resolve<IConsumableItemModelPool>();
  const auto first = [&pool](ConsumableType type) -> const IConsumable& {
    for (const IConsumable* item : pool.GetAllConsumables())
      if (item->Type() == type) return *item;
    throw InvalidOperationError("no item of the kind " + EnumName(type));
  };
  const std::optional<int> gus = Resolve<IItemShopData>().SuperManagerConsumableId(10011);
  ASSERT_TRUE(gus.has_value());
  const struct {
    const IConsumable& Item;
    std::string Description, Preview;
  } cases[] = {
      {pool.GetConsumableItem(*gus)->Consumable(), "Super Manager", "Gus Lodger"},
      {first(ConsumableType::SeasonPass), "Opens the premium rewards of this season.", "1x"},
      {first(ConsumableType::Avatar), ConsumableTexts::GetDescription(first(ConsumableType::Avatar)), "Avatar"},
  };
  for (const auto& kind : cases) {
    SCOPED_TRACE(EnumName(kind.Item.Type()));
    EXPECT_EQ(ConsumableTexts::GetDescription(kind.Item), kind.Description);
    EXPECT_FALSE(kind.Description.empty());
    EXPECT_EQ(ConsumableTexts::GetFeaturedOfferPreviewItemDescription(kind.Item, 3), kind.Preview);
  }
  EXPECT_EQ(ConsumableTexts::GetGenericRewardPopupDescription(pool.GetConsumableItem(*gus)->Consumable(), 1),
            "Gus Lodger");
}

// A season tile and the reward popup count what a row pays: an item of 30 super cash or of 10 skill points is worth
// that much once, and twice as much for a row of two. A boost's tile says its factor and how long it runs, as the shop
// names a boost, whatever the count.
TEST_F(ConsumablesTest, TheSeasonsTilesAndTheRewardPopupCountWhatTheItemsPay) {
  const struct {
    int Id;
    int Count;
    std::string Tile;
    int Amount;
  } cases[] = {
      {3110, 1, "30", 30},   {3001, 2, "200", 200},       {3101, 1, "10", 10},
      {3102, 3, "150", 150}, {1, 2, "2x 30\u00A0min", 2}, {100, 1, "1h", 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Id);
    EXPECT_EQ(ConsumableTexts::GetEventSeasonRewardDescription(Item(row.Id), row.Count), row.Tile);
    EXPECT_EQ(ConsumableTexts::GetRewardAmount(Item(row.Id), row.Count), row.Amount);
  }
  // The reward text counts items, each worth its super cash; a part of an item counts for none.
  EXPECT_EQ(ConsumableTexts::GetGenericRewardPopupDescription(Item(3110), 1), "30 Super Cash");
  EXPECT_EQ(ConsumableTexts::GetGenericRewardPopupDescription(Item(3110), 2.9), "60 Super Cash");
  EXPECT_EQ(ConsumableTexts::GetGenericRewardPopupDescription(ForeignItem(ConsumableType::SuperCash, ""), 4),
            "4 Super Cash");
  // A super cash item of another feature, which names no amount of its own, is counted by its units.
  EXPECT_EQ(ConsumableTexts::GetRewardAmount(ForeignItem(ConsumableType::SuperCash, ""), 4), 4);
}

TEST_F(ConsumablesTest, ClaimingAnItemStoresItAndSuperCashIsPaidOnceWhateverTheCount) {
  auto& provider = Resolve<IConsumableProvider>();
  provider.ClaimConsumable(1, ConsumableContext::ConsumableAdBoostReward, TransactionSource::WatchAd);
  EXPECT_EQ(Item(1).StoredAmount().Value(), 3);
  Item(3002).Receive(ConsumableContext::IapOffer);
  EXPECT_EQ(SuperCash(), 520);
  EXPECT_EQ(Item(3002).StoredAmount().Value(), 0);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// Each kind that the game has converts to its own context; super cash, which the analytics count alone, to none.
TEST_F(ConsumablesTest, EachKindDescribesItselfToTheAnalyticsByItsOwnKeys) {
  const auto& conversions = Resolve<IConsumableConversionService>();
  struct Case {
    int Id;
    std::optional<AnalyticsContext> Context;
  };
  for (const Case& c : {
           Case{1,
                AnalyticsContext{
                    {"BoostId", "1"}, {"BoostFactor", "2"}, {"BoostType", "Additive"}, {"ActiveTimeSeconds", "1800"}}},
           Case{100, AnalyticsContext{{"InstantCashId", "100"}, {"ProductionTimeSeconds", "3600"}}},
           Case{3101, AnalyticsContext{{"SkillPointType", "Regular"}}},
           Case{4000, AnalyticsContext{{"Id", "4000"}}},
           Case{5000, AnalyticsContext{{"DecorationId", "5000"}}},
           Case{3001, std::nullopt},
       }) {
    EXPECT_TRUE(conversions.CanConvert(&Item(c.Id))) << c.Id;
    EXPECT_EQ(conversions.ConvertToMetadata(Item(c.Id)), c.Context) << c.Id;
  }

  // The gem description stands for gems that are shown, not granted.
  EXPECT_FALSE(conversions.CanConvert(&Item(4100)));
  EXPECT_THROW(conversions.ConvertToMetadata(Item(4100)), ArgumentError);
  EXPECT_FALSE(conversions.CanConvert(nullptr));

  EmptyConsumableConversionStrategy superCash(ConsumableType::SuperCash), again(ConsumableType::SuperCash);
  EXPECT_THROW(ConsumableConversionService(All<IConsumableConversionStrategy>{&superCash, &again}), ArgumentError);
}

// A sum of gems or of super cash takes the number form of what it shows: a shortened sum is read in thousands.
TEST(ConsumableTexts, ASumTakesTheFormOfTheNumberAsShown) {
  const LanguageTable languages;
  const TextIn<double> Cases[] = {
      {"ru", 150, "150 зелёных самоцветов"},  {"ru", 3, "3 зелёных самоцвета"},
      {"ru", 21, "21 зелёный самоцвет"},      {"ru", 1001, "1K зелёных самоцветов"},
      {"pl", 150, "150 zielonych klejnotów"}, {"en", 1, "1 Green Gem"},
      {"en", 150, "150 Green Gems"},          {"ja", 150, "150 緑ジェム"},
  };
  languages.ExpectEach(
      Cases, [](const auto& row) { return ConsumableTexts::GetGemAmountText(row.Value, GemType::RegularGem); });
  languages.Use("ru");
  EXPECT_EQ(ConsumableTexts::GetSuperCashSumText(1.5e6), "1.5M суперденег");
}

// An item given more than once is counted in words of the language, never as a factor beside the boost's own.
TEST(ConsumableTexts, ACountReadsAsACountInEveryLanguage) {
  const TextIn<int> Cases[] = {
      {"en", 1, "X"},           {"en", 2, "2 times: X"},  {"ru", 2, "2 раза: X"},        {"ru", 5, "5 раз: X"},
      {"ru", 22, "22 раза: X"}, {"ro", 3, "De 3 ori: X"}, {"ro", 20, "De 20 de ori: X"}, {"ja", 2, "2回分: X"},
  };
  LanguageTable().ExpectEach(Cases, [](const auto& row) { return ConsumableTexts::Counted(row.Value, "X"); });
}

}  // namespace
}  // namespace lw
