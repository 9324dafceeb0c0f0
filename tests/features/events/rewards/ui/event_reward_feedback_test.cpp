/*
 * Checks which popups follow a claim and what they say. The game supplies the real consumables and
 * feedback factories, and a fake island hands the controller a container whose badge the test
 * picks. Popups() runs a list of rewards through a new controller and boils a popup down to one
 * text, so that order and sums can be checked by position.
 */
#include "features/events/rewards/ui/event_reward_feedback.h"

#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "support/event_fakes.h"
#include "support/game_test.h"
#include "ui/feedback/feedback_factory.h"

namespace lw {
namespace {

// A container whose only reached badge the test sets.
class BadgeOnly final : public IEventRewardModelContainer {
 public:
  int EventId() const override { return 2; }
  // Gives the badge popup its first word, as in "Candy Gold Badge".
  EventMineResource Theme() const override { return EventMineResource::Candy; }
  const std::vector<IEventRewardModel*>& EventRewardModels() const override { return none_; }
  ReadOnlyProperty<bool> Collected() const override { return ReadOnlyProperty<bool>::Constant(true); }
  int TotalRewards() const override { return 0; }
  int UnlockedRewards() const override { return 0; }
  int HighestUnlockedRewardTier() const override { return -1; }
  bool AllRewardsUnlocked() const override { return false; }
  EventBadgeType CurrentBadge() const override { return Badge; }
  std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool) override { return {}; }

  EventBadgeType Badge = EventBadgeType::Gold;

 private:
  // A member because EventRewardModels() returns a reference.
  std::vector<IEventRewardModel*> none_;
};

class EventRewardFeedback : public GameTest {
 protected:
  EventRewardFeedback() {
    Play("ready");
    // The controller is given the island, not the container, and gets at the badge through it.
    island_.Rewards.Set(&tiers_);
  }

  // Points to the game's own consumable, so the game has to be ready.
  EventReward Reward(int item, int amount) {
    return {.Consumable = &Resolve<IConsumableItemModelPool>().GetConsumableItem(item)->Consumable(), .Amount = amount};
  }
  std::vector<std::string> Popups(const std::vector<EventReward>& collected) {
    EventRewardCollectFeedbackController feedback(GlobalBus(), disposer_, Resolve<GenericFeedbackFactory>(), island_,
                                                  Resolve<Factory<IFeedbackStrategy(ConsumableFeedback)>>(),
                                                  Resolve<Factory<IFeedbackStrategy(EventBadgeFeedback)>>());
    std::vector<std::string> texts;
    for (IFeedbackStrategy* popup : feedback.Strategies(collected)) {
      const FeedbackVto vto = popup->GetFeedbackVto();
      // Takes the footer, or the header of a popup that has no footer.
      texts.push_back(vto.Footer.empty() ? vto.Header : vto.Footer);
    }
    return texts;
  }
  void TearDown() override {
    disposer_.Dispose();
    GameTest::TearDown();
  }

  FakeIsland island_;
  BadgeOnly tiers_;
  CompositeDisposable disposer_;
};

TEST_F(EventRewardFeedback, OnePopupForAllSuperCashPerSkillKindAndPerBoostThenTheBadge) {
  // Super cash 50 twice and 100 once; two boosts, one of them three times; skill points of one kind, 10 and 2 x 50;
  // instant cash, which shows none.
  const std::vector<std::string> popups = Popups(
      {Reward(1, 3), Reward(3100, 2), Reward(105, 1), Reward(3101, 1), Reward(3001, 1), Reward(5, 1), Reward(3102, 2)});
  ASSERT_EQ(popups.size(), 5u);
  // Sums come first, whatever the order given: super cash 2 x 50 + 100 = 200, then skill points 10
  // + 2 x 50 = 110, then the two boosts, then the badge.
  EXPECT_NE(popups[0].find("200"), std::string::npos) << popups[0];
  EXPECT_NE(popups[1].find("110"), std::string::npos) << popups[1];
  EXPECT_EQ(popups[4], "Candy Gold Badge");

  // With no badge and nothing collected no popup is left, so the badge popup depends on the
  // container's badge.
  tiers_.Badge = EventBadgeType::None;
  EXPECT_TRUE(Popups({}).empty());
}

}  // namespace
}  // namespace lw
