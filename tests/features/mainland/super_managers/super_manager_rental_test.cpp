#include "features/mainland/super_managers/super_manager_rental.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/clock/clock.h"
#include "engine/runtime/app_events.h"
#include "framework/events/dispatcher.h"
#include "shop/offers/offer_config.h"
#include "support/test_support.h"

namespace lw {
namespace {

constexpr TimeSpan ThreeDays = TimeSpan::FromDays(3);

// A rental watched by a watcher that handles both endings, as the rental service does.
class Rentals : public testing::Test {
 protected:
  Rentals() : clock_(Clock::UseVirtual(DateTime::FromCivil(2026, 3, 1, 10))) { config_.RentingDays = 3; }
  ~Rentals() override { owner_.Dispose(); }

  std::string& Watch(DateTime hired) {
    std::string& ending = endings_.emplace_back();
    rentals_.SetupAvailabilitySubscription(hired).Then(
        owner_, [&ending] { ending = "ended"; }, [&ending](const Failure&) { ending = "had ended"; });
    return ending;
  }

  VirtualClock& clock_;
  IapOfferConfig config_;
  ReactiveDispatcher dispatcher_;
  CompositeDisposable owner_;
  RentableSuperManagerAvailability rentals_{config_, dispatcher_, owner_};
  std::deque<std::string> endings_;
};

// Three renting days from the hire: the last second still counts, and the rental ends when its time is up.
TEST_F(Rentals, ARentalEndsItsRentingDaysAfterTheHire) {
  const DateTime now = Clock::UtcNow();
  EXPECT_TRUE(rentals_.HasRentalTimeLeft(now - ThreeDays + TimeSpan::FromSeconds(1)));
  EXPECT_FALSE(rentals_.HasRentalTimeLeft(now - ThreeDays));
  std::string& ending = Watch(now - ThreeDays + TimeSpan::FromSeconds(2));
  RunSeconds(1);
  EXPECT_EQ(ending, "");
  RunSeconds(1.5);
  EXPECT_EQ(ending, "ended");
}

// A hire stored while the clock was a year ahead: back in real time the rental lasts its renting days from then, not a
// year and three days.
TEST_F(Rentals, AHireAYearAheadLastsItsRentingDaysFromWhenTheClockIsSeenBack) {
  std::string& ending = Watch(Clock::UtcNow() + TimeSpan::FromDays(365));
  const auto resumeAfter = [this](TimeSpan away) {
    AppEvents::Get().RaisePause(true);
    clock_.Advance(away);
    AppEvents::Get().RaisePause(false);
  };
  RunFrames(2);
  resumeAfter(ThreeDays - TimeSpan::FromHours(1));
  EXPECT_EQ(ending, "");
  resumeAfter(TimeSpan::FromHours(2));
  EXPECT_EQ(ending, "ended");
}

// One that ran out before it was watched is rejected, after the watcher could say what it does with that; without a
// handler the rejection would escape.
TEST_F(Rentals, ARentalThatHadEndedIsRejectedOnceItsWatcherListens) {
  std::string& ending = Watch(Clock::UtcNow() - ThreeDays - TimeSpan::FromHours(1));
  EXPECT_EQ(ending, "");
  RunFrames(2);
  EXPECT_EQ(ending, "had ended");
}

// Time that passes in the background ends the rental the moment the game comes back.
TEST_F(Rentals, ARentalThatEndsInTheBackgroundEndsOnTheReturn) {
  std::string& ending = Watch(Clock::UtcNow());
  AppEvents::Get().RaisePause(true);
  clock_.Advance(ThreeDays + TimeSpan::FromMinutes(5));
  EXPECT_EQ(ending, "");
  AppEvents::Get().RaisePause(false);
  EXPECT_EQ(ending, "ended");
}

TEST_F(Rentals, TheDeveloperToolsEndEveryWatchedRentalSoon) {
  std::string& first = Watch(Clock::UtcNow());
  std::string& second = Watch(Clock::UtcNow() - TimeSpan::FromDays(1));
  rentals_.ExpireRentalInSeconds(1);
  RunSeconds(1.5);
  EXPECT_EQ(first, "ended");
  EXPECT_EQ(second, "ended");
}

}  // namespace
}  // namespace lw
