/*
 * Checks how a counter holds back an amount that is still flying towards its icon as particles.
 * The tests change the balance, publish a request and then play the particles' part themselves,
 * through the arrival and cancel subjects of the request they sent. While a flight is pending, the
 * counter shows the balance less what is in the air, as a whole number and not below zero.
 */
#include "ui/feedback/buffered_counter.h"

#include "engine/scene/stage.h"
#include "framework/events/event_bus.h"
#include "support/test_support.h"

namespace lw {
namespace {

class BufferedCounterTest : public testing::Test {
 protected:
  BufferedCounterTest() {
    GlobalBus().OnEvent<PlayParticleAttractorAnimationEvent>().Subscribe(owner_, [this] { ++flightsStarted_; });
    request_.Amount = 1000;
    request_.Flight.Particles = 10;
    request_.Flight.Destination = icon_;
  }

  void PayAndRequest() {
    balance_.Set(balance_.Value() + request_.Amount);
    GlobalBus().Publish(request_);
  }

  Node& icon_ = Stage::Get().CreateScene("Icon");
  ReactiveProperty<double> balance_{0.25};
  double shown_ = -1;
  int flightsStarted_ = 0;
  PlayBufferedParticleAttractorAnimation request_;
  // Comes after the members it uses, since members are initialised in order of declaration.
  BufferedResourceViewController counter_{[this](double amount) { shown_ = amount; }, balance_, icon_, GlobalBus()};
  CompositeDisposable owner_;
};

TEST_F(BufferedCounterTest, ClimbsInWholeSharesOfAtMostFiftyParticles) {
  request_.Flight.Particles = 80;
  PayAndRequest();
  // 80 particles are cut to 50, so each brings 1000 / 50 = 20. The 0.25 stays hidden until the
  // last one lands.
  for (int landed = 0; landed < 50; ++landed) {
    EXPECT_EQ(shown_, landed * 20);
    request_.Flight.OnParticleArrival.OnNext();
  }
  EXPECT_EQ(shown_, 1000.25);
  EXPECT_EQ(flightsStarted_, 1);
}

TEST_F(BufferedCounterTest, IgnoresFlightsToOtherPlaces) {
  for (Node* destination : {&icon_.AddChild(), static_cast<Node*>(nullptr)}) {
    request_.Flight.Destination = destination;
    PayAndRequest();
    EXPECT_EQ(shown_, balance_.Value());
  }
  EXPECT_EQ(flightsStarted_, 0);
}

TEST_F(BufferedCounterTest, SpendingWhatIsStillInTheAirShowsZeroUntilTheFlightEnds) {
  PayAndRequest();
  // 400 less the 1000 in the air would be -600, so 0 shows.
  balance_.Set(400);
  EXPECT_EQ(shown_, 0);
  request_.Flight.OnParticlesCancelled.OnNext();
  EXPECT_EQ(shown_, 400);
}

TEST_F(BufferedCounterTest, TheEarlierOfDelayAndClosingStartsTheFlightOnce) {
  const Subject<> closing;
  request_.ClosingUIViewObservable = closing;
  request_.ParticleReleaseDelay = 2;
  PayAndRequest();
  RunSeconds(1.9);
  EXPECT_EQ(flightsStarted_, 0);
  closing.OnNext();
  EXPECT_EQ(flightsStarted_, 1);
  // Passes the two-second mark, where the delay must not start a second flight.
  RunSeconds(1);
  EXPECT_EQ(flightsStarted_, 1);
}

TEST_F(BufferedCounterTest, GivesUpOnAFlightThatNeverStarts) {
  const Subject<> closing;
  request_.ClosingUIViewObservable = closing;
  PayAndRequest();
  // Without a delay only the closing could start this flight. The counter gives up between 6.4 and
  // 6.6 seconds and shows the balance in full, and a later closing starts nothing.
  RunSeconds(6.4);
  EXPECT_EQ(shown_, 0);
  RunSeconds(0.2);
  EXPECT_EQ(shown_, 1000.25);
  closing.OnNext();
  EXPECT_EQ(flightsStarted_, 0);
}

// Skill points: whole numbers, held back while they fly, and let go at once when the panel that shows them closes.
TEST(BufferedLongCounterTest, ShowsWholePointsAndLetsGoWhenItsPanelCloses) {
  Node& icon = Stage::Get().CreateScene("Points");
  const ReactiveProperty<std::int64_t> points(3);
  Subject<> panelClosed;
  std::int64_t shown = -1;
  BufferedLongViewController counter([&shown](std::int64_t value) { shown = value; }, points, icon, panelClosed,
                                     GlobalBus());
  EXPECT_EQ(shown, 3);

  PlayBufferedParticleAttractorAnimation request{.Amount = 10};
  request.Flight.Particles = 4;
  request.Flight.Destination = icon;
  points.Set(13);
  GlobalBus().Publish(request);
  EXPECT_EQ(shown, 3);
  // Ten points on four particles are 2.5 each: 13 - 10 + 2.5 = 5.5.
  request.Flight.OnParticleArrival.OnNext();
  EXPECT_EQ(shown, 6);  // 5.5 rounds to even

  panelClosed.OnNext();
  EXPECT_EQ(shown, 13);
  points.Set(-2);
  EXPECT_EQ(shown, 0);
  counter.Dispose();
}

}  // namespace
}  // namespace lw
