/*
 * Keeps the savegame's seasons as live objects whose property writes land in the stored records.
 * At construction the pool wraps the stored records, after it has sorted out duplicates and
 * unknown rewards. Later it takes seasons from the backend: a known id gets new dates, a new id
 * gets a new record through the factory. Which season counts as the latest depends on the local
 * clock at the time of the call.
 */
#include "features/events/seasons/season_persistence.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "engine/json/mapping.h"
#include "savegame/model/stored_value_repair.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// A property that starts with the record's value and writes every value back.
template <class T>
ReactiveProperty<T> Stored(IDisposer& disposer, T& field) {
  ReactiveProperty<T> property(field);
  // The subscriber holds a reference to the field, so the record must outlive the subscription.
  property.Subscribe(disposer, [&field](const T& value) { field = value; });
  disposer.OnDisposal([property] { property.Dispose(); });
  return property;
}

ReactiveProperty<DateTime> StoredTime(IDisposer& disposer, SerializableTimestamp& timestamp) {
  return Stored(disposer, timestamp.Time);
}

}  // namespace

// The other initialisers read through record_, so it must stay declared ahead of them in the
// class.
EventSeasonPersistence::EventSeasonPersistence(std::shared_ptr<EventSeasonSavegame> record, IDisposer& disposer)
    : record_(std::move(record)),
      experiencePoints_(Stored(disposer, record_->ExperiencePoints)),
      seenExperiencePoints_(Stored(disposer, record_->SeenExperiencePoints)),
      collectedRewards_(record_->CollectedRewards),
      showedInterstitial_(Stored(disposer, record_->ShowedInterstitial)),
      showedAnnouncement_(Stored(disposer, record_->ShowedSeasonAnnouncementInterstitial)),
      isPremiumOfferBought_(Stored(disposer, record_->IsPremiumOfferBought)),
      announcementTime_(StoredTime(disposer, record_->AnnouncementTimestamp)),
      startTime_(StoredTime(disposer, record_->StartTimestamp)),
      endTime_(StoredTime(disposer, record_->EndTimestamp)),
      autoCollectTime_(StoredTime(disposer, record_->AutoCollectTimestamp)) {
  // The whole list is copied back whenever the count changes. CollectReward only adds, so each
  // reward it takes reaches the record this way.
  collectedRewards_.ObserveCountChanged().Subscribe(disposer,
                                                    [this] { record_->CollectedRewards = collectedRewards_.Items(); });
}

void EventSeasonPersistence::UpdateDates(DateTime announcement, DateTime start, DateTime end, DateTime autoCollect) {
  // The times change one after another, so a subscriber to the first still reads the old values of
  // the other three. Each one notifies even when its value stays the same.
  announcementTime_.SetValueAndForceNotify(announcement);
  startTime_.SetValueAndForceNotify(start);
  endTime_.SetValueAndForceNotify(end);
  autoCollectTime_.SetValueAndForceNotify(autoCollect);
}

// Throws on a second collection of the same reward, which keeps the list free of duplicates;
// callers have to look at CollectedRewards first.
void EventSeasonPersistence::CollectReward(int rewardId) {
  if (collectedRewards_.Contains(rewardId))
    throw ArgumentError("Reward has already been collected. (Parameter 'collectedReward')");
  collectedRewards_.Add(rewardId);
}

std::string EventSeasonPersistence::ToString() const {
  return ToJsonText(*record_);
}

std::unique_ptr<IEventSeasonPersistence> EventSeasonFactory::Create(const EventSeasonData& season) {
  auto record = AddRecord(records_);
  // The fields must be filled before the record is wrapped, because the persistence reads them
  // only once, when it makes its properties.
  record->SeasonId = season.Id;
  record->AnnouncementTimestamp.Time = season.AnnouncementTime;
  record->StartTimestamp.Time = season.StartTime;
  record->EndTimestamp.Time = season.EndTime;
  record->AutoCollectTimestamp.Time = season.AutoCollectTime;
  return Create(std::move(record));
}

std::unique_ptr<IEventSeasonPersistence> EventSeasonFactory::Create(std::shared_ptr<EventSeasonSavegame> record) {
  return std::make_unique<EventSeasonPersistence>(std::move(record), disposer_);
}

namespace {

// The unknown stored seasons already logged in this run.
struct LoggedUnknownSeasons {
  std::unordered_set<int> Ids;
};

// A reward id that the season's tracks lack would count as collected for no reward, and could never be paid.
void DropUnknownRewards(EventSeasonSavegame& record, const IEventSeasonRewardsImporter& rewards, ILogger& logger) {
  // A reward is known when either track, premium or not, lists it. The pool calls this only for
  // seasons that the reward table has.
  const auto isReward = [&](int rewardId) {
    return std::ranges::any_of(std::array{false, true}, [&](bool premium) {
      return std::ranges::any_of(rewards.GetRewardsForSeason(record.SeasonId, premium),
                                 [rewardId](const EventSeasonReward& reward) { return reward.RewardId == rewardId; });
    });
  };
  StoredValueRepair(logger).KeepKnown(record.CollectedRewards, isReward,
                                      Format("collected rewards of the event season {0}", record.SeasonId));
}

}  // namespace

EventSeasonPersistencePool::EventSeasonPersistencePool(RecordList<EventSeasonSavegame>& records,
                                                       IEventSeasonFactory& factory,
                                                       const IEventSeasonRewardsImporter& rewards, ILogger& logger)
    : factory_(factory) {
  // Unknown ids met in this pass. With records 1, 9, 1, 9 and 9 unknown, the second 1 and the
  // second 9 are erased, the first of each stays, and only season 1 enters the pool.
  std::unordered_set<int> unknown;
  LinesOfMany lines(logger, "stored event seasons that the reward table does not know were left out");
  std::erase_if(records, [&](const std::shared_ptr<EventSeasonSavegame>& record) {
    const int id = record->SeasonId;
    if (seasons_.Contains(id) || unknown.contains(id)) return true;
    if (!rewards.HasSeason(id)) {
      unknown.insert(id);
      // The id is noted whatever lines.First() answers, so a pool built again in the same run does
      // not log it.
      if (ProcessWide<LoggedUnknownSeasons>().Ids.insert(id).second && lines.First()) {
        logger.Warning("Left out the stored event season {0}, which the reward table does not know", id);
      }
      return false;
    }
    // Comes before Create, because the persistence takes its own copy of the collected rewards
    // when it is built.
    DropUnknownRewards(*record, rewards, logger);
    seasons_.Set(id, factory_.Create(record));
    return false;
  });
}

// A season already in the pool keeps its object and its progress, and only the dates change.
// Pointers handed out by GetLatestSeason thus stay valid for as long as the pool lives.
void EventSeasonPersistencePool::InsertSeason(const EventSeasonData& season) {
  if (auto* known = seasons_.Find(season.Id)) {
    (*known)->UpdateDates(season.AnnouncementTime, season.StartTime, season.EndTime, season.AutoCollectTime);
    return;
  }
  seasons_.Set(season.Id, factory_.Create(season));
}

IEventSeasonPersistence* EventSeasonPersistencePool::GetLatestSeason() const {
  const DateTime now = Clock::LocalNow();
  // A season that runs now wins, with its announcement and auto-collect instants both included. If
  // several run at once, the one that came first is taken.
  for (const auto& [id, season] : seasons_) {
    if (season->AnnouncementTime().Value() <= now && season->AutoCollectTime().Value() >= now) return season.get();
  }
  IEventSeasonPersistence* upcoming = nullptr;
  // Otherwise the nearest announcement ahead wins, and on a tie the season that came first. At day
  // 5, announcements on days 8, 6 and 6 give the second season. When all seasons are over the
  // result is null.
  for (const auto& [id, season] : seasons_) {
    const DateTime announced = season->AnnouncementTime().Value();
    if (announced > now && (!upcoming || announced < upcoming->AnnouncementTime().Value())) upcoming = season.get();
  }
  return upcoming;
}

// Throws for an unknown id, where GetLatestSeason returns null; ContainsEventSeason tells
// beforehand.
IEventSeasonPersistence& EventSeasonPersistencePool::GetEventSeason(int seasonId) const {
  if (const auto* season = seasons_.Find(seasonId)) return **season;
  throw ArgumentOutOfRangeError(
      Format("Event Season with this ID does not exist. (Parameter 'seasonId')\nActual value was {0}.", seasonId));
}

std::string EventSeasonPersistencePool::EventSeasonSavegameLog() const {
  std::string log;
  for (const auto& [id, season] : seasons_) log += season->ToString() + "\n";
  return log;
}

// Each id is held at most once, so adding it again changes nothing.
void EventSeasonSystemStatePersistence::AddUncollectedEventSeasonId(int seasonId) {
  if (std::ranges::find(record_.UncollectedEventSeasons, seasonId) == record_.UncollectedEventSeasons.end())
    record_.UncollectedEventSeasons.push_back(seasonId);
}

void EventSeasonSystemStatePersistence::MarkEventSeasonAsCollected(int seasonId) {
  // An id that is not in the list is no error; the list then stays as it is.
  std::erase(record_.UncollectedEventSeasons, seasonId);
}

}  // namespace lw
