#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"

namespace lw {

class IConsumableItemModelPool;
class IMineIdentifierData;
class IMineTierReachedService;
class ISavegameSaving;
class ITransactionHandlerService;
class ItemTransactionLines;
struct MineSavegame;

// What the tiers and their container need to grant and report. The items are asked for only when a tier's rewards
// are, so that an island made early in the build does not make them before their time.
struct EventRewardServices {
  Lazy<IConsumableItemModelPool> Items;
  IMineTierReachedService& Tiers;
  ITransactionHandlerService& Reports;
  const ItemTransactionLines& Lines;
  ISavegameSaving& Saving;
};

// One tier of an event. It watches the event mine's record, when the player has entered the mine, and unlocks once
// the shaft, the total level and (for the Elite tier) the time hold. A tier met already when it is made unlocks
// silently; one reached during play is announced once, and then stops watching.
class EventRewardModel final : public Implements<AbstractModel, IEventRewardModel> {
 public:
  EventRewardModel(IEventDataModel& event, EventRewardTierData tier, std::shared_ptr<const MineSavegame> eventMine,
                   const EventRewardServices& services);

  ReadOnlyProperty<bool> IsRewardUnlocked() const override { return unlocked_; }
  bool IsMaxEventReward() const override { return tier_.TotalLevelRequirement >= EventMaxRewardTotalLevel; }
  int RequiredShaft() const override { return tier_.ShaftUnlockRequirement; }
  int RequiredShaftLevel() const override { return tier_.ShaftLevelRequirement; }
  int RequiredTotalLevel() const override { return tier_.TotalLevelRequirement; }
  // Grants the tier's items, chests onto their stacks; false, granting nothing, while it is locked.
  bool TryGiveRewardsToPlayer(bool immediately) override;
  // The tables give it the items it is meant to give (a tier of a badge alone gives none).
  bool CanPay() const { return tier_.ItemsAmount <= 0 || !tier_.RewardAmountsById.empty(); }
  bool IsAchievable() const override { return TimeRequirementsMet(); }

  int Tier() const override { return tier_.Tier; }
  std::optional<EventBadgeType> Badge() const override { return tier_.Badge; }
  std::vector<EventReward> EventRewards() const override;
  std::optional<TimeSpan> TimeToComplete() const override { return timeToComplete_; }
  std::optional<TimeSpan> TimeLeftToComplete() const override;
  bool TimeRequirementsMet() const override;
  void SetRewardUnlocked(bool unlocked) override { unlocked_.Set(unlocked); }

 private:
  void CheckRequirements();
  bool ShaftRequirementMet() const;
  bool TotalLevelRequirementMet() const;
  TimeSpan TimeSinceParticipation() const;
  void OnRewardUnlocked();

  IEventDataModel& event_;
  EventRewardTierData tier_;
  std::shared_ptr<const MineSavegame> eventMine_;
  EventRewardServices services_;
  std::optional<TimeSpan> timeToComplete_;
  ReactiveProperty<bool> unlocked_{false};
  Disposable progress_;
};

// The tiers of one event and their one collection, which is stored in the event's record.
class EventRewardModelContainer final : public Implements<AbstractModel, IEventRewardModelContainer> {
 public:
  EventRewardModelContainer(IEventDataModel& event, const IEventRewardData& data,
                            std::shared_ptr<const MineSavegame> eventMine, Callback<void(bool)> collectedChanged,
                            const EventRewardServices& services);

  int EventId() const override { return eventId_; }
  EventMineResource Theme() const override { return theme_; }
  const std::vector<IEventRewardModel*>& EventRewardModels() const override { return views_; }
  ReadOnlyProperty<bool> Collected() const override { return collected_; }

  int TotalRewards() const override { return static_cast<int>(tiers_.size()); }
  int UnlockedRewards() const override;
  int HighestUnlockedRewardTier() const override;
  bool AllRewardsUnlocked() const override;
  EventBadgeType CurrentBadge() const override;

  std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool automatically) override;

 private:
  void OnDispose() override;
  void Report(const std::vector<EventReward>& collected, bool automatically);

  IEventDataModel& event_;
  EventRewardServices services_;
  int eventId_;
  EventMineResource theme_;
  ReactiveProperty<bool> collected_;
  std::vector<std::unique_ptr<EventRewardModel>> tiers_;
  std::vector<IEventRewardModel*> views_;
};

// Makes an event's container with that event's rotation, and with the event mine's record when the player has one.
class EventRewardContainerFactory final : public Implements<IEventRewardContainerFactory> {
 public:
  LW_INJECT(EventRewardContainerFactory(IEventRewardData& data, RecordList<MineSavegame>& mines,
                                        const IMineIdentifierData& identities, Lazy<IConsumableItemModelPool> items,
                                        IMineTierReachedService& tiers, ITransactionHandlerService& reports,
                                        ItemTransactionLines& lines, ISavegameSaving& saving));

  IEventRewardModelContainer& Create(IEventDataModel& event, Callback<void(bool)> collectedChanged,
                                     IDisposer& owner) override;

 private:
  std::shared_ptr<const MineSavegame> EventMineRecord() const;

  IEventRewardData& data_;
  RecordList<MineSavegame>& mines_;
  const IMineIdentifierData& identities_;
  EventRewardServices services_;
};

}  // namespace lw
