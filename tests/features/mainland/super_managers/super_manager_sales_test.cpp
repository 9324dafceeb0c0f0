/*
 * Drives the sale pool directly over a savegame record and fake data, with no game running. A test
 * may fill the record first; Load then builds the pool over it, and the test compares the record,
 * the pool's answers and the start events gathered from the global bus. The pool drops stored
 * records that break its rules from that same record, so nothing may use it before Load.
 */
#include "features/mainland/super_managers/super_manager_sales.h"

#include <gtest/gtest.h>

#include "fake_super_manager_data.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "framework/events/event_bus.h"
#include "savegame/model/mainland_records.h"
#include "support/log_lines.h"
#include "support/recorder.h"

namespace lw {
namespace {

constexpr int Hireable = 10001;
constexpr int PreSale = 10017;
constexpr int OtherPreSale = 10016;

std::shared_ptr<SuperManagerSaleSavegame> Sale(int id, std::int64_t seconds) {
  auto sale = std::make_shared<SuperManagerSaleSavegame>();
  sale->Id = id;
  sale->SecondsRemainingToRegularSaleStart = seconds;
  return sale;
}

class SuperManagerSales : public testing::Test {
 protected:
  SuperManagerSales() { data_.Rows = {{Hireable, true}, {OtherPreSale, false}, {PreSale, false}}; }
  // This body runs before the members are destroyed, so what is registered with owner_ ends while
  // the pool in sales_ still exists.
  ~SuperManagerSales() override { owner_.Dispose(); }

  SuperManagerSalePoolPersistence& Load() { return sales_.emplace(record_, data_, GlobalBus(), owner_, log_); }
  // Taking the events also empties the recorder, so a call returns only the ids that started since
  // the previous call.
  std::vector<int> Started() {
    std::vector<int> ids;
    for (const auto& started : starts_.Take()) ids.push_back(started.SuperManagerId);
    return ids;
  }

  FakeSuperManagerData data_;
  SuperManagerSalePoolSavegame record_;
  LogLines log_;
  CompositeDisposable owner_;
  // Listens from construction on, before Load, so a start announced while loading would be caught
  // too.
  Recorder<SuperManagerRegularSaleStartedEvent> starts_{GlobalBus().OnEvent<SuperManagerRegularSaleStartedEvent>()};
  std::optional<SuperManagerSalePoolPersistence> sales_;
};

// A sale starts below one second left, and the hiring hears of it once, whether it counts down or is set at once.
TEST_F(SuperManagerSales, ASaleStartsBelowOneSecondAndSaysSoOnce) {
  SuperManagerSalePoolPersistence& sales = Load();
  EXPECT_FALSE(sales.SaleStarted(PreSale));
  sales.AddSale(PreSale, 3600);
  sales.AddSale(PreSale, 3600);
  ASSERT_EQ(record_.Sales.size(), 1u);
  EXPECT_EQ(record_.Sales[0]->SecondsRemainingToRegularSaleStart, 3600);

  ISuperManagerSalePersistence& sale = *sales.GetSale(PreSale);
  // Exactly 1 is not yet below one second, so the sale waits; 0 starts it.
  sale.SecondsRemainingToRegularSaleStart().Set(1);
  EXPECT_FALSE(sales.SaleStarted(PreSale));
  EXPECT_TRUE(Started().empty());
  sale.SecondsRemainingToRegularSaleStart().Set(0);
  EXPECT_EQ(record_.Sales[0]->SecondsRemainingToRegularSaleStart, 0);
  EXPECT_TRUE(sales.SaleStarted(PreSale));
  sale.SecondsRemainingToRegularSaleStart().Set(-4);
  EXPECT_TRUE(sales.SaleStarted(PreSale));
  EXPECT_EQ(Started(), std::vector<int>{PreSale});

  sales.AddSale(OtherPreSale, 0);
  EXPECT_EQ(Started(), std::vector<int>{OtherPreSale});
  // The order is that of adding, not of ids or data rows, where OtherPreSale comes first.
  EXPECT_EQ(sales.ActiveRegularSales(), (std::vector<int>{PreSale, OtherPreSale}));
}

TEST_F(SuperManagerSales, OneThatGemsCanHireGetsNoSale) {
  SuperManagerSalePoolPersistence& sales = Load();
  sales.AddSale(Hireable, 0);
  EXPECT_EQ(sales.GetSale(Hireable), nullptr);
  EXPECT_TRUE(record_.Sales.empty());
  EXPECT_TRUE(Started().empty());
}

// Stored records of a hireable or unknown super manager, and second records of one, are dropped; the first stays.
TEST_F(SuperManagerSales, StoredSalesThatBreakTheRulesAreDroppedOnLoad) {
  // The first and last records stay. The second PreSale record goes although its 0 would mean a
  // started sale, so the 30 seconds stand.
  record_.Sales = {Sale(PreSale, 30), Sale(Hireable, 5), Sale(99999, 5), Sale(PreSale, 0), Sale(OtherPreSale, 0)};
  SuperManagerSalePoolPersistence& sales = Load();
  ASSERT_EQ(record_.Sales.size(), 2u);
  EXPECT_EQ(record_.Sales[0]->Id, PreSale);
  EXPECT_EQ(record_.Sales[1]->Id, OtherPreSale);
  EXPECT_EQ(sales.GetSale(PreSale)->SecondsRemainingToRegularSaleStart().Value(), 30);
  EXPECT_EQ(sales.ActiveRegularSales(), std::vector<int>{OtherPreSale});
  EXPECT_EQ(log_.Lines.size(), 2u);
  // OtherPreSale is already active when loaded, and that is not announced as a new start.
  EXPECT_TRUE(Started().empty());
}

}  // namespace
}  // namespace lw
