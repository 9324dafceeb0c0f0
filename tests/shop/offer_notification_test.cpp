#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/disposable.h"
#include "savegame/model/offer_records.h"
#include "shop/iap_persistence.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_categories.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

std::vector<int> Seen(const IOfferModelNotificationPersistence& seen) {
  return seen.VisualizedOffers().Items();
}

// The seen offers are kept by absolute id, once each; removing an id takes every entry of its absolute value, also
// those that older savegames wrote negative or twice.
TEST(OfferModelNotificationPersistence, KeepsAbsoluteIdsOnceAndForgetsEitherSign) {
  IapSavegame record;
  record.VisualizedOffers = {-7, 5, 7};
  OfferModelNotificationPersistence seen(record);
  CompositeDisposable owner;
  int changes = 0;
  seen.VisualizedOffers().ObserveCountChanged().Subscribe(owner, [&changes](int) { ++changes; });

  seen.AddOffer(7);
  seen.AddOffer(-5);
  EXPECT_EQ(changes, 0);
  seen.Remove(7);
  EXPECT_EQ(Seen(seen), (std::vector<int>{5}));
  EXPECT_EQ(record.VisualizedOffers, (std::vector<int>{5}));
  seen.AddOffer(-61);
  EXPECT_EQ(record.VisualizedOffers, (std::vector<int>{5, 61}));
  seen.RemoveAll({-5, 61, 99});
  EXPECT_TRUE(Seen(seen).empty());
  EXPECT_TRUE(record.VisualizedOffers.empty());
}

constexpr int LimitedOffer = 10;   // asks for the dot
constexpr int ProgressOffer = 20;  // does not
// Later days of the calendar, which ask for the dot; no chooser lets it show again.
constexpr int CalendarDay = 61;
constexpr int NextCalendarDay = 62;

class OfferNotificationTest : public GameTest {
 protected:
  OfferNotificationTest() { UseSavegame("shop_two_mines.json"); }

  IIapOffer& Offer(int id) {
    IIapOffer* offer = Resolve<IIapOfferModelProvider>().GetIapOffer(id);
    if (!offer) throw std::runtime_error("no offer " + std::to_string(id));
    return *offer;
  }
  bool Dot(int id) { return Offer(id).ShowNotification().Value(); }
  std::vector<int>& Stored() { return Resolve<IapSavegame>().VisualizedOffers; }
};

// An offer whose settings ask for the dot shows it until it is seen, and then no more, also after a restart; the seen
// list holds its absolute id, and an id stored negative counts as well.
TEST_F(OfferNotificationTest, TheDotOfAnOfferThatAsksForItGoesWhenSeenForGood) {
  Play("ready\nwait 2");
  Stored() = {-CalendarDay};
  Restart();
  Play("ready\nwait 2");
  EXPECT_FALSE(Dot(CalendarDay));
  ASSERT_TRUE(Dot(NextCalendarDay));
  bool shown = true;
  Offer(NextCalendarDay).ShowNotification().Subscribe(GameLevel().Resolve<IDisposer>(), [&shown](bool dot) {
    shown = dot;
  });

  Offer(NextCalendarDay).SetOfferVisualized();
  EXPECT_FALSE(shown);
  // The calendar's own day, which opened it by itself, is seen as well.
  EXPECT_EQ(std::ranges::count(Stored(), NextCalendarDay), 1);
  EXPECT_EQ(std::ranges::count(Stored(), -NextCalendarDay), 0);
  Reload();
  Play("ready\nwait 1");
  EXPECT_FALSE(Dot(NextCalendarDay));
  Restart();
  Play("ready\nwait 2");
  EXPECT_FALSE(Dot(NextCalendarDay));
  EXPECT_FALSE(Dot(CalendarDay));
}

// Seeing an offer whose settings ask for no dot stores nothing, and its dot stays off when the seen offers change.
TEST_F(OfferNotificationTest, AnOfferWithoutTheDotStoresNothingWhenSeen) {
  Play("ready\nwait 2");
  const std::vector<int> before = Stored();
  EXPECT_FALSE(Dot(ProgressOffer));
  Offer(ProgressOffer).SetOfferVisualized();
  EXPECT_EQ(Stored(), before);
  Resolve<IOfferModelNotificationPersistence>().AddOffer(CalendarDay);
  Resolve<IOfferModelNotificationPersistence>().Remove(CalendarDay);
  EXPECT_FALSE(Dot(ProgressOffer));
}

// The category marks its offers of one kind seen, those of other kinds not.
TEST_F(OfferNotificationTest, ACategoryDismissesTheDotsOfOneKind) {
  Play("ready\nwait 2");
  ASSERT_TRUE(Dot(LimitedOffer));
  IShopCategoryModel& category = *Resolve<IShopCategoryModelPool>().GetCategoryModel(ShopCategoryType::MostPopular);
  category.DismissAllNotifications(IapType::ProgressOffer);
  EXPECT_TRUE(Dot(LimitedOffer));
  category.DismissAllNotifications(IapType::LimitedOffer);
  for (const int id : {10, 11, 12, 13}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Dot(id));
    EXPECT_TRUE(ContainsOfferId(Stored(), id));
  }
  EXPECT_FALSE(ContainsOfferId(Stored(), ProgressOffer));
}

}  // namespace
}  // namespace lw
