/*
 * Checks three parts of the badge code: the step from a reached tier to a badge, the order of
 * badge models in a list, and the tallies of earned and collected badges. A fake reward table
 * supplies the tier thresholds and a minimal model supplies nothing but a theme number. The tally
 * test changes events through a fake event service and reads the counts straight after each
 * change.
 */
#include "features/events/badges/event_badges.h"

#include <gtest/gtest.h>

#include "features/events/island/fake_events.h"

namespace lw {
namespace {

// Tiers None -1, Participation 0, Bronze 3, Silver 6, Gold 9, Elite 12, for every theme.
class FakeRewardData final : public IEventRewardData {
 public:
  void UpdateBalancing(int) override {}
  int CurrentRotation() const override { return 1; }
  const std::vector<int>& RewardTiers() const override { return tiers_; }
  EventRewardTierData GetRewardData(int, EventMineResource) const override { return {}; }
  const EventBadgeTiers& GetEventRewardBadgeTiers(EventMineResource) const override { return badges; }
  Observable<Unit> Changed() const override { return Observable<Unit>::Never(); }

  // Public so that a test can move a single threshold. The position matters there: index 5 is
  // Elite.
  EventBadgeTiers badges{{EventBadgeType::None, -1},  {EventBadgeType::Participation, 0}, {EventBadgeType::Bronze, 3},
                         {EventBadgeType::Silver, 6}, {EventBadgeType::Gold, 9},          {EventBadgeType::Elite, 12}};

 private:
  // Stays empty; it exists because RewardTiers returns a reference and needs an object that lives
  // as long as the fake.
  std::vector<int> tiers_;
};

TEST(EventBadgesTest, AnEventEarnsTheBadgeOfItsHighestTier) {
  FakeRewardData data;
  // Tier 7 lies between Silver at 6 and Gold at 9, so Silver holds; 40 is past the last threshold
  // and stays Elite.
  for (const auto& [tier, badge] : std::vector<std::pair<int, EventBadgeType>>{{-1, EventBadgeType::None},
                                                                               {0, EventBadgeType::Participation},
                                                                               {7, EventBadgeType::Silver},
                                                                               {12, EventBadgeType::Elite},
                                                                               {40, EventBadgeType::Elite}}) {
    SCOPED_TRACE(tier);
    EXPECT_EQ(EarnedBadge(data.badges, tier), badge);
  }
  // Gold and Elite on one tier: the earlier one.
  data.badges[5].second = 9;
  EXPECT_EQ(EarnedBadge(data.badges, 9), EventBadgeType::Gold);
}

class FixedBadge final : public IEventBadgeModel {
 public:
  // The lw:: is needed: inside this class the plain name means the method EventMineResource, not
  // the enum.
  explicit FixedBadge(int theme) : theme_(static_cast<lw::EventMineResource>(theme)) {}
  lw::EventMineResource EventMineResource() const override { return theme_; }
  bool ShouldShowBadge() const override { return true; }
  std::optional<TimeSpan> TimeToComplete() const override { return std::nullopt; }
  lw::EventBadgeType EventBadgeType() const override { return lw::EventBadgeType::None; }
  void UpdateBadge() override {}

 private:
  lw::EventMineResource theme_;
};

TEST(EventBadgesTest, RankedThemesComeFirstLaterRankedFirstThenTheRestByNumber) {
  // Owns the models while the sorted list holds bare pointers. The pointers stay good when this
  // vector grows, because only the unique_ptrs move.
  std::vector<std::unique_ptr<FixedBadge>> owned;
  std::vector<IEventBadgeModel*> badges;
  for (const int theme : {2, 9, 3, 7, 5, 4, 8})
    badges.push_back(owned.emplace_back(std::make_unique<FixedBadge>(theme)).get());
  // The ranked themes 4, 2, 7 come out reversed as 7, 2, 4; the unranked ones follow from the
  // highest number down: 9, 8, 5, 3.
  SortByBadgeOrder(badges, {4, 2, 7});
  std::vector<int> themes;
  for (const IEventBadgeModel* badge : badges) themes.push_back(ToInt(badge->EventMineResource()));
  EXPECT_EQ(themes, (std::vector{7, 2, 4, 9, 8, 5, 3}));
}

TEST(EventBadgesTest, TalliesFollowEarnedAndCollectedBadges) {
  FakeEventMineService events;
  FakeRewardData data;
  CompositeDisposable life;
  FakeEvent& played = events.Add(2, DateTime::FromCivil(2026, 1, 5), DateTime::FromCivil(2026, 1, 9));
  // Set before the service exists, so Initialize has to count it from the stored record: tier 7 is
  // Silver.
  played.Record.HighestUnlockedRewardTier = 7;
  played.Record.RewardsCollected = true;
  EventBadgeAmountService tallies(events, data, life);
  tallies.Initialize();
  EXPECT_EQ(tallies.BadgesEarned(EventBadgeType::Silver).Value(), 1);
  EXPECT_EQ(tallies.BadgesCollected(EventBadgeType::Silver).Value(), 1);

  // Added after Initialize and counted at once, under None until it reaches a tier.
  FakeEvent& next = events.Add(3, DateTime::FromCivil(2026, 1, 12), DateTime::FromCivil(2026, 1, 16));
  EXPECT_EQ(tallies.BadgesEarned(EventBadgeType::None).Value(), 1);
  // The event moves from None to Gold, so None must drop back to 0 and not keep counting it.
  next.UpdateUnlockedRewards(10, 9, EventBadgeType::Gold);
  EXPECT_EQ(tallies.BadgesEarned(EventBadgeType::None).Value(), 0);
  EXPECT_EQ(tallies.BadgesEarned(EventBadgeType::Gold).Value(), 1);
  EXPECT_EQ(tallies.BadgesCollected(EventBadgeType::Gold).Value(), 0);
  next.CollectRewards(true);
  EXPECT_EQ(tallies.BadgesCollected(EventBadgeType::Gold).Value(), 1);
  // Marked not collected again: it leaves the collected tally.
  played.CollectRewards(false);
  EXPECT_EQ(tallies.BadgesCollected(EventBadgeType::Silver).Value(), 0);
  EXPECT_EQ(tallies.BadgesEarned(EventBadgeType::Silver).Value(), 1);
  life.Dispose();
}

}  // namespace
}  // namespace lw
