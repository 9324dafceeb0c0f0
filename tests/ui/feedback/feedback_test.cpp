/*
 * Plays reward pages, particle flights and purchase confirmations in an arranged mine. Rewards
 * enter a queue that shows one page at a time, and the tests follow it through taps, waits and
 * interruptions. Flights hold an amount back from a counter and give it out as particles land. A
 * confirmation must deliver one answer however it ends, which answers_ collects.
 */
#include "currency/super_cash.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "framework/scenes/game_state.h"
#include "mine/economy/cash_model.h"
#include "support/mine_test.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "ui/feedback/purchase_confirmation.h"
#include "ui/widgets/share_button.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

using enum ConfirmationPopupResult;

// Queued by reference and counted in place, so each object must outlive its turn in the queue.
// Setting Share turns it into a page that waits for a tap.
struct CountingFeedback final : IFeedbackStrategy {
  FeedbackVto GetFeedbackVto() const override { return {.Header = "Well done", .Share = Share}; }
  void ShowFeedback(Node&) override { ++Shown; }
  void CloseFeedback() override { ++Closed; }

  std::optional<FeedbackShare> Share;
  int Shown = 0;
  int Closed = 0;
};

class FeedbackTest : public ArrangedMineTest {
 protected:
  void SetUp() override { Arrange(3); }
  void TearDown() override {
    // Some subscriptions capture locals of a test body that has already returned, so they go
    // before the teardown of the game could still fire them.
    owner_.Dispose();
    ArrangedMineTest::TearDown();
  }

  // What other panels see when a panel that closes them opens.
  void AnnounceAnotherPanel() {
    auto& panel = Instantiate<PanelView>("parts/panel", Stage::Get().Persistent());
    GlobalBus().Publish(OpenPanelEvent{&panel});
    GlobalBus().Publish(ClosePanelEvent{&panel});
  }

  void AskForAShaft(double balance) {
    Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(balance);
    // Drops the answer of an earlier question, so answers_ holds just this one's.
    answers_.clear();
    Resolve<IPurchaseConfirmPopupService>().ConfirmUnlockMineshaftWithSuperCash(40).Then(
        owner_, [this](ConfirmationPopupResult answer) { answers_.push_back(answer); });
    Wait(0.5);
  }

  // The ways in which a popup ends that are none of its own doing.
  const std::vector<std::pair<const char*, Action>> interruptions_{{"back key", [this] { Play("back"); }},
                                                                   {"panel", [this] { AnnounceAnotherPanel(); }},
                                                                   {"reload", [this] { Reload(); }}};
  CompositeDisposable owner_;
  std::vector<ConfirmationPopupResult> answers_;
};

TEST_F(FeedbackTest, RewardsShowOneAfterTheOther) {
  auto& feedback = Resolve<IGenericFeedbackFactory>();
  // Both are queued at once. The tap at 0.2 seconds does nothing; the one at 0.8 closes the mine's
  // page and brings up the continent's.
  feedback.ShowFeedbackForMineUnlocked(2);
  feedback.ShowFeedbackForContinentUnlocked(ContinentType::Ice);
  Play(R"(wait 0.2
          tap 270 800  # too soon
          wait 0.6
          see "Gold Mine"
          no "Ice Continent"
          tap 270 800
          wait 1
          no UnlockedMine
          see "Ice Continent"
          wait 4       # a continent can be shared: its page waits for the tap
          see "Ice Continent"
          tap 270 800
          wait 1
          no "Ice Continent")");
  EXPECT_EQ(OpenPanels(), 0);
}

// A page that can be shared stays until the player taps on, long past the time after which others move on; the page
// after it keeps its own time.
TEST_F(FeedbackTest, AFeedbackThatCanBeSharedWaitsForTheTap) {
  CountingFeedback shared, plain;
  shared.Share = FeedbackShare{.PlacementId = "Testing", .Text = "Look"};
  Resolve<GenericFeedbackFactory>().Enqueue(shared);
  Resolve<GenericFeedbackFactory>().Enqueue(plain);
  // 12 seconds are well beyond the time in which the plain page closes by itself below.
  Play("wait 12\nsee ShareButton");
  EXPECT_EQ(shared.Closed, 0);
  EXPECT_EQ(plain.Shown, 0);
  Play("tap 270 800\nwait 1\nno ShareButton");
  EXPECT_EQ(shared.Closed, 1);
  EXPECT_EQ(plain.Shown, 1);
  Wait(4);
  EXPECT_EQ(plain.Closed, 1) << "a page without a share moves on in its time";
  EXPECT_EQ(OpenPanels(), 0);
}

// A reward paid at a start, while the loading screen still covers the game (a call settled as the game is built),
// would otherwise pass unseen behind it.
TEST_F(FeedbackTest, ARewardPaidWhileTheGameIsBuiltShowsOnceItIsShown) {
  auto& state = Resolve<IGameStateUpdater>();
  state.SetCurrentState(GameState::PreparingGameScene);
  CountingFeedback reward;
  Resolve<GenericFeedbackFactory>().Enqueue(reward);
  // Long enough for a plain page to show and close, had the queue not waited for Initialized.
  Wait(5);
  EXPECT_EQ(reward.Shown, 0);
  EXPECT_EQ(OpenPanels(), 0);
  state.SetCurrentState(GameState::Initialized);
  Play("wait 1\nsee \"Well done\"");
  EXPECT_EQ(reward.Shown, 1);
  Wait(4);
  EXPECT_EQ(reward.Closed, 1);
}

TEST_F(FeedbackTest, AnInterruptedFeedbackIsClosedOnceAndOnlyAReloadDropsTheNext) {
  for (const auto& [way, interrupt] : interruptions_) {
    SCOPED_TRACE(way);
    CountingFeedback first, second;
    Resolve<GenericFeedbackFactory>().Enqueue(first);
    Resolve<GenericFeedbackFactory>().Enqueue(second);
    Wait(1);
    interrupt();
    Wait(0.5);
    EXPECT_EQ(first.Closed, 1);
    // The back key or another panel ends only the page on view, and the next one follows; a reload
    // empties the queue.
    EXPECT_EQ(second.Shown, way == std::string("reload") ? 0 : 1);
    Wait(4);
    EXPECT_EQ(first.Closed, 1);
    EXPECT_EQ(second.Closed, second.Shown);
  }
}

TEST_F(FeedbackTest, TheCounterKeepsStepWithItsParticlesAndEndsOnTheBalance) {
  int landed = 0;
  GlobalBus().OnEvent<PlayParticleAttractorAnimationEvent>().Subscribe(
      owner_, [&](const PlayParticleAttractorAnimationEvent& flight) {
        flight.OnParticleArrival.Subscribe(owner_, [&] { ++landed; });
      });
  const Label& counter = *Stage::Get().Find("ActiveCash/Amount")->Get<Label>();
  Resolve<ICashModel>().ActiveCash().Set(900);
  // The balance already includes the reward, so the counter starts at 900 - 600 = 300 and gains
  // 600 / 30 = 20 with each particle.
  Resolve<RewardFlights>().Launch(*Stage::Get().Find("Shaft1"), {.Amount = 600, .Particles = 30});

  // Compared at every step, so the text may neither run ahead of the landings nor lag behind them.
  for (int frame = 0; frame < 180; ++frame) {
    ASSERT_EQ(counter.Text(), NumberFormatter::MinifyFormat(300 + 20 * landed));
    Wait(0.01);
  }
  EXPECT_EQ(landed, 30);
  Play("no RewardFlight");
}

TEST_F(FeedbackTest, ARewardStaysOffItsCounterWhileItsPopupWaitsInLine) {
  Resolve<ICashModel>().ActiveCash().Set(900);
  GlobalBus().Publish(OpenMapCommand{MapFocus::ActiveMine});
  auto& feedback = Resolve<IGenericFeedbackFactory>();
  // The boost page is first in line, so the collected 600 waits behind it: the counter must stay
  // at 900 - 600 = 300 in all nine checks, half a second apart, and reach 900 only after that.
  feedback.ShowFeedbackForBoostCollect("Coal Mine");
  feedback.ShowFeedbackMapMineCollect({{600, CashType::Regular}});
  const Label& counter = *Stage::Get().Find("RegularCash/Amount")->Get<Label>();

  for (int halfSeconds = 0; halfSeconds < 9; ++halfSeconds) {
    ASSERT_EQ(counter.Text(), "300");
    Wait(0.5);
  }
  Wait(3);
  EXPECT_EQ(counter.Text(), "900");
}

TEST_F(FeedbackTest, AFlightIsCancelledWhenItsCounterGoes) {
  int cancelled = 0;
  PlayParticleAttractorAnimationEvent flight{.Particles = 10, .Destination = Stage::Get().Find("ActiveCash/Icon")};
  flight.OnParticlesCancelled.Subscribe(owner_, [&] { ++cancelled; });
  // No particle may arrive at all: the icon is switched off after half a second, and the flight
  // must end by its one cancel.
  MergeAsUnit(flight.OnParticleArrival, flight.OnAllParticlesHit).Subscribe(owner_, [] { ADD_FAILURE(); });
  GlobalBus().Publish(flight);
  Wait(0.5);
  flight.Destination->SetActive(false);
  Wait(3);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(FeedbackTest, ConfirmingNeedsTheBalanceAtThatMoment) {
  // A balance equal to the price of 40 is enough.
  AskForAShaft(40);
  Play("tap Confirm\nwait 0.5\nno ConfirmPurchase");
  EXPECT_EQ(answers_, std::vector{Confirmed});

  // Short by then, the player is offered super cash; one who buys none has not confirmed.
  AskForAShaft(40);
  // Taken while the question is open: 39 no longer covers the price, though the 40 did when the
  // question was asked.
  Resolve<IPremiumCurrencyUpdater>().SubtractSuperCash(1);
  Play(R"(tap "Yes"
          wait 0.5
          see "You need"
          back
          wait 0.5)");
  EXPECT_EQ(answers_, std::vector{Dismissed});
}

TEST_F(FeedbackTest, EveryOtherEndOfAConfirmationDismissesIt) {
  auto ways = interruptions_;
  ways.emplace_back("close button", [this] { Play("tap btn_close"); });
  ways.emplace_back("beside it", [this] { Play("tap 20 880"); });
  for (const auto& [way, end] : ways) {
    // 100 covers the price, so a dismissal can't come from a lack of super cash.
    AskForAShaft(100);
    end();
    Play("wait 0.5\nno ConfirmPurchase");
    EXPECT_EQ(answers_, std::vector{Dismissed}) << way;
  }
}

}  // namespace
}  // namespace lw
