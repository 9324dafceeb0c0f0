/*
 * Checks how a currency balance decides on a spend, takes the amount and reports the transaction.
 * A spend first passes the balance's own checks, then the model's take function, and only then
 * reaches the transaction log, so a refusal at either step leaves no report. The first tests
 * supply a take function that can be told to refuse, while the count balance works directly on a
 * whole number.
 */
#include "currency/balance.h"

#include <cmath>
#include <limits>

#include "support/test_support.h"
#include "support/transaction_log.h"

namespace lw {
namespace {

// The amount of 0 is a blank: a report carries this line with the amount that was really spent.
const TransactionData Gem{0, "Gems", AnalyticsContext{{"GemType", "Blue"}}};

// A balance of 100, whose model takes whatever passes the checks unless it is told to refuse.
class Spending : public testing::Test {
 protected:
  CurrencyBalance<double> Make() {
    // The function changes the fixture's own value and holds a pointer to the fixture, so a
    // balance must not be used after its test.
    const auto take = [this](double amount) {
      if (refuses_) return false;
      value_.Set(value_.Value() - amount);
      return true;
    };
    return CurrencyBalance<double>(value_, {.Take = take, .Line = Gem, .Reports = log_});
  }

  ReactiveProperty<double> value_{100};
  bool refuses_ = false;
  TransactionLog log_;
};

TEST_F(Spending, RefusesWhatTheBalanceDoesNotCoverAndReportsNothing) {
  const CurrencyBalance<double> balance = Make();
  // The first amount is barely above 100. NaN needs care, because each ordering comparison with it
  // is false, so asking only whether it is too large would let it through.
  for (const double amount : {100.000001, -1.0, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_FALSE(balance.TrySpend(amount, {TransactionSource::BuyMissingGems})) << amount;
  }
  // An amount of 10 passes the checks, so here the refusal comes from the model, and it must stop
  // the report too.
  refuses_ = true;
  EXPECT_FALSE(balance.TrySpend(10, {TransactionSource::BuyMissingGems}));
  EXPECT_EQ(balance.Value(), 100);
  EXPECT_TRUE(log_.Reports.empty());
}

TEST_F(Spending, TakesTheWholeBalanceAndReportsBothSidesInTheSameCall) {
  const CurrencyBalance<double> balance = Make();
  const TransactionData bought{3, "SkillPoint", AnalyticsContext{{"SkillPointType", "Ice"}}};
  const AnalyticsContext context{{"SuperManagerId", "7"}};

  EXPECT_TRUE(balance.TrySpend(100, {TransactionSource::BuyMissingGems, context, {bought}}));
  EXPECT_EQ(value_.Value(), 0);
  ASSERT_EQ(log_.Reports.size(), 1u);
  const TransactionLog::Report& report = log_.Reports[0];
  // The expected line is the balance's template with the amount filled in.
  TransactionData spent = Gem;
  spent.Amount = 100;
  EXPECT_EQ(report.Source, TransactionSource::BuyMissingGems);
  EXPECT_EQ(report.Spent, TransactionLines{spent});
  EXPECT_EQ(report.Received, TransactionLines{bought});
  EXPECT_EQ(report.Context, context);
}

TEST_F(Spending, AFreePurchaseIsReportedWithNothingSpent) {
  // Zero is a valid amount: the spend succeeds and is reported, but without a line for zero gems.
  EXPECT_TRUE(Make().TrySpend(0, {TransactionSource::BuyAvatar}));
  ASSERT_EQ(log_.Reports.size(), 1u);
  EXPECT_TRUE(log_.Reports[0].Spent.empty());
  EXPECT_EQ(log_.Reports[0].Context, std::nullopt);
}

TEST_F(Spending, AnUnreportedSpendTakesItsAmountAndTellsNobody) {
  const CurrencyBalance<double> balance = Make();
  // Leaving out the report does not loosen the checks: 101 is still more than 100.
  EXPECT_FALSE(balance.TrySpend(101, {.Source = TransactionSource::UnlockImpossibleMine, .Reported = false}));
  EXPECT_TRUE(balance.TrySpend(40, {.Source = TransactionSource::UnlockImpossibleMine, .Reported = false}));
  EXPECT_EQ(balance.Value(), 60);
  EXPECT_TRUE(log_.Reports.empty());
}

TEST(CountBalance, SpendsWholeThingsAndSaturates) {
  TransactionLog log;
  const ReactiveProperty<std::int64_t> points(5);
  const CountBalance balance(points, Gem, log);

  EXPECT_FALSE(balance.TrySpend(6, {TransactionSource::SpendSkillPoints}));
  EXPECT_FALSE(balance.TrySpend(-1, {TransactionSource::SpendSkillPoints}));
  // The refusals above left all 5 points, so the whole balance can go, and only this spend is
  // reported.
  EXPECT_TRUE(balance.TrySpend(5, {TransactionSource::SpendSkillPoints}));
  EXPECT_EQ(points.Value(), 0);
  ASSERT_EQ(log.Reports.size(), 1u);
  EXPECT_EQ(log.Reports[0].Spent[0].Amount, 5);

  balance.Set(std::numeric_limits<std::int64_t>::max());
  // One more than the largest value would overflow a signed integer, which is undefined behaviour,
  // so the sum stays at the limit.
  balance.Add(1);
  EXPECT_EQ(balance.Value(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace lw
