#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/event_records.h"

namespace lw {

// One season's record as properties; each write goes straight into the record.
class EventSeasonPersistence final : public Implements<IEventSeasonPersistence> {
 public:
  EventSeasonPersistence(std::shared_ptr<EventSeasonSavegame> record, IDisposer& disposer);

  int SeasonId() const override { return record_->SeasonId; }
  ReactiveProperty<int> ExperiencePoints() const override { return experiencePoints_; }
  ReactiveProperty<int> SeenExperiencePoints() const override { return seenExperiencePoints_; }
  ReadOnlyCollection<int> CollectedRewards() const override { return collectedRewards_; }
  ReactiveProperty<bool> ShowedInterstitial() const override { return showedInterstitial_; }
  ReactiveProperty<bool> ShowedSeasonAnnouncementInterstitial() const override { return showedAnnouncement_; }
  ReactiveProperty<bool> IsPremiumOfferBought() const override { return isPremiumOfferBought_; }

  ReadOnlyProperty<DateTime> AnnouncementTime() const override { return announcementTime_; }
  ReadOnlyProperty<DateTime> StartTime() const override { return startTime_; }
  ReadOnlyProperty<DateTime> EndTime() const override { return endTime_; }
  ReadOnlyProperty<DateTime> AutoCollectTime() const override { return autoCollectTime_; }
  void UpdateDates(DateTime announcement, DateTime start, DateTime end, DateTime autoCollect) override;

  void CollectReward(int rewardId) override;
  std::string ToString() const override;

 private:
  std::shared_ptr<EventSeasonSavegame> record_;
  ReactiveProperty<int> experiencePoints_;
  ReactiveProperty<int> seenExperiencePoints_;
  ReactiveCollection<int> collectedRewards_;
  ReactiveProperty<bool> showedInterstitial_;
  ReactiveProperty<bool> showedAnnouncement_;
  ReactiveProperty<bool> isPremiumOfferBought_;
  ReactiveProperty<DateTime> announcementTime_;
  ReactiveProperty<DateTime> startTime_;
  ReactiveProperty<DateTime> endTime_;
  ReactiveProperty<DateTime> autoCollectTime_;
};

// Makes season records and their persistences (game level).
class IEventSeasonFactory {
 public:
  virtual ~IEventSeasonFactory() = default;
  // A new record in the savegame's list, with the season's times.
  virtual std::unique_ptr<IEventSeasonPersistence> Create(const EventSeasonData& season) = 0;
  // Wraps a stored record, leaving the list as it is.
  virtual std::unique_ptr<IEventSeasonPersistence> Create(std::shared_ptr<EventSeasonSavegame> record) = 0;
};

class EventSeasonFactory final : public Implements<IEventSeasonFactory> {
 public:
  LW_INJECT(EventSeasonFactory(RecordList<EventSeasonSavegame>& records, IDisposer& disposer))
      : records_(records), disposer_(disposer) {}

  std::unique_ptr<IEventSeasonPersistence> Create(const EventSeasonData& season) override;
  std::unique_ptr<IEventSeasonPersistence> Create(std::shared_ptr<EventSeasonSavegame> record) override;

 private:
  RecordList<EventSeasonSavegame>& records_;
  IDisposer& disposer_;
};

// One persistence per season id, in the order the seasons came. Of stored records with one id the first stays and
// the later ones leave the savegame. A stored season that the reward table does not know (an older client's table, a
// damaged file) stays in the savegame but out of the pool, with one log line per run.
class EventSeasonPersistencePool final
    : public Implements<IEventSeasonPersistencePool, ICheatEventSeasonPersistencePool> {
 public:
  LW_INJECT(EventSeasonPersistencePool(RecordList<EventSeasonSavegame>& records, IEventSeasonFactory& factory,
                                       const IEventSeasonRewardsImporter& rewards, ILogger& logger));

  void InsertSeason(const EventSeasonData& season) override;
  IEventSeasonPersistence* GetLatestSeason() const override;
  IEventSeasonPersistence& GetEventSeason(int seasonId) const override;
  bool ContainsEventSeason(int seasonId) const override { return seasons_.Contains(seasonId); }
  std::string EventSeasonSavegameLog() const override;

 private:
  IEventSeasonFactory& factory_;
  OrderedMap<int, std::unique_ptr<IEventSeasonPersistence>> seasons_;
};

// The seasons that wait for the collection of their leftover rewards.
class EventSeasonSystemStatePersistence final : public Implements<IEventSeasonSystemStatePersistence> {
 public:
  LW_INJECT(EventSeasonSystemStatePersistence(EventSeasonSystemStateSavegame& record)) : record_(record) {}

  std::vector<int> GetUncollectedEventSeasonIds() const override { return record_.UncollectedEventSeasons; }
  void AddUncollectedEventSeasonId(int seasonId) override;
  void MarkEventSeasonAsCollected(int seasonId) override;

 private:
  EventSeasonSystemStateSavegame& record_;
};

}  // namespace lw
