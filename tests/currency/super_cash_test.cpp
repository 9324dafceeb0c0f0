/*
 * Checks the super cash service against real savegame objects: what it writes, which change events
 * it sends, what a purchase may take and when the balance is recorded as a custom attribute. The
 * service follows the savegame that is current in the savegame service, so a test sets one before
 * it changes the balance. Events travel over the global bus and are caught by a recorder, which
 * must exist before the changes it is to see.
 */
#include "currency/super_cash.h"

#include <cmath>

#include "analytics/analytics_bus.h"
#include "currency/super_cash_attribute.h"
#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "framework/contexts/level.h"
#include "framework/events/event_bus.h"
#include "player_services/remote_custom_attributes.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/service_records.h"
#include "support/recorder.h"
#include "support/test_support.h"
#include "support/transaction_log.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The transactions installed below need an analytics bus; this one discards what is published.
struct NoAnalytics final : Implements<IAnalyticsBus> {
  void Publish(const std::string&, Json) override {}
};

class SuperCash : public testing::Test {
 protected:
  // The analytics bus is bound before the transactions are installed and their generator is
  // resolved. The service needs that generator, so it is built last, inside an optional.
  SuperCash() {
    RequestNewDisposer(project_, DisposerType::Project);
    project_.BindInstance(analytics_);
    InstallTransactions(project_);
    superCash_.emplace(savegames_, GlobalBus(), logger_, log_, project_.Resolve<ITransactionDataGenerator>(), owner_);
  }
  ~SuperCash() override { project_.Dispose(); }

  // Records the signed change of each event and not the new balance, so a subtraction of 30
  // appears as -30.
  Recorder<double> Changes() {
    return Recorder<double>(GlobalBus().OnEvent<SuperCashChangedEvent>().Select(
        [](const SuperCashChangedEvent& event) { return event.SuperCashChange; }));
  }

  NoAnalytics analytics_;
  Container project_;
  SavegameService savegames_;
  Logger logger_;
  CompositeDisposable owner_;
  TransactionLog log_;
  std::optional<SuperCashCurrencyService> superCash_;
};

TEST_F(SuperCash, WritesAndAnnouncesEachChangeOfTheCurrentSavegame) {
  const Recorder<double> changes = Changes();
  const auto first = std::make_shared<Savegame>();
  savegames_.SetSavegame(first);
  EXPECT_TRUE(superCash_->AddSuperCash(100));
  // Adding nothing succeeds but is not announced: the recorded changes hold no 0.
  EXPECT_TRUE(superCash_->AddSuperCash(0));
  EXPECT_FALSE(superCash_->AddSuperCash(-1));
  // Neither a negative amount nor NaN may touch the balance; both are refused without an event.
  EXPECT_FALSE(superCash_->SubtractSuperCash(NAN));
  EXPECT_TRUE(superCash_->SubtractSuperCash(30));

  const auto second = std::make_shared<Savegame>();
  second->Resources->SuperCash = 5;
  // Changing the savegame sends no change event, although the balance goes from 70 to 5.
  // Afterwards 5 + 1 gives 6, and the first savegame keeps its 70.
  savegames_.SetSavegame(second);
  superCash_->AddSuperCash(1);
  EXPECT_EQ(superCash_->SuperCash().Value(), 6);
  EXPECT_EQ(first->Resources->SuperCash, 70);
  EXPECT_EQ(changes.Values, (std::vector<double>{100, -30, 1}));
}

// Only the game's own subtractions may overdraw; a purchase pays through TrySpend.
TEST_F(SuperCash, APurchaseNeverLeavesTheBalanceBelowZero) {
  const auto savegame = std::make_shared<Savegame>();
  savegame->Resources->SuperCash = 100;
  savegames_.SetSavegame(savegame);
  const CurrencyBalance<double> balance = superCash_->SuperCash();
  const Recorder<double> changes = Changes();

  // One more than the balance is refused, and nothing is reported.
  EXPECT_FALSE(balance.TrySpend(101, {TransactionSource::BuyAvatar}));
  EXPECT_TRUE(log_.Reports.empty());
  EXPECT_TRUE(balance.TrySpend(100, {TransactionSource::BuyAvatar}));
  EXPECT_EQ(savegame->Resources->SuperCash, 0);
  ASSERT_EQ(log_.Reports.size(), 1u);
  EXPECT_EQ(log_.Reports[0].Spent, (TransactionLines{{100, "PremiumCurrency"}}));

  // The direct subtraction does not ask for cover and takes the balance from 0 to -10.
  EXPECT_TRUE(superCash_->SubtractSuperCash(10));
  // Even a free purchase is refused now, since 0 is more than -10. The number of reports therefore
  // stays at 1.
  EXPECT_FALSE(balance.TrySpend(0, {TransactionSource::BuyAvatar}));
  EXPECT_EQ(superCash_->SuperCash().Value(), -10);
  EXPECT_EQ(changes.Values, (std::vector<double>{-100, -10}));
  EXPECT_EQ(log_.Reports.size(), 1u);
}

TEST_F(SuperCash, TheBalanceOfAnEarlierSavegameSpendsNothing) {
  const auto first = std::make_shared<Savegame>();
  first->Resources->SuperCash = 50;
  savegames_.SetSavegame(first);
  // Taken while the first savegame is current, this balance stays tied to it after the change.
  const CurrencyBalance<double> earlier = superCash_->SuperCash();
  const auto second = std::make_shared<Savegame>();
  second->Resources->SuperCash = 20;
  savegames_.SetSavegame(second);

  // The first savegame's 50 would cover the 30, but it is no longer current. The spend must fail
  // and must not fall upon the second savegame either.
  EXPECT_FALSE(earlier.TrySpend(30, {TransactionSource::BuyAvatar}));
  EXPECT_EQ(first->Resources->SuperCash, 50);
  EXPECT_EQ(second->Resources->SuperCash, 20);
  EXPECT_TRUE(log_.Reports.empty());
}

// The balance goes to the custom attributes at most once a day: its first value after a day has passed.
TEST_F(SuperCash, TheBalanceIsRecordedAsAnAttributeAtMostOnceADay) {
  // The virtual clock makes the day pass in steps that the test chooses.
  Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  const auto savegame = std::make_shared<Savegame>();
  savegame->Resources->SuperCash = 20;
  savegames_.SetSavegame(savegame);
  RemoteCustomAttributeSavegame record;
  RemoteCustomAttributePersistence persistence(record);
  RemoteCustomAttributeModel attributes(persistence);
  RemoteSuperCashCurrencyCustomAttributeService sender(attributes, persistence, *superCash_, owner_);
  // Nothing was ever recorded, so the current balance of 20 is written at once together with its
  // moment.
  sender.Initialize();
  const auto recorded = [&record] { return record.FloatCustomAttributes.at(0)->Value; };
  EXPECT_EQ(recorded(), 20);
  EXPECT_EQ(record.LastSuperCashBalanceSend.Time, Clock::UtcNow());

  Clock::UseVirtual(Clock::UtcNow() + TimeSpan::FromHours(23));
  // The balance is 25 after 23 hours, but the attribute keeps 20, as the day is not over.
  superCash_->AddSuperCash(5);
  EXPECT_EQ(recorded(), 20);
  Clock::UseVirtual(Clock::UtcNow() + TimeSpan::FromHours(1));
  EXPECT_EQ(recorded(), 20);  // not when the day runs out, only at the next value
  // Now 24 hours have passed and a new value comes: 25 + 5 = 30 is recorded. The 25 in between
  // never is.
  superCash_->AddSuperCash(5);
  EXPECT_EQ(recorded(), 30);
  EXPECT_EQ(record.LastSuperCashBalanceSend.Time, Clock::UtcNow());

  // The moment moves on also for a balance that is recorded already.
  Clock::UseVirtual(Clock::UtcNow() + TimeSpan::FromDays(2));
  // The addition is far below the step of a single-precision number near 30, about 0.0000019, yet
  // it is a new value that wakes the sender.
  superCash_->AddSuperCash(0.0000001);
  EXPECT_EQ(record.FloatCustomAttributes.size(), 1u);
  EXPECT_EQ(record.LastSuperCashBalanceSend.Time, Clock::UtcNow());
  // The sender's subscriptions belong to the fixture's owner, which outlives this test body. They
  // are ended here, before the local record and model that they use are destroyed.
  owner_.Dispose();
}

}  // namespace
}  // namespace lw
