/*
 * Tests the pool that stands over the saved season records: which records it keeps when it is
 * built, which season it names as the latest, and how a received season is stored. A test fills
 * the record list, builds the pool on it, and then checks both the pool's answers and the list
 * itself, since the pool changes that list in place. The times in the records are counted from the
 * virtual clock, which the fixture's constructor sets before a test makes its first record.
 */
#include "features/events/seasons/season_persistence.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/core/errors.h"
#include "support/log_lines.h"

namespace lw {
namespace {

const DateTime PoolNow = DateTime::FromCivil(2026, 1, 5, 10);

// The table knows the seasons 1 to 10.
struct KnownSeasons final : IEventSeasonRewardsImporter {
  std::vector<int> SupportedSeasonIds() const override { return {}; }
  const std::vector<EventSeasonReward>& GetRewardsForSeason(int, bool) const override { return none; }
  int GetMaxLevel(int) const override { return 30; }
  bool HasSeason(int seasonId) const override { return seasonId >= 1 && seasonId <= 10; }
  bool IsPremiumReward(int, int) const override { return false; }
  std::vector<EventSeasonReward> none;
};

// The defaults give a running season, announced an hour ago and collected in 100 hours. Negative
// hours lie in the past: Stored(1, -100, -1) was collected an hour ago and is over.
std::shared_ptr<EventSeasonSavegame> Stored(int id, double announcedInHours = -1, double collectedInHours = 100) {
  auto record = std::make_shared<EventSeasonSavegame>();
  record->SeasonId = id;
  record->AnnouncementTimestamp.Time = Clock::LocalNow() + TimeSpan::FromHours(announcedInHours);
  record->AutoCollectTimestamp.Time = Clock::LocalNow() + TimeSpan::FromHours(collectedInHours);
  return record;
}

class SeasonPool : public testing::Test {
 protected:
  SeasonPool() { Clock::UseVirtual(PoolNow); }

  // Fill records_ before the call. Each call builds another pool over the same records and the
  // same log, so a second one stands for a later start of the game.
  EventSeasonPersistencePool& Pool() {
    return Make<EventSeasonPersistencePool>(owner_, records_, factory_, known_, log_);
  }
  std::vector<int> StoredIds() const {
    std::vector<int> ids;
    for (const auto& record : records_) ids.push_back(record->SeasonId);
    return ids;
  }

  CompositeDisposable owner_;
  RecordList<EventSeasonSavegame> records_;
  EventSeasonFactory factory_{records_, owner_};
  KnownSeasons known_;
  LogLines log_;
};

TEST_F(SeasonPool, KeepsTheFirstRecordOfAnIdAndLeavesOutSeasonsTheTableLacksWithOneLine) {
  records_ = {Stored(4), Stored(5), Stored(4), Stored(999), Stored(6), Stored(999)};
  // Marks the first of the two records of season 4; reading 40 back below proves that this one
  // survived and not its duplicate.
  records_[0]->ExperiencePoints = 40;
  EventSeasonPersistencePool& pool = Pool();
  // The second 4 and the second 999 are gone, but one 999 stays: a season that the table lacks
  // remains in the savegame and is merely not offered by the pool.
  EXPECT_EQ(StoredIds(), (std::vector{4, 5, 999, 6}));
  EXPECT_EQ(pool.GetEventSeason(4).ExperiencePoints().Value(), 40);
  EXPECT_TRUE(pool.ContainsEventSeason(6));
  EXPECT_FALSE(pool.ContainsEventSeason(999));
  EXPECT_THROW(pool.GetEventSeason(999), ArgumentOutOfRangeError);
  // Every build makes the pool anew; the line stands once.
  Pool();
  // One line in all, for two records of 999 and two builds.
  ASSERT_EQ(log_.Lines.size(), 1u);
  EXPECT_NE(log_.Lines[0].find("999"), std::string::npos);
}

TEST_F(SeasonPool, TheLatestIsTheFirstRunningSeasonElseTheNextToBeAnnounced) {
  // Season 1 is over, 2 is announced in 5 hours, 3 and 4 both in 2. None is running, so the
  // nearest announcement wins, and of the equal 3 and 4 the first in the list.
  records_ = {Stored(1, -100, -1), Stored(2, 5, 100), Stored(3, 2, 100), Stored(4, 2, 100)};
  EventSeasonPersistencePool& pool = Pool();
  EXPECT_EQ(pool.GetLatestSeason()->SeasonId(), 3);
  pool.InsertSeason(
      {.Id = 5, .AnnouncementTime = Clock::LocalNow() - TimeSpan::FromHours(1), .AutoCollectTime = Clock::LocalNow()});
  // Season 6 is running too, but stands behind 5 in the list.
  pool.InsertSeason({.Id = 6,
                     .AnnouncementTime = Clock::LocalNow() - TimeSpan::FromHours(2),
                     .AutoCollectTime = Clock::LocalNow() + TimeSpan::FromHours(9)});
  // At its collection instant a season is still the latest.
  EXPECT_EQ(pool.GetLatestSeason()->SeasonId(), 5);
  EXPECT_EQ(StoredIds(), (std::vector{1, 2, 3, 4, 5, 6}));
}

TEST_F(SeasonPool, ASeasonReceivedAgainTakesItsNewTimesAndTellsEvenUnchangedOnes) {
  EventSeasonPersistencePool& pool = Pool();
  const EventSeasonData season{.Id = 7, .EndTime = PoolNow + TimeSpan::FromDays(1)};
  pool.InsertSeason(season);
  int told = 0;
  pool.GetEventSeason(7).EndTime().Subscribe(owner_, [&told] { ++told; });
  pool.InsertSeason(season);
  pool.InsertSeason({.Id = 7, .EndTime = PoolNow + TimeSpan::FromDays(2)});
  // One call on subscribing, one for the unchanged times and one for the new end.
  EXPECT_EQ(told, 3);
  // A known id updates its record instead of adding a second, which the next build would drop as a
  // duplicate.
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0]->EndTimestamp.Time, PoolNow + TimeSpan::FromDays(2));
}

TEST_F(SeasonPool, ARewardIsRecordedOnce) {
  EventSeasonPersistencePool& pool = Pool();
  pool.InsertSeason({.Id = 7});
  IEventSeasonPersistence& season = pool.GetEventSeason(7);
  season.CollectReward(12);
  // The refused call must also leave the record alone: {12}, not {12, 12}.
  EXPECT_THROW(season.CollectReward(12), ArgumentError);
  EXPECT_EQ(records_[0]->CollectedRewards, std::vector{12});
}

}  // namespace
}  // namespace lw
