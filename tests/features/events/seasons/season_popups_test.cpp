/*
 * Tests what decides whether the season's popups show: the reminder near the end, the announcement
 * at the start, and the update info with the points gained from past events. The first two share a
 * fixture in which a fake model supplies the state, the time left and the latest season.
 * Interstitials() builds the tested model anew over the same season, so a second call finds what
 * the first one stored. The update info needs no fixture and works on plain savegame records.
 */
#include "features/events/seasons/season_popups.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/disposable.h"
#include "features/events/seasons/season_persistence.h"
#include "savegame/model/event_records.h"
#include "savegame/model/player_records.h"
#include "support/funnel_log.h"

namespace lw {
namespace {

constexpr std::int64_t DaySeconds = 86'400;

struct FakeSeasonModel final : IEventSeasonModel {
  ReadOnlyProperty<std::int64_t> StartTimeLeftSeconds() const override { return StartLeft; }
  ReadOnlyProperty<std::int64_t> EndTimeLeftSeconds() const override { return EndLeft; }
  ReadOnlyProperty<EventSeasonState> SeasonState() const override { return State; }
  ReadOnlyProperty<IEventSeasonPersistence*> LatestEventSeason() const override { return Latest; }

  ReactiveProperty<std::int64_t> StartLeft{0};
  // Ten days lie well outside the three days that ThreeDays sets, so by default the end is not
  // near.
  ReactiveProperty<std::int64_t> EndLeft{10 * DaySeconds};
  ReactiveProperty<EventSeasonState> State{EventSeasonState::SeasonActive};
  ReactiveProperty<IEventSeasonPersistence*> Latest{nullptr};
};

struct ThreeDays final : IEventSeasonInterstitialConfig {
  int DaysPreSeasonEndToShowInterstitial() const override { return 3; }
  int DaysPreSeasonEndToNotShowStartInterstitial() const override { return 3; }
  int TearToUnlockSeasonStartInterstitial() const override { return 5; }
};

struct FakeTutorial final : IEventSeasonTutorialModel {
  ReadOnlyProperty<bool> TutorialActive() const override { return ReadOnlyProperty<bool>::Constant(false); }
  bool EventSeasonInterstitialsUnlocked() const override { return Unlocked; }
  bool Unlocked = true;
};

class SeasonPopups : public testing::Test {
 protected:
  SeasonPopups() {
    record_->SeasonId = 1;
    model_.Latest.Set(&season_);
  }

  EventSeasonInterstitialModel& Interstitials() {
    return Make<EventSeasonInterstitialModel>(owner_, model_, config_, tutorial_, funnel_, owner_);
  }

  CompositeDisposable owner_;
  // Declared before season_, whose initializer takes it; members are built in the order of their
  // declaration. Both share this one record, so a test can read from it what the model marks
  // through the season.
  std::shared_ptr<EventSeasonSavegame> record_ = std::make_shared<EventSeasonSavegame>();
  EventSeasonPersistence season_{record_, owner_};
  FakeSeasonModel model_;
  ThreeDays config_;
  FakeTutorial tutorial_;
  FunnelLog funnel_;
};

TEST_F(SeasonPopups, TheReminderIsDueInTheLastDaysOnceTheSeasonHasExperience) {
  EventSeasonInterstitialModel& interstitials = Interstitials();
  model_.EndLeft.Set(3 * DaySeconds);
  EXPECT_FALSE(interstitials.IsCloseToSeasonEnd().Value());
  // 259,199 seconds, one second inside the last three days: now the missing experience alone holds
  // the reminder back.
  model_.EndLeft.Set(3 * DaySeconds - 1);
  EXPECT_FALSE(interstitials.IsCloseToSeasonEnd().Value()) << "no experience yet";

  season_.ExperiencePoints().Set(10);
  // The time left moves on by a second before each check, so the test does not promise that a
  // change of experience switches the reminder on by itself.
  model_.EndLeft.Set(3 * DaySeconds - 2);
  EXPECT_TRUE(interstitials.IsCloseToSeasonEnd().Value());

  interstitials.OnShowInterstitial();
  EXPECT_TRUE(record_->ShowedInterstitial);
  // 259,197 seconds are still within the last days; it is the mark set by the showing that turns
  // the reminder off.
  model_.EndLeft.Set(3 * DaySeconds - 3);
  EXPECT_FALSE(interstitials.IsCloseToSeasonEnd().Value());
  interstitials.OnCloseInterstitial();
  EXPECT_EQ(funnel_.Started, std::vector{InteractionAccessPoint::InterstitialSeasonEnd});
  EXPECT_EQ(funnel_.Ended, std::vector{InteractionExitPoint::SeasonEndInterstitialClose});

  // A later build finds it shown.
  EXPECT_FALSE(Interstitials().IsCloseToSeasonEnd().Value());
}

// Every row asks the same model twice, first under the row's own values and then after state and
// time have changed, and expects the same answer both times.
TEST_F(SeasonPopups, TheStartAnnouncementIsWeighedOnceAtTheBuild) {
  struct Case {
    EventSeasonState State;
    std::int64_t EndLeft;
    bool Unlocked, Shown, Allowed;
  };
  // The first row is the allowed one, with 259,201 seconds left. The second has exactly 259,200
  // and is refused, so more than three days must remain. The other three each break one further
  // condition: the state, the tutorial's unlock and the mark of an earlier showing.
  for (const Case& given : {Case{EventSeasonState::SeasonActive, 3 * DaySeconds + 1, true, false, true},
                            Case{EventSeasonState::SeasonActive, 3 * DaySeconds, true, false, false},
                            Case{EventSeasonState::Announcement, 10 * DaySeconds, true, false, false},
                            Case{EventSeasonState::SeasonActive, 10 * DaySeconds, false, false, false},
                            Case{EventSeasonState::SeasonActive, 10 * DaySeconds, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << EnumName(given.State) << " " << given.EndLeft << " " << given.Unlocked << " "
                                    << given.Shown);
    model_.State.Set(given.State);
    model_.EndLeft.Set(given.EndLeft);
    tutorial_.Unlocked = given.Unlocked;
    // The season outlives the rows, so the mark is written in each of them, false as well as true,
    // and must be in place before the build.
    season_.ShowedSeasonAnnouncementInterstitial().Set(given.Shown);
    EventSeasonInterstitialModel& interstitials = Interstitials();
    EXPECT_EQ(interstitials.CanShowSeasonStartInterstitial().Value(), given.Allowed);
    // State and time now turn favourable. A model that followed them would change its answer in
    // the second and third rows, which were refused for just these two.
    model_.State.Set(EventSeasonState::SeasonActive);
    model_.EndLeft.Set(10 * DaySeconds);
    EXPECT_EQ(interstitials.CanShowSeasonStartInterstitial().Value(), given.Allowed);
  }
}

TEST(UpdateInfo, CountsTheTwoThemesPastEventsOnceTheFirstSeasonIsStored) {
  UpdateInfoSavegame flag{.ShouldShowUpdateInfo = true};
  RecordList<EventSavegame> events;
  for (const auto& [theme, tier] : {std::pair{EventMineResource::Magic, 4},
                                    {EventMineResource::SolarSystem, 11},
                                    {EventMineResource::Candy, 11},
                                    {EventMineResource::Magic, 12}}) {
    auto event = AddRecord(events);
    event->EventMineResource = theme;
    event->HighestUnlockedRewardTier = tier;
  }
  RecordList<EventSeasonSavegame> seasons;
  UpdateInfoModel model(flag, events, seasons);
  // The four events are there already, but without a stored season they count for nothing. The
  // same model gives the full sum once season 1 is added, so it looks at the lists again on each
  // call.
  EXPECT_EQ(model.CalculateGainedSeasonPoints(), 0);
  AddRecord(seasons)->SeasonId = 1;
  // Asked before the points are taken, because taking them clears the flag; the calculation above
  // has left it set.
  EXPECT_TRUE(model.ShouldShowUpdateInfo());
  EXPECT_EQ(model.TakeGainedSeasonPoints(), 80 + 310);
  EXPECT_FALSE(flag.ShouldShowUpdateInfo);
}

}  // namespace
}  // namespace lw
