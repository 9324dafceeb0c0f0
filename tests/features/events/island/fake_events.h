/*
 * Stands in for stored events, the event service and the reward tiers, so that island tests can
 * set any state directly. An added event is announced at once, and its later signals are passed on
 * by the service together with the event they came from. The reward factory makes a container for
 * an event and counts how many were made and how many of their owners have ended. Much of the
 * state is public: writing to it notifies nobody, while many of the setters do.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/reactive/subject.h"
#include "features/events/events_interfaces.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/event_records.h"

namespace lw {

// A stored event over a record of its own, which tests set directly.
class FakeEvent final : public IEventDataModel {
 public:
  // The theme is derived from the id. The event counts as active on the server until a test clears
  // the flag; everything not set here keeps the default of the record.
  explicit FakeEvent(int id, DateTime start, DateTime end) {
    Record.EventID = id;
    Record.EventMineResource = EventMineResourceFromInt(id);
    Record.ActiveOnServer = true;
    Record.StartTimestamp.Time = start;
    Record.EndTimestamp.Time = end;
  }

  EventSavegame Record;
  Subject<Unit> ChangedSubject;
  // For tests that wrote to Record directly and want the subscribers to look again.
  void Signal() { ChangedSubject.OnNext(Unit{}); }

  Observable<Unit> Changed() const override { return ChangedSubject; }
  // The method has the same name as the enum and hides it inside the class, so the type needs its
  // namespace.
  lw::EventMineResource EventMineResource() const override { return Record.EventMineResource; }
  DateTime OriginalEndTime() const override { return Record.EndTimestamp.Time; }
  // Bought time is kept apart from the original end and added on each read: 5400 extra seconds put
  // the end an hour and a half later.
  DateTime EndTime() const override {
    return OriginalEndTime().AddSeconds(static_cast<double>(Record.ExtraSecondsPurchased));
  }
  int64_t ExtraSecondsPurchased() const override { return Record.ExtraSecondsPurchased; }
  bool ExtraTimeOfferDismissedByUser() const override { return Record.ExtraEventTimeOfferDismissed; }
  void SetExtraTimeOfferDismissedByUser(bool dismissed) override {
    Record.ExtraEventTimeOfferDismissed = dismissed;
    Signal();
  }
  int NumberOfContinuesPurchased() const override { return Record.NumberOfContinuesPurchased; }
  // Zero seconds signal a change without counting as a continue. The count is raised before the
  // signal, so subscribers see both values updated.
  void AddExtraSecondsPurchased(int64_t seconds) override {
    Record.ExtraSecondsPurchased += seconds;
    if (seconds > 0) ++Record.NumberOfContinuesPurchased;
    Signal();
  }
  int EventID() const override { return Record.EventID; }
  const std::string& AssetBundleKey() const override { return Record.AssetBundleKey; }
  bool ActiveOnServer() const override { return Record.ActiveOnServer; }
  DateTime StartTime() const override { return Record.StartTimestamp.Time; }
  bool TutorialCompletedAfterEventStarted() const override { return Record.TutorialCompletedAfterEventStarted; }
  bool TutorialCompletedBeforeEventStarted() const override { return Record.TutorialCompletedBeforeEventStarted; }
  // Picks one of the two flags and sets it; neither is ever cleared here, and no signal is sent.
  void CompleteTutorial(bool started) override {
    (started ? Record.TutorialCompletedAfterEventStarted : Record.TutorialCompletedBeforeEventStarted) = true;
  }
  bool EventMineEntered() const override { return Record.EventMineEntered; }
  // Stored silently, so subscribers of Changed() do not hear of the first entry.
  void SetEventMineEntered(bool entered) override { Record.EventMineEntered = entered; }
  int TotalRewards() const override { return Record.TotalRewards; }
  void SetTotalRewards(int total) override { Record.TotalRewards = total; }
  int UnlockedRewards() const override { return Record.UnlockedRewards; }
  int HighestUnlockedRewardTier() const override { return Record.HighestUnlockedRewardTier; }
  // The badge is ignored, so the progress state and its timestamps stay as the test set them.
  void UpdateUnlockedRewards(int unlocked, int highest, std::optional<EventBadgeType>) override {
    Record.UnlockedRewards = unlocked;
    Record.HighestUnlockedRewardTier = highest;
    Signal();
  }
  DateTime ParticipationTime() const override { return Record.ParticipationTimestamp.Time; }
  DateTime CompletionTime() const override { return Record.CompletionTimestamp.Time; }
  lw::ProgressTimestampState ProgressTimestampState() const override { return Record.ProgressTimestampState; }
  bool RewardsCollected() const override { return Record.RewardsCollected; }
  // Only a real change signals, so collecting twice notifies once.
  void CollectRewards(bool collected) override {
    if (Record.RewardsCollected == collected) return;
    Record.RewardsCollected = collected;
    Signal();
  }
  int RotationId() const override { return Record.RewardRotation; }
  int EliteBadgeTime() const override { return Record.EliteBadgeTime; }
  double EventDifficulty() const override { return Record.Difficulty; }
  // Ordered from small to huge. The decoration offer is left out, and ids that were not set are
  // listed as they are.
  std::vector<int> EventOfferIds() const override {
    return {Record.SmallOfferId, Record.BigOfferId, Record.HugeOfferId};
  }
  int SmallOfferId() const override { return Record.SmallOfferId; }
  int BigOfferId() const override { return Record.BigOfferId; }
  int HugeOfferId() const override { return Record.HugeOfferId; }
  int DecorationOfferId() const override { return Record.DecorationOfferId; }
  EventOfferType InterstitialOfferType() const override { return Record.InterstitialOfferType; }
  const std::vector<int>& PurchasedSpecialOfferIds() const override { return Record.PurchasedSpecialOfferIds; }
  void AddPurchasedOfferId(int id) override {
    Record.PurchasedSpecialOfferIds.push_back(id);
    Signal();
  }
  bool OffersVisualized() const override { return Record.OffersVisualized; }
  void SetOfferVisualized() override { Record.OffersVisualized = true; }
  void UpdateFromDto(const EventMineDataDto&) override {}
};

// The stored events of a test, forwarding their changes as the real service does.
class FakeEventMineService final : public IEventMineService {
 public:
  // Ends the subscriptions before any member goes, since their callbacks write to changed_ and
  // hold pointers to the events.
  ~FakeEventMineService() override { life_.Dispose(); }

  // The returned reference stays valid when more events are added: the vector grows by moving the
  // owning pointers, not the events.
  FakeEvent& Add(int id, DateTime start, DateTime end) {
    auto& event = *events_.emplace_back(std::make_unique<FakeEvent>(id, start, end));
    event.Changed().Subscribe(life_, [this, model = &event] { changed_.OnNext(model); });
    // Sent after the event is in the list, so a subscriber that asks for the current event already
    // finds it.
    changed_.OnNext(&event);
    return event;
  }

  // The highest id wins, whatever the order of adding; without events the result is null.
  IEventDataModel* CurrentEvent() const override {
    const auto best = std::ranges::max_element(events_, {}, [](const auto& event) { return event->EventID(); });
    return best == events_.end() ? nullptr : best->get();
  }
  Observable<IEventDataModel*> Changed() const override { return changed_; }
  std::vector<IEventDataModel*> AllEvents() const override {
    std::vector<IEventDataModel*> all;
    for (const auto& event : events_) all.push_back(event.get());
    return all;
  }
  Observable<EventMineDataDto> ReceivedEventMineData() const override { return Observable<EventMineDataDto>::Never(); }
  // Only counted, so a test can check that the start was noticed exactly once.
  void OnEventStartCountdownReachesZero() override { ++startsReached; }
  void AddNewEventDataModel(int) override {}
  const std::vector<int>& BadgeOrder() const override { return badgeOrder; }
  // Positive when the first theme stands earlier in the order. With the order 7, 3, 12, comparing
  // 7 to 12 gives 2 - 0 = 2.
  int CompareBadgeOrder(int resource1, int resource2) const override {
    // An id that is not found gets the size of the list as its position, which the next line takes
    // as unranked.
    const auto position = [this](int id) { return std::ranges::find(badgeOrder, id) - badgeOrder.begin(); };
    const bool ranked = position(resource1) < std::ssize(badgeOrder) && position(resource2) < std::ssize(badgeOrder);
    // If either one is unranked, the ids are subtracted instead: 20 against 7 gives 7 - 20 = -13.
    return ranked ? static_cast<int>(position(resource2) - position(resource1)) : resource2 - resource1;
  }

  // Empty unless a test fills it, and then every comparison goes by the ids.
  std::vector<int> badgeOrder;
  int startsReached = 0;

 private:
  std::vector<std::unique_ptr<FakeEvent>> events_;
  Subject<IEventDataModel*> changed_;
  CompositeDisposable life_;
};

// Reward tiers of which a test says how many there are and how many are reached.
class FakeRewardContainer final : public IEventRewardModelContainer {
 public:
  FakeRewardContainer(IEventDataModel& event, Callback<void(bool)> collectedChanged)
      : event_(event), collectedChanged_(std::move(collectedChanged)) {
    // Reports the stored value while the container is still being made. The call goes through the
    // member, because the parameter has been moved from.
    collectedChanged_(event.RewardsCollected());
  }

  int EventId() const override { return event_.EventID(); }
  EventMineResource Theme() const override { return event_.EventMineResource(); }
  const std::vector<IEventRewardModel*>& EventRewardModels() const override { return models_; }
  ReadOnlyProperty<bool> Collected() const override { return collected_; }
  int TotalRewards() const override { return 10; }
  int UnlockedRewards() const override { return unlocked; }
  // A tier index counted from zero: three unlocked tiers give 2, and none gives -1.
  int HighestUnlockedRewardTier() const override { return unlocked - 1; }
  bool AllRewardsUnlocked() const override { return unlocked >= 9; }
  EventBadgeType CurrentBadge() const override { return badge; }
  // The flag is set before the callback runs, so a callback that reads Collected() already sees
  // true. With no tier unlocked the list is empty, but the rewards count as collected all the
  // same.
  std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool) override {
    if (collected_.Value()) return {};
    collected_.Set(true);
    collectedChanged_(true);
    ++collections;
    return std::vector<EventReward>(static_cast<std::size_t>(unlocked), EventReward{nullptr, 1});
  }

  int unlocked = 0;
  EventBadgeType badge = EventBadgeType::None;
  int collections = 0;

 private:
  // Not owned, so the event has to outlive the container.
  IEventDataModel& event_;
  Callback<void(bool)> collectedChanged_;
  std::vector<IEventRewardModel*> models_;
  ReactiveProperty<bool> collected_{false};
};

// Keeps the containers it makes and hands out references to them. The owner passed to Create()
// only drives the count of ended ones.
class FakeRewardContainerFactory final : public IEventRewardContainerFactory {
 public:
  IEventRewardModelContainer& Create(IEventDataModel& event, Callback<void(bool)> collectedChanged,
                                     IDisposer& owner) override {
    ++made;
    auto& container =
        *containers.emplace_back(std::make_unique<FakeRewardContainer>(event, std::move(collectedChanged)));
    // The callback writes to this factory, so the factory has to outlive the owner. The container
    // itself is not destroyed here, and a test can still read it afterwards.
    owner.OnDisposal([this] { ++ended; });
    return container;
  }

  // Held by pointer, so references to earlier containers survive when the list grows.
  std::vector<std::unique_ptr<FakeRewardContainer>> containers;
  int made = 0;
  int ended = 0;
};

}  // namespace lw
