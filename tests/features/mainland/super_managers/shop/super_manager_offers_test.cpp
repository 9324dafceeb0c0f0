/*
 * Runs the offer chooser on virtual time through its two phases: a show phase with one current
 * offer and a hide phase whose current offer is 0. The fakes link offer, item and super manager by
 * arithmetic on their ids, so the real goods object can follow an offer to the super manager that
 * it sells. A test first fills the config, the save records and the fakes, then calls Start,
 * because the first pick can be read as soon as Start returns. After that RunSeconds moves the
 * chooser from phase to phase.
 */
#include "features/mainland/super_managers/shop/super_manager_offers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "../fake_super_manager_data.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/offer_records.h"
#include "shop/iap_persistence.h"
#include "shop/offers/offer_config.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Offer 100 + n sells super manager 10000 + n through item 6000 + n.
constexpr int OfferOf(int superManager) {
  // Super manager 10002 gives offer 102. The catalogue's package then holds item 6000 + 102 - 100
  // = 6002, and FakeItems leads from 6002 back to 10002.
  return superManager - 10000 + 100;
}

// Ids are compared without their sign, so -102 and 102 name the same product. SuperManagerOffers
// itself has to hold positive ids.
struct FakeCatalogue final : IIapData {
  std::vector<int> SuperManagerOffers;
  bool ContainsIapProduct(int id) const override {
    return std::ranges::find(SuperManagerOffers, std::abs(id)) != SuperManagerOffers.end();
  }
  std::vector<IapProduct> GetIapProducts() const override { return {}; }
  std::vector<int> GetIapsOfType(IapType type) const override {
    return type == IapType::SuperManagerOffer ? SuperManagerOffers : std::vector<int>{};
  }
  // Builds a package for whatever id it is asked. Offer 999 would lead to item 6899, which
  // FakeItems accepts, so ContainsIapProduct is what tells an unknown offer from a known one.
  std::vector<IapPackageLine> GetAllPackages(int id) const override {
    return {{.ItemId = 6000 + std::abs(id) - 100, .Amount = 1, .Type = 7}};
  }
};

// Every item is the super manager item of its number.
struct FakeItems final : IItemShopData {
  // Items returns a reference, so the empty list has to be a member that outlives the call.
  std::vector<int> none;
  [[noreturn]] static void NotAsked() { throw InvalidOperationError("not asked by these tests"); }
  const std::vector<int>& Items() const override { return none; }
  bool Contains(int id) const override { return id > 6000 && id < 7000; }
  ConsumableType GetConsumableType(int) const override { return ConsumableType::SuperManager; }
  std::int64_t ActiveTimeSeconds(int) const override { NotAsked(); }
  double CompleteIncomeIncreaseFactor(int) const override { NotAsked(); }
  double SuperCashCost(int) const override { NotAsked(); }
  std::int64_t InstantCashTime(int) const override { NotAsked(); }
  bool IsDaily(int) const override { return false; }
  bool CanBeBoughtInItemShop(int) const override { return false; }
  bool CanBeBoughtInIapShop(int) const override { return true; }
  double SuperCashAmount(int) const override { NotAsked(); }
  std::int64_t SkillPointAmount(int) const override { NotAsked(); }
  int SkillPathId(int) const override { NotAsked(); }
  // The inverse of SuperManagerConsumableId below: item 6002 gives 10002, and 10002 gives 6002.
  // Change both together.
  int SuperManagerId(int id) const override { return id - 6000 + 10000; }
  int StartingLevel(int) const override { return 1; }
  std::optional<int> SuperManagerConsumableId(int superManager) const override { return superManager - 10000 + 6000; }
  int ChestType(int) const override { NotAsked(); }
  int ChestAmount(int) const override { NotAsked(); }
  GemType GemId(int) const override { NotAsked(); }
};

// Offers are enabled unless Disabled lists them. The sign of the asked id is dropped but not that
// of the list's, so Disabled takes positive ids.
struct FakeOfferData final : IOfferDataService {
  std::vector<int> Disabled;
  IapType GetIapType(int) const override { return IapType::SuperManagerOffer; }
  std::string GetStoreId(int) const override { return {}; }
  OfferData GetOfferData(int id) const override {
    return {.Enabled = std::ranges::find(Disabled, std::abs(id)) == Disabled.end()};
  }
  std::string GetLocalizedOfferName(int) const override { return {}; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return ShopCategoryType::SuperManager; }
  bool IsOfferInCategory(int, ShopCategoryType, int) const override { return false; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
};

// The chooser over four super managers, the third of which gems cannot hire, with phases of a few seconds.
class SuperManagerOfferChooserTest : public testing::Test {
 protected:
  // Ten o'clock is given as local time and converted, since the cycles count from local midnight.
  // The 36,000 seconds since then are exactly 3,600 cycles of 4 + 6 seconds, so the tests begin at
  // the start of a show phase.
  SuperManagerOfferChooserTest() {
    Clock::UseVirtual(Clock::ToUtc(DateTime::FromCivil(2026, 3, 2, 10)));
    data_.Rows = {{10001, true}, {10002, true}, {10003, false}, {10004, true}};
    catalogue_.SuperManagerOffers = {OfferOf(10001), OfferOf(10002), OfferOf(10003), OfferOf(10004)};
    config_.SuperManagerOffers = {.ShowOfferForSeconds = 4, .HideOfferForSeconds = 6};
  }
  // Runs before the members are destroyed, so whatever was tied to owner_ is released while the
  // chooser and the objects it refers to still exist.
  ~SuperManagerOfferChooserTest() override { owner_.Dispose(); }

  // The chooser is built here and not in the constructor, so that a test can still change the
  // config and the records that its first pick depends on.
  SuperManagerOfferChooser& Start() {
    return chooser_.emplace(GlobalBus(), owner_, dispatcher_, record_, goods_, data_, config_, offerData_,
                            notifications_);
  }
  // Adds the record without raising an event, which is why the tests call it before Start.
  void Own(int superManager) {
    auto owned = std::make_shared<SuperManagerSavegame>();
    owned->Id = superManager;
    owned_.Managers.push_back(owned);
  }

  // The order matters: goods_ and notifications_ are built from members declared above them, and
  // chooser_ comes last so that it is destroyed first.
  FakeSuperManagerData data_;
  FakeCatalogue catalogue_;
  FakeItems items_;
  FakeOfferData offerData_;
  IapOfferConfig config_;
  IapSavegame record_;
  SuperManagerPoolSavegame owned_;
  OfferModelNotificationPersistence notifications_{record_};
  ReactiveDispatcher dispatcher_;
  LogLines log_;
  SuperManagerOfferGoods goods_{catalogue_, items_, owned_, GlobalBus(), log_};
  CompositeDisposable owner_;
  std::optional<SuperManagerOfferChooser> chooser_;
};

// The first cycle starts at the local midnight of today, so at 10:00 with a cycle of a day and two more a day's show
// phase has 14 hours left.
TEST_F(SuperManagerOfferChooserTest, TheFirstCycleStartsAtTodaysMidnight) {
  config_.SuperManagerOffers = {.ShowOfferForSeconds = 86400, .HideOfferForSeconds = 172800};
  SuperManagerOfferChooser& chooser = Start();
  EXPECT_NE(chooser.CurrentOffer().Value(), 0);
  EXPECT_NE(chooser.CurrentOffer().Value(), OfferOf(10003));
  // A show phase of 86,400 seconds less the 36,000 since midnight.
  EXPECT_EQ(chooser.CurrentRemainingSeconds().Value(), 50400);
  EXPECT_EQ(record_.LastSuperManagerOfferStarted.Time, DateTime::FromCivil(2026, 3, 2));
  EXPECT_EQ(record_.LastSuperManagerOfferIapId, chooser.CurrentOffer().Value());
}

// Show, hide, show again: the next pick is never the one before while there is a choice.
TEST_F(SuperManagerOfferChooserTest, ShowAndHidePhasesAlternateWithAnotherOfferEachTime) {
  Own(10001);
  SuperManagerOfferChooser& chooser = Start();
  const int first = chooser.CurrentOffer().Value();
  // Super manager 10001 is owned and 10003 cannot be hired with gems, which leaves two candidates.
  // The second pick below therefore has to be the other one.
  ASSERT_TRUE(first == OfferOf(10002) || first == OfferOf(10004));
  RunSeconds(4.2);
  EXPECT_EQ(chooser.CurrentOffer().Value(), 0);
  // About 0.2 of the 6 hidden seconds are gone. The loose bound allows for rounding and for the
  // length of a frame.
  EXPECT_GE(chooser.CurrentRemainingSeconds().Value(), 5);
  // 10.4 seconds in all, which is just inside the second cycle's show phase.
  RunSeconds(6.2);
  const int second = chooser.CurrentOffer().Value();
  EXPECT_NE(second, 0);
  EXPECT_NE(second, first);
  EXPECT_NE(second, OfferOf(10001));
}

// Bought, owned, not hireable with gems: the one offer left is shown in every cycle.
TEST_F(SuperManagerOfferChooserTest, OnlyOffersOfSuperManagersThePlayerMayStillGetAreDrawn) {
  // The purchase is stored under the negative id -101 and still has to rule out offer 101.
  record_.BoughtOfferIds = {-OfferOf(10001)};
  Own(10002);
  SuperManagerOfferChooser& chooser = Start();
  EXPECT_EQ(chooser.CurrentOffer().Value(), OfferOf(10004));
  // Past one full cycle of ten seconds, so this is a new pick. It repeats the last one because no
  // other candidate is left.
  RunSeconds(10.4);
  EXPECT_EQ(chooser.CurrentOffer().Value(), OfferOf(10004));
}

// Each of the four offers drops out for a different reason: 101 is bought, 102 owned, 103 not for
// gems and 104 disabled. The start of the cycle is recorded all the same.
TEST_F(SuperManagerOfferChooserTest, WithoutCandidatesTheShowPhaseShowsNothing) {
  record_.BoughtOfferIds = {-OfferOf(10001)};
  Own(10002);
  offerData_.Disabled = {OfferOf(10004)};
  EXPECT_EQ(Start().CurrentOffer().Value(), 0);
  EXPECT_EQ(record_.LastSuperManagerOfferStarted.Time, DateTime::FromCivil(2026, 3, 2));
}

// An unknown offer is answered with 0 and a log line, not with an exception.
TEST_F(SuperManagerOfferChooserTest, AnOfferIdThatTheCatalogueLacksSellsNobody) {
  SuperManagerOfferChooser& chooser = Start();
  EXPECT_EQ(chooser.SuperManagerId(999), 0);
  ASSERT_FALSE(log_.Lines.empty());
  EXPECT_EQ(log_.Lines.back(), "IapId: 999 doesn't exist");
}

}  // namespace
}  // namespace lw
