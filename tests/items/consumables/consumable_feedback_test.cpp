/*
 * Follows a consumable's feedback from the reward to the screen: the popup's place in the queue,
 * its picture and footer, and the particle flight that brings super cash to its counter. The
 * fixture collects the flights published on the global bus, and the tests compare them with the
 * label on the stage and the balance in the provider. The first test plays the real popups by
 * taps; the second builds strategies directly, one for each row of a table.
 */
#include <gtest/gtest.h>

#include "currency/super_cash.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "items/consumables/item_pool.h"
#include "player_services/ab_tests.h"
#include "support/game_test.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/feedback/particle_events.h"

namespace lw {
namespace {

// Two mines and 20 super cash.
class ConsumableFeedbackTest : public GameTest {
 protected:
  ConsumableFeedbackTest() {
    UseSavegame("items_two_mines.json");
    Play("ready\nwait 1");
    GlobalBus().OnEvent<PlayBufferedParticleAttractorAnimation>().Subscribe(
        owner_, [this](const PlayBufferedParticleAttractorAnimation& flight) { flights_.push_back(flight); });
  }
  // The subscription writes to flights_, which is destroyed before owner_ because it is declared
  // after it. Disposing here ends the subscription while both still exist.
  ~ConsumableFeedbackTest() override { owner_.Dispose(); }

  IConsumable& Item(int id) { return Resolve<IConsumableItemModelPool>().GetConsumableItem(id)->Consumable(); }
  std::string Text(const char* path) { return Stage::Get().Find(path)->Get<Label>()->Text(); }

  CompositeDisposable owner_;
  std::vector<PlayBufferedParticleAttractorAnimation> flights_;
};

TEST_F(ConsumableFeedbackTest, SuperCashWaitsForItsPopupFliesToItsCounterAndTheActionRunsOnceAtTheTap) {
  int closed = 0;
  IConsumable& superCash = Item(3001);  // 100 super cash
  // The balance is paid here, while the label keeps the old 20 until the flight. The mine's popup
  // is queued first, so the reward has to wait behind it.
  superCash.Receive(ConsumableContext::IapOffer);
  auto& feedback = Resolve<IGenericFeedbackFactory>();
  feedback.ShowFeedbackForMineUnlocked(2);
  feedback.ShowFeedbackForConsumable(
      superCash, "Reward", 100, [&closed] { ++closed; }, false);
  Wait(1);
  EXPECT_EQ(Text("SuperCash/Group/Amount"), "20") << "paid, but its popup waits in line";
  EXPECT_TRUE(flights_.empty());

  // This tap closes the mine's popup and lets the reward's open, which starts the flight. Amount
  // is the sum paid, 100, and does not follow the number of particles, 20. The callback still
  // waits for the reward's own tap.
  Play("tap Feedback/Next\nwait 1\nsee \"Reward\"\nsee \"100 Super Cash\"");
  ASSERT_EQ(flights_.size(), 1u);
  EXPECT_DOUBLE_EQ(flights_[0].Amount, 100);
  EXPECT_EQ(flights_[0].Flight.Particles, 20);
  EXPECT_EQ(flights_[0].Flight.ParticleType, ParticleType::SuperCash);
  EXPECT_EQ(closed, 0);

  // The wait gives the counter time to reach 20 + 100 = 120. The provider must hold the same 120:
  // feedback that paid again would leave 220 there.
  Play("tap Feedback/Next\nwait 3\nno Feedback/Next");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Text("SuperCash/Group/Amount"), "120");
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 120);
}

// Other kinds fly nothing. A daily reward shows the calendar's picture of the item, which the super cash reduction
// test changes for instant cash; elsewhere the item keeps its own. Each page says how many items it brings.
TEST_F(ConsumableFeedbackTest, TheDailyRewardFlagPicksTheCalendarsPicture) {
  struct Case {
    int Id;
    bool IsDailyReward;
    bool Reduction;
    int Count;
    std::string Sprite;
    std::string Footer;
  };
  // Item 101 gets the calendar's crate only with both flags on; the last two rows switch off one
  // flag each. Item 20 keeps its picture even with both. The footer names the count from two items
  // up.
  const std::vector<Case> cases{
      {20, false, false, 2, "icons/boost_item_teal", "2 times: For 1h, all your mines earn 5x as much."},
      {20, true, true, 1, "icons/boost_item_teal", "For 1h, all your mines earn 5x as much."},
      {101, true, true, 3, "items/daily_cash_crate", "3 times: 4h Instant Cash"},
      {101, false, true, 1, Resolve<IConsumableSpriteService>().GetConsumableSprite(101), "4h Instant Cash"},
      {101, true, false, 1, Resolve<IConsumableSpriteService>().GetConsumableSprite(101), "4h Instant Cash"},
  };
  auto& strategies = Resolve<Factory<IFeedbackStrategy(ConsumableFeedback)>>();
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.Id << (test.IsDailyReward ? " daily" : "")
                                    << (test.Reduction ? " reduced" : ""));
    // The feature is set either way in each round, since the choice of the row before would
    // otherwise carry over.
    if (test.Reduction) {
      Resolve<ICheatAbTestFeatureService>().ActivateFeature(AbTestFeatureType::SuperCashReduction, "");
    } else {
      Resolve<ICheatAbTestFeatureService>().DeactivateFeature(AbTestFeatureType::SuperCashReduction);
    }
    IFeedbackStrategy& strategy = strategies.Create(ConsumableFeedback{.Consumable = Item(test.Id),
                                                                       .Header = "You bought:",
                                                                       .Amount = test.Count,
                                                                       .IsDailyReward = test.IsDailyReward});
    const FeedbackVto shown = strategy.GetFeedbackVto();
    EXPECT_EQ(shown.Header, "You bought:");
    EXPECT_EQ(shown.ItemSprite.Name(), test.Sprite);
    EXPECT_EQ(shown.Footer, test.Footer);
    // Showing and closing gives a strategy its chance to publish a flight; without these calls the
    // final check on flights_ would prove nothing.
    strategy.ShowFeedback(*Stage::Get().Find("SuperCash/Group/Amount"));
    strategy.CloseFeedback();
  }
  EXPECT_TRUE(flights_.empty());
}

}  // namespace
}  // namespace lw
