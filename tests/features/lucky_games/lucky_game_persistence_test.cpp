/*
 * Runs the wheel and draw persistence on in-memory record lists under a virtual clock, without
 * starting a game. The tests store a window with UpdatePersistence or fill the list themselves,
 * act through the object looked up by id, and compare what it reports with the record behind it.
 * Expected times are exact offsets from one fixed moment.
 */
#include "features/lucky_games/lucky_game_persistence.h"

#include <gtest/gtest.h>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/runtime/app_events.h"
#include "framework/events/dispatcher.h"
#include "support/test_support.h"

namespace lw {
namespace {

const DateTime Now = DateTime::FromCivil(2026, 3, 2, 9);

class LuckyWheelRecords : public testing::Test {
 protected:
  LuckyWheelRecords() { Clock::UseVirtual(Now); }

  // Builds another persistence over the same list at each call, so a test calls it once, after
  // pushing the records it wants loaded.
  LuckyWheelsPersistence& Wheels() { return Make<LuckyWheelsPersistence>(owner_, records_, dispatcher_, owner_); }
  static DateTime In(double hours) { return Now + TimeSpan::FromHours(hours); }

  CompositeDisposable owner_;
  ReactiveDispatcher dispatcher_;
  RecordList<LuckyWheelSavegame> records_;
};

TEST_F(LuckyWheelRecords, ANewIdIsStoredAndAKnownOneOnlyMovesItsWindow) {
  LuckyWheelsPersistence& wheels = Wheels();
  wheels.UpdatePersistence(1, In(-1), In(48));
  ASSERT_EQ(records_.size(), 1u);
  ILuckyWheelPersistence& wheel = *wheels.LuckyWheels().At(1);
  EXPECT_EQ(wheel.SecondsRemainingToStart().Value(), 0);
  EXPECT_EQ(wheel.SecondsRemainingToEnd().Value(), 48 * 3600);
  EXPECT_TRUE(wheel.IsOpen());

  wheel.SpinCount().Set(wheel.SpinCount().Value() + 10);
  EXPECT_EQ(records_[0]->SpinCount, 10);  // in the record at once
  wheel.SetSpinBonusCollected(5);
  wheel.MarkInterstitialShown();
  // The new window starts 24 hours ahead, so the open wheel closes again with 86,400 seconds to
  // go. The reference taken earlier is read afterwards, so the update has to change that object,
  // not replace it.
  wheels.UpdatePersistence(1, In(24), In(72));
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0]->SpinCount, 10);
  EXPECT_EQ(records_[0]->CollectedMilestones, std::vector{5});
  EXPECT_EQ(records_[0]->InterstitialShownTimeStamp.Time, Now);
  EXPECT_EQ(wheel.SecondsRemainingToStart().Value(), 24 * 3600);
  EXPECT_FALSE(wheel.IsOpen());
}

TEST_F(LuckyWheelRecords, StoredRecordsComeBackTheLaterOfOneIdCountsAndEndedOnesAreDropped) {
  records_.push_back(std::make_shared<LuckyWheelSavegame>(LuckyWheelSavegame{.Id = 3, .SpinCount = 1}));
  records_.push_back(std::make_shared<LuckyWheelSavegame>(LuckyWheelSavegame{.Id = 3, .SpinCount = 7}));
  // Only this record ends in the future, one hour or 3600 seconds ahead, so it is the one left.
  records_[1]->EndTimestamp.Time = In(1);
  LuckyWheelsPersistence& wheels = Wheels();
  EXPECT_EQ(wheels.LuckyWheels().Count(), 1);
  EXPECT_EQ(wheels.LuckyWheels().At(3)->SpinCount().Value(), 7);
  EXPECT_EQ(records_.size(), 1u);  // the first one's window ended long ago
  EXPECT_EQ(wheels.LuckyWheels().At(3)->SecondsRemainingToEnd().Value(), 3600);
}

TEST_F(LuckyWheelRecords, TheDiscountStampStopsAtTheEndAndNeverMovesBack) {
  LuckyWheelsPersistence& wheels = Wheels();
  wheels.UpdatePersistence(1, In(-10), In(-2));
  ILuckyWheelPersistence& wheel = *wheels.LuckyWheels().At(1);
  EXPECT_EQ(wheel.SecondsRemainingToEnd().Value(), 0);
  // The stamp is the earlier of clock and window end: here the end, two hours back.
  wheel.MarkDiscountUsed();
  EXPECT_EQ(wheel.DiscountUsedTime(), In(-2));

  // Puts a stamp later than the end into the record; marking again would give In(-2), so the later
  // In(-1) has to stay.
  records_[0]->DiscountUsedTimeStamp.Time = In(-1);
  wheel.MarkDiscountUsed();
  EXPECT_EQ(wheel.DiscountUsedTime(), In(-1));
}

TEST_F(LuckyWheelRecords, TheCountdownsFollowTheClockAfterAPause) {
  LuckyWheelsPersistence& wheels = Wheels();
  wheels.UpdatePersistence(1, In(-1), In(1));
  RunSeconds(3);
  EXPECT_EQ(wheels.LuckyWheels().At(1)->SecondsRemainingToEnd().Value(), 3597);
  // The clock jumps with no seconds run in between, so the countdown has to catch up on the pause
  // and resume. The end is then an hour past, and the value stops at 0 instead of going negative.
  Clock::UseVirtual(In(2));
  AppEvents::Get().RaisePause(true);
  AppEvents::Get().RaisePause(false);
  EXPECT_EQ(wheels.LuckyWheels().At(1)->SecondsRemainingToEnd().Value(), 0);
}

TEST(LuckyDrawRecords, AKnownIdKeepsItsPrizesTutorialAndStamps) {
  Clock::UseVirtual(Now);
  CompositeDisposable owner;
  ReactiveDispatcher dispatcher;
  RecordList<LuckyDrawSavegame> records;
  auto& draws = Make<LuckyDrawsPersistence>(owner, records, dispatcher, owner);
  draws.UpdatePersistence(2, Now, Now + TimeSpan::FromDays(3));
  ILuckyDrawPersistence& draw = *draws.LuckyDraws().At(2);
  draw.SetRewardCollected(4);
  draw.MarkTutorialCompleted();
  draw.MarkNotificationShown();
  draws.UpdatePersistence(2, Now + TimeSpan::FromDays(5), Now + TimeSpan::FromDays(9));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->CollectedRewards, std::vector{4});
  EXPECT_TRUE(records[0]->TutorialCompleted);
  EXPECT_TRUE(draw.TutorialCompleted().Value());
  EXPECT_EQ(records[0]->NotificationShownTimeStamp.Time, Now);
  EXPECT_EQ(records[0]->StartTimestamp.Time, Now + TimeSpan::FromDays(5));
}

}  // namespace
}  // namespace lw
