#pragma once

#include "features/events/island/event_island_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IDispatcher;
class IEventMineService;
class IEventRewardContainerFactory;
class IMineIdentifierData;
class MapModel;
struct ResourcesSavegame;

// The island of the current event for one game scene: the state that the rule gives for the stored event, the clock
// and the first mine, told anew whenever one of them may have changed it; the countdowns to the start and the end; the
// reward tiers of the current event, made anew when another event becomes current; and the first entry of an event,
// which starts from a fresh mine.
class EventIslandModel final : public Implements<AbstractModel, IEventIslandModel> {
 public:
  LW_INJECT(EventIslandModel(IEventMineService& events, IEventRewardContainerFactory& rewards,
                             IEventExtraTimeService& extraTime, const EventExtraTimeConfig& config,
                             const IMineIdentifierData& identity, RecordList<MineSavegame>& mines,
                             ResourcesSavegame& resources, MapModel& map, IDispatcher& dispatcher));

  IEventExtraTimeService& EventExtraTimeService() const override { return extraTime_; }
  ReadOnlyProperty<EventIslandState> CurrentState() const override { return state_; }
  ReadOnlyProperty<bool> CanEnter() const override { return canEnter_; }
  bool CanStartEvent() const override;
  ReadOnlyProperty<IEventRewardModelContainer*> EventRewards() const override { return rewards_; }
  ReadOnlyProperty<int64_t> RemainingStartSeconds() const override { return startCountdown_.TimeLeftSeconds(); }
  ReadOnlyProperty<int64_t> RemainingFinishedSeconds() const override { return endCountdown_.TimeLeftSeconds(); }

  bool EventMineEntered() const override;
  bool IsInsideEventMine() const override;
  EventMineRewardState RewardState() const override;
  std::optional<lw::EventMineResource> EventMineResource() const override;
  IEventDataModel* EventDataModel() const override;
  std::shared_ptr<MineSavegame> EventMineSavegame() const override;

  void EnterEventMine() override;
  std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool immediately) override;

 private:
  EventIslandState RuleState() const;
  void UpdateState() { state_.Set(RuleState()); }
  void AdjustTimers();
  void StartEvent();
  void HandleStateChange(EventIslandState state);
  void SavegameChanged(IEventDataModel* changed);
  void UpdateEventRewards(IEventDataModel& event);
  void UpdateEventExtraTimeModel(IEventDataModel* event);
  void UpdateUnlockedRewardsSavegame(const EventRewardUnlockedEvent& unlocked);
  void RemoveExistingEventMineSavegame();
  void SubscribeToProgress(IDispatcher& dispatcher);

  IEventMineService& events_;
  IEventRewardContainerFactory& rewardFactory_;
  IEventExtraTimeService& extraTime_;
  const EventExtraTimeConfig& config_;
  const IMineIdentifierData& identity_;
  RecordList<MineSavegame>& mines_;
  ResourcesSavegame& resources_;
  MapModel& map_;

  ReactiveProperty<EventIslandState> state_{EventIslandState::Disabled};
  ReactiveProperty<bool> canEnter_{false};
  ReactiveProperty<IEventRewardModelContainer*> rewards_{nullptr};
  CompositeDisposable rewardsLife_;
  CountdownTimer startCountdown_;
  CountdownTimer endCountdown_;
  bool adjusting_ = false;
};

}  // namespace lw
