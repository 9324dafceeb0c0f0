/*
 * Implements the event interfaces in memory, so that code working with events and their rewards
 * can run on state a test sets by hand. FakeEvent keeps a savegame record, FakeEventService hands
 * out a pointer to the current event, FakeIsland points to an event and its reward tiers, and
 * FakeEventProxy gives the rotation and content. Nothing here connects them: the test sets each
 * pointer itself and keeps what it points to alive, as the fakes own neither events nor reward
 * containers. Most setters store without notifying, so where observers have to hear of a new
 * event, the test sets it and then calls Change.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/reactive/subject.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "savegame/model/event_records.h"

namespace lw {

// An event's content with nothing in it: blank pictures and texts; what only a loaded bundle holds throws.
struct BlankEventMineConfig final : IEventMineConfig {
  Sprite EventMineBuildingSprite() const override { return {}; }
  Sprite EventOfferIcon() const override { return {}; }
  Sprite EventIslandSprite() const override { return {}; }
  Sprite EventWaterSprite() const override { return {}; }
  // These return references, so there is no blank value to give back as there is for a sprite.
  const ContinentResourceEntity& EventContinentConfig() const override { throw InvalidOperationError(""); }
  const MineResourceEntity& EventResourceConfig() const override { throw InvalidOperationError(""); }
  const OfferImages& GetCurrentEventLimitedOfferImages(EventOfferType) const override {
    throw InvalidOperationError("");
  }
  Sprite InlineSprite(const std::string&) const override { return {}; }
  // This and the three getters below return a reference to the same member, so a test that sets
  // text changes the sound track, both colours and the bundle key together.
  const std::string& EventMineSoundTrack() const override { return text; }
  const std::string& PrimaryColor() const override { return text; }
  const std::string& AccentColor() const override { return text; }
  const std::string& BundleKey() const override { return text; }
  // To be set before the config goes into FakeEventProxy::Config, which holds it as a pointer to
  // const.
  std::string text;
};

// A stored event over its own record; only what the rewards read and write does anything.
class FakeEvent final : public IEventDataModel {
 public:
  // Id 2, Candy and rotation 1 are also what FakeEventProxy answers by default. Code that matches
  // an event with the proxy relies on this, so change them together.
  FakeEvent() {
    Record.EventID = 2;
    Record.EventMineResource = EventMineResource::Candy;
    Record.RewardRotation = 1;
  }

  // Nothing in this class sends on the subject, so the setters below write to the record silently.
  Observable<Unit> Changed() const override { return changed_; }
  int EventID() const override { return Record.EventID; }
  const std::string& AssetBundleKey() const override { return Record.AssetBundleKey; }
  bool ActiveOnServer() const override { return Record.ActiveOnServer; }
  DateTime StartTime() const override { return Record.StartTimestamp.Time; }
  bool TutorialCompletedAfterEventStarted() const override { return false; }
  bool TutorialCompletedBeforeEventStarted() const override { return false; }
  void CompleteTutorial(bool) override {}
  bool EventMineEntered() const override { return Record.EventMineEntered; }
  void SetEventMineEntered(bool entered) override { Record.EventMineEntered = entered; }
  int TotalRewards() const override { return Record.TotalRewards; }
  void SetTotalRewards(int total) override { Record.TotalRewards = total; }
  int UnlockedRewards() const override { return Record.UnlockedRewards; }
  int HighestUnlockedRewardTier() const override { return Record.HighestUnlockedRewardTier; }
  // Stores both numbers as given, without keeping the higher one, and drops the badge. After calls
  // with 3, 5 and then 1, 2 the record holds 1 and 2.
  void UpdateUnlockedRewards(int unlocked, int highest, std::optional<EventBadgeType>) override {
    Record.UnlockedRewards = unlocked;
    Record.HighestUnlockedRewardTier = highest;
  }
  DateTime ParticipationTime() const override { return Record.ParticipationTimestamp.Time; }
  DateTime CompletionTime() const override { return Record.CompletionTimestamp.Time; }
  // The method has the same name as its return type and hides it inside the class, hence the lw::
  // in front. In EventMineResource::Candy no prefix is needed, because a name before :: is not
  // looked up among functions.
  lw::ProgressTimestampState ProgressTimestampState() const override { return Record.ProgressTimestampState; }
  bool RewardsCollected() const override { return Record.RewardsCollected; }
  // A plain store that also takes false and does not refuse a second call, so guarding against
  // collecting twice is up to the caller.
  void CollectRewards(bool collected) override { Record.RewardsCollected = collected; }
  int RotationId() const override { return Record.RewardRotation; }
  int EliteBadgeTime() const override { return Record.EliteBadgeTime; }
  double EventDifficulty() const override { return Record.Difficulty; }
  // Gives three ids in the order small, big, huge, even where one was not set. The decoration
  // offer is not among them and has its own getter.
  std::vector<int> EventOfferIds() const override {
    return {Record.SmallOfferId, Record.BigOfferId, Record.HugeOfferId};
  }
  int SmallOfferId() const override { return Record.SmallOfferId; }
  int BigOfferId() const override { return Record.BigOfferId; }
  int HugeOfferId() const override { return Record.HugeOfferId; }
  int DecorationOfferId() const override { return Record.DecorationOfferId; }
  EventOfferType InterstitialOfferType() const override { return Record.InterstitialOfferType; }
  const std::vector<int>& PurchasedSpecialOfferIds() const override { return Record.PurchasedSpecialOfferIds; }
  // Does not look for duplicates: adding 4 twice stores 4 twice. The list is handed out by
  // reference, so a caller that loops over it must not add to it meanwhile.
  void AddPurchasedOfferId(int offerId) override { Record.PurchasedSpecialOfferIds.push_back(offerId); }
  bool OffersVisualized() const override { return Record.OffersVisualized; }
  void SetOfferVisualized() override { Record.OffersVisualized = true; }
  // Server data is ignored, so the record changes through the setters or by the test's own hand.
  void UpdateFromDto(const EventMineDataDto&) override {}
  int64_t ExtraSecondsPurchased() const override { return Record.ExtraSecondsPurchased; }
  bool ExtraTimeOfferDismissedByUser() const override { return Record.ExtraEventTimeOfferDismissed; }
  void SetExtraTimeOfferDismissedByUser(bool dismissed) override { Record.ExtraEventTimeOfferDismissed = dismissed; }
  int NumberOfContinuesPurchased() const override { return Record.NumberOfContinuesPurchased; }
  // Adds to the total, so 60 and then 30 make 90 from zero. The number of continues does not rise
  // with it; a test that needs one sets it in the record.
  void AddExtraSecondsPurchased(int64_t seconds) override { Record.ExtraSecondsPurchased += seconds; }
  lw::EventMineResource EventMineResource() const override { return Record.EventMineResource; }
  DateTime OriginalEndTime() const override { return Record.EndTimestamp.Time; }
  // Purchased seconds do not move the end: with 3600 bought, this still equals the original end
  // time.
  DateTime EndTime() const override { return OriginalEndTime(); }

  // Open to the test, which can set up states that have no setter, such as the times and the offer
  // ids. The getters that read it show a change at once.
  EventSavegame Record;

 private:
  Subject<Unit> changed_;
};

// The proxy of one event whose rotation and content the test sets.
class FakeEventProxy final : public IEventMineProxyService {
 public:
  void CheckEventMine() override {}
  bool IsEventActive() const override { return true; }
  std::optional<lw::EventMineResource> EventMineResource() const override { return EventMineResource::Candy; }
  // Fixed, and not taken from a FakeEvent: a test that gives its event another id no longer
  // matches this proxy.
  std::optional<int> EventId() const override { return 2; }
  int RotationId() const override { return Rotation; }
  const std::string& AssetBundleKey() const override { return key_; }
  double EventDifficulty() const override { return 1; }
  bool CanCollectReward() const override { return false; }
  ReadOnlyProperty<std::shared_ptr<const IEventMineConfig>> EventMineConfig() const override { return Config; }
  ReadOnlyProperty<float> DownloadProgress() const override { return progress_; }
  Observable<std::string> ContentLoadFailed() const override { return failed_; }
  Sprite GetEventBuildingSprite() const override { return {}; }
  Sprite GetEventIslandSprite() const override { return {}; }
  Sprite GetEventWaterSprite() const override { return {}; }
  std::vector<int> EventOfferIds() const override { return {}; }
  std::optional<int> DecorationOfferId() const override { return std::nullopt; }
  // Each type gives 0 and each id gives the small offer, so the two are not inverses: the big
  // offer gives 0, and 0 gives back the small offer.
  int GetOfferId(EventOfferType) const override { return 0; }
  EventOfferType OfferTypeOf(int) const override { return EventOfferType::SmallOffer; }
  const OfferImages& GetOfferImages(int) const override { throw InvalidOperationError("no content"); }
  std::string EventLocalizedOffer(int) const override { return {}; }
  EventOfferType InterstitialOfferType() const override { return EventOfferType::SmallOffer; }
  int RequiredTierForInterstitial() const override { return 5; }
  bool IsOfferVisualized() const override { return false; }
  void SetOffersVisualized() override {}

  // A plain number: setting it alerts nobody, and the next call to RotationId returns it.
  int Rotation = 1;
  // Starts as a null pointer, which stands for content that has not arrived; the test puts a
  // config in to deliver it.
  ReactiveProperty<std::shared_ptr<const IEventMineConfig>> Config;

 private:
  // Nothing writes to these three, so the key stays empty, the progress stays at -1 and no load
  // failure is sent.
  std::string key_;
  ReactiveProperty<float> progress_{-1.f};
  Subject<std::string> failed_;
};

// The stored events: one, or none.
class FakeEventService final : public IEventMineService {
 public:
  IEventDataModel* CurrentEvent() const override { return Current; }
  Observable<IEventDataModel*> Changed() const override { return changed_; }
  // Without a current event the list is empty; it does not hold a null pointer.
  std::vector<IEventDataModel*> AllEvents() const override {
    return Current ? std::vector<IEventDataModel*>{Current} : std::vector<IEventDataModel*>{};
  }
  Observable<EventMineDataDto> ReceivedEventMineData() const override { return received_; }
  void OnEventStartCountdownReachesZero() override {}
  void AddNewEventDataModel(int) override {}
  const std::vector<int>& BadgeOrder() const override { return order_; }
  // Puts the higher number first and does not consult the badge order, which stays empty here: 2
  // against 5 gives 3, 5 against 2 gives -3, and equal numbers give 0.
  int CompareBadgeOrder(int first, int second) const override { return second - first; }

  // Setting Current alone tells no one, so set it first and then call this. With no event it sends
  // null, which subscribers have to expect.
  void Change() { changed_.OnNext(Current); }

  IEventDataModel* Current = nullptr;

 private:
  Subject<IEventDataModel*> changed_;
  Subject<EventMineDataDto> received_;
  std::vector<int> order_;
};

// An island whose state the test sets.
class FakeIsland final : public IEventIslandModel {
 public:
  IEventExtraTimeService& EventExtraTimeService() const override { throw InvalidOperationError("no extra time"); }
  ReadOnlyProperty<EventIslandState> CurrentState() const override { return State; }
  ReadOnlyProperty<bool> CanEnter() const override { return canEnter_; }
  bool CanStartEvent() const override { return true; }
  ReadOnlyProperty<IEventRewardModelContainer*> EventRewards() const override { return Rewards; }
  ReadOnlyProperty<int64_t> RemainingStartSeconds() const override { return StartSeconds; }
  ReadOnlyProperty<int64_t> RemainingFinishedSeconds() const override { return EndSeconds; }
  // Asks the event itself, and is false without one; the null check has to come first.
  bool EventMineEntered() const override { return Event && Event->EventMineEntered(); }
  bool IsInsideEventMine() const override { return false; }
  // Does not follow from the reward container or from the event's collected flag, so a test sets
  // it to agree with them.
  EventMineRewardState RewardState() const override { return Reward; }
  std::optional<lw::EventMineResource> EventMineResource() const override { return EventMineResource::Candy; }
  IEventDataModel* EventDataModel() const override { return Event; }
  std::shared_ptr<MineSavegame> EventMineSavegame() const override { return nullptr; }
  // Counts the calls and does not mark the event as entered, so EventMineEntered answers the same
  // before and after.
  void EnterEventMine() override { ++entered; }
  std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool immediately) override {
    // The container is looked up at each call, so a test may swap it between calls. With none set
    // the result is an empty list; otherwise the container decides whether anything is still to be
    // collected.
    IEventRewardModelContainer* tiers = Rewards.Value();
    return tiers ? tiers->CollectRewardsIfNotAlreadyCollected(immediately) : std::vector<EventReward>{};
  }

  // The defaults describe an unlocked event that has started and has an hour, 3600 seconds, left.
  // The values do not count down or affect each other, so a test that ends the event sets both the
  // state and the seconds.
  ReactiveProperty<EventIslandState> State{EventIslandState::Unlocked};
  ReactiveProperty<IEventRewardModelContainer*> Rewards{nullptr};
  ReactiveProperty<int64_t> StartSeconds{0};
  ReactiveProperty<int64_t> EndSeconds{3600};
  EventMineRewardState Reward = EventMineRewardState::NoRewards;
  IEventDataModel* Event = nullptr;
  int entered = 0;

 private:
  // Has no setter, so the island can be entered whatever State says.
  ReactiveProperty<bool> canEnter_{true};
};

}  // namespace lw
