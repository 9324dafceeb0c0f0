/*
 * Sends event data through a fake backend and checks what ends up in the stored event records.
 * Data passes from the backend through the service to the savegame manager, which works on the
 * same record lists that the service was given, so records and models can be checked side by side.
 * The clock is virtual and is set to a fixed Monday. The last test wraps a single record in a
 * model and needs no service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"
#include "features/events/event_data_model.h"
#include "features/events/event_mine_service.h"
#include "features/events/event_savegame_manager.h"
#include "features/events/no_savegames.h"
#include "framework/events/event_bus.h"
#include "savegame/model/event_records.h"

namespace lw {
namespace {

const DateTime Monday = DateTime::FromCivil(2026, 1, 5);

struct FakeEventBackend final : IEventMineBackend {
  void RequestCurrentEventMineData() override {}
  Observable<EventMineDataDto> GotEventMineData() const override {
    // The filter has to come first: the second step dereferences the optional, which is empty at
    // the start and after a reset.
    return Current.Where([](const std::optional<EventMineDataDto>& data) { return data.has_value(); })
        .Select([](const std::optional<EventMineDataDto>& data) { return *data; });
  }
  void ResetEventMineData() override { Current.Set(std::nullopt); }
  // The forced notification lets a test send the same data twice and still have it delivered.
  void Send(const EventMineDataDto& data) { Current.SetValueAndForceNotify(data); }

  ReactiveProperty<std::optional<EventMineDataDto>> Current;
};

EventMineDataDto Event(int id, DateTime start) {
  return {.EventID = id,
          .Resource = static_cast<EventMineResource>(id),
          .AssetBundleKey = "em" + std::to_string(id),
          .Active = true,
          .StartTime = start,
          .EndTime = start + TimeSpan::FromDays(4),
          .Difficulty = 2,
          .RewardRotation = 2,
          .SmallOfferId = 80001};
}

class EventRecords : public testing::Test {
 protected:
  EventRecords() {
    Clock::UseVirtual(Monday);
    service_.UseSavegame(&events_, &eventMines_);
  }

  // Returns a reference, so an unknown id throws and fails the test instead of handing back null.
  IEventDataModel& Stored(int id) {
    for (IEventDataModel* event : service_.AllEvents()) {
      if (event->EventID() == id) return *event;
    }
    throw std::out_of_range("no event " + std::to_string(id));
  }

  CompositeDisposable owner_;
  ReactiveEventBus bus_;
  FakeEventBackend backend_;
  RecordList<EventSavegame> events_;
  EventMinesSavegame eventMines_;
  NoSavegames savegames_;
  EventMineService service_{backend_, savegames_, bus_, owner_};
  // Kept apart from owner_ so that a test can end the manager while the service lives on.
  CompositeDisposable scene_;
  // Declared last because it is built from the lists, the service and scene_, which must exist by
  // then.
  EventSavegameManager manager_{events_, eventMines_, nullptr, service_, scene_};
};

TEST_F(EventRecords, TheCurrentEventIsTheHighestIdWhateverTheOrder) {
  EXPECT_EQ(service_.CurrentEvent(), nullptr);
  // The highest id stands in the middle, so taking the first or the last record would fail.
  for (const int id : {3, 12, 7}) events_.push_back(EventDataModel::NewRecord(Event(id, Monday)));
  // The records were put into the list directly, past the service, so it is given the list again
  // to pick them up.
  service_.UseSavegame(&events_, &eventMines_);
  EXPECT_EQ(service_.CurrentEvent()->EventID(), 12);
  EXPECT_EQ(service_.AllEvents().size(), 3u);
}

TEST_F(EventRecords, ANewEventStartsWithoutProgressAndBecomesCurrent) {
  backend_.Send(Event(7, Monday));
  ASSERT_EQ(events_.size(), 1u);
  const EventSavegame& record = *events_[0];
  // Tiers count from zero, so -1 means that none is reached; 0 would already be the first tier.
  EXPECT_EQ(record.HighestUnlockedRewardTier, -1);
  EXPECT_EQ(record.ProgressTimestampState, ProgressTimestampState::Neither);
  EXPECT_EQ(record.ParticipationTimestamp.Time, Monday);
  EXPECT_EQ(record.CompletionTimestamp.Time, Monday + TimeSpan::FromDays(4));
  EXPECT_EQ(record.Difficulty, 2);
  EXPECT_EQ(service_.CurrentEvent()->EventID(), 7);
}

TEST_F(EventRecords, DataOfAStoredEventRefreshesItsTimesButKeepsItsProgress) {
  backend_.Send(Event(7, Monday));
  IEventDataModel& stored = Stored(7);
  // Three tiers are unlocked, the highest having index 2. The participation badge also moves the
  // progress state on from Neither, which is checked at the end.
  stored.UpdateUnlockedRewards(3, 2, EventBadgeType::Participation);
  stored.AddPurchasedOfferId(80001);
  stored.SetEventMineEntered(true);
  EventMineDataDto later = Event(7, Monday + TimeSpan::FromHours(1));
  later.SmallOfferId = 90001;
  backend_.Send(later);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(stored.StartTime(), Monday + TimeSpan::FromHours(1));
  EXPECT_EQ(stored.SmallOfferId(), 90001);
  EXPECT_EQ(stored.UnlockedRewards(), 3);
  EXPECT_EQ(stored.PurchasedSpecialOfferIds(), std::vector{80001});
  EXPECT_TRUE(stored.EventMineEntered());
  EXPECT_EQ(stored.ProgressTimestampState(), ProgressTimestampState::Participation);
}

TEST_F(EventRecords, AnEventIsAddedOnlyWhenItStartsAfterTheNewestStoredOne) {
  backend_.Send(Event(7, Monday));
  // A higher id is not enough: this event starts at the same moment as the stored one, so it is
  // refused.
  backend_.Send(Event(8, Monday));
  // Id 0 is refused even though its start lies nine days later.
  backend_.Send(Event(0, Monday + TimeSpan::FromDays(9)));
  EXPECT_EQ(events_.size(), 1u);
  backend_.Send(Event(8, Monday + TimeSpan::FromSeconds(1)));
  EXPECT_EQ(events_.size(), 2u);
  EXPECT_EQ(service_.CurrentEvent()->EventID(), 8);
}

TEST_F(EventRecords, TheBackendsBadgeOrderReplacesTheStoredOneAndRanksThemes) {
  EventMineDataDto data = Event(7, Monday);
  data.BadgeOrder = std::vector{7, 3, 12};
  backend_.Send(data);
  EXPECT_EQ(eventMines_.BadgeOrder, (std::vector{7, 3, 12}));
  // The result is the second position minus the first: 7 stands at 0 and 12 at 2, which gives 2.
  EXPECT_EQ(service_.CompareBadgeOrder(7, 12), 2);
  EXPECT_EQ(service_.CompareBadgeOrder(12, 7), -2);
  // 20 is not in the order, so the ids themselves are subtracted: 7 - 20 = -13.
  EXPECT_EQ(service_.CompareBadgeOrder(20, 7), -13);
  // This data carries no badge order, and the stored one must survive it.
  backend_.Send(Event(7, Monday));
  EXPECT_EQ(eventMines_.BadgeOrder, (std::vector{7, 3, 12}));
}

TEST_F(EventRecords, ASavegameTakesOnlyEventDataThatArrivesAfterIt) {
  backend_.Send(Event(7, Monday));
  // Ends the first manager, so that event 8 below is not written to the old lists as well.
  scene_.Dispose();
  RecordList<EventSavegame> other;
  EventMinesSavegame otherMines;
  service_.UseSavegame(&other, &otherMines);
  EventSavegameManager manager(other, otherMines, nullptr, service_, owner_);
  // The backend still holds event 7, but a new manager must not take it into the new savegame.
  EXPECT_TRUE(other.empty());
  backend_.Send(Event(8, Monday));
  EXPECT_EQ(other.size(), 1u);
}

TEST(EventDataModel, SignalsWhatChangesAndCountsOnlyRealContinues) {
  auto record = EventDataModel::NewRecord(Event(5, Monday));
  EventDataModel model(record);
  CompositeDisposable owner;
  int changes = 0;
  model.Changed().Subscribe(owner, [&changes] { ++changes; });

  model.AddExtraSecondsPurchased(3600);
  // Zero seconds still signal a change but do not count as a continue, hence two changes and one
  // continue.
  model.AddExtraSecondsPurchased(0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(model.NumberOfContinuesPurchased(), 1);
  EXPECT_EQ(model.EndTime(), model.OriginalEndTime() + TimeSpan::FromHours(1));

  model.CollectRewards(true);
  // Repeating the same value signals nothing, so the count goes from 2 to 3 only.
  model.CollectRewards(true);
  EXPECT_EQ(changes, 3);

  model.UpdateUnlockedRewards(9, 8, EventBadgeType::Gold);
  // A lesser badge that comes after gold must not take the progress state back from Completion.
  model.UpdateUnlockedRewards(10, 9, EventBadgeType::Participation);
  EXPECT_EQ(model.ProgressTimestampState(), ProgressTimestampState::Completion);

  record->EventMineResource = static_cast<EventMineResource>(1);
  EXPECT_EQ(model.EventMineResource(), EventMineResource::Christmas);
}

}  // namespace
}  // namespace lw
