#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "features/lucky_games/lucky_games_interfaces.h"
#include "features/lucky_games/wheel/lucky_wheel_model.h"
#include "framework/contexts/sub_context.h"

namespace lw {

class ILogger;
class ITransactionHandlerService;

LW_ENUM(LuckyWheelBonusRewardState, Unreached = 0, Collected = 1);

// A milestone of the spin count and its reward.
class LuckyWheelBonusRewardModel final : public ILuckyWheelGenericRewardModel {
 public:
  LuckyWheelBonusRewardModel(const LuckyWheelExtraRewardData& data, IConsumable& item) : data_(data), item_(item) {}

  IConsumable& Reward() const override { return item_; }
  int Amount() const override { return data_.Amount; }
  LuckyWheelRarity Rarity() const override { return data_.Rarity; }
  int BonusSlot() const { return data_.ExtraSlotId; }
  int TotalSpinsRequired() const { return data_.TotalSpinCount; }
  void Receive() const;
  ReadOnlyProperty<LuckyWheelBonusRewardState> State() const { return state_; }

 private:
  friend class LuckyWheelSpinBonusModel;
  LuckyWheelExtraRewardData data_;
  IConsumable& item_;
  ReactiveProperty<LuckyWheelBonusRewardState> state_{LuckyWheelBonusRewardState::Unreached};
};

// The current wheel's milestones. Whenever the spin count changes, and once when it is made, every milestone that the
// count has reached and the record does not list is paid, in table order, and listed, so that each is paid once per
// wheel id. Two milestones of one count pay only the first.
class LuckyWheelSpinBonusModel {
 public:
  LW_INJECT(LuckyWheelSpinBonusModel(ILuckyWheelPersistence& persistence, const IConsumableItemModelPool& items,
                                     const ILuckyWheelRewardImporter& rewards, ITransactionHandlerService& reports,
                                     const ItemTransactionLines& lines, IDisposer& disposer));

  ReadOnlyProperty<int> SpinCount() const { return persistence_.SpinCount(); }
  const std::vector<std::unique_ptr<LuckyWheelBonusRewardModel>>& AllBonusRewards() const { return bonuses_; }
  // Each milestone as it is paid.
  Observable<const LuckyWheelBonusRewardModel*> Paid() const { return paid_; }

  // The milestone with the smallest count above `counter` (the first of a tie), or none.
  const LuckyWheelBonusRewardModel* GetNextBonusReward(int counter) const;
  // How far the count is from the milestone below `next` to `next`, in 0..1; full past the last milestone.
  float GetPercentageToReward(int spinCount, const LuckyWheelBonusRewardModel* next) const;

 private:
  void Update(int spinCount);
  void Collect(LuckyWheelBonusRewardModel& bonus);

  ILuckyWheelPersistence& persistence_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  std::vector<std::unique_ptr<LuckyWheelBonusRewardModel>> bonuses_;
  Subject<const LuckyWheelBonusRewardModel*> paid_;
};

// Chooses the current wheel among the stored ones, and makes its model and spin bonus (game level). The server's
// windows reach the records first. A wheel becomes current when its window opens while the configuration enables
// it; a wheel that is not enabled is stored and otherwise ignored, and one whose id the content lacks is not stored
// (nor kept from an older savegame). When the current one closes, none is current until the records change again.
// The current wheel's models live in a level of their own (BindModels), which closes when it stops being current.
class LuckyWheelModelProvider final : public Implements<IInitializable, ICheatLuckyWheelService> {
 public:
  LW_INJECT(LuckyWheelModelProvider(ILuckyWheelBackend& backend, ILuckyWheelsPersistence& wheels,
                                    const LuckyWheelConfig& config, ISubContextFactory& levels, ILogger& logger,
                                    IDisposer& disposer));

  // What the level of one wheel holds besides its record.
  static void BindModels(Container& level);

  void Initialize() override;

  ReadOnlyProperty<LuckyWheelModel*> CurrentLuckyWheel() const { return currentModel_; }
  ReadOnlyProperty<LuckyWheelSpinBonusModel*> CurrentSpinBonus() const { return currentBonus_; }

  void SetTimers(int id, DateTime start, DateTime end) override { wheels_.UpdatePersistence(id, start, end); }
  std::vector<int> AvailableIDs() const override;
  int SpinCounter() const override;
  void SetSpinCounter(int spins) override;

 private:
  void UpdateCurrentLuckyWheel();
  void SetActive(bool active, const std::shared_ptr<ILuckyWheelPersistence>& wheel);
  void MakeModels();

  ILuckyWheelBackend& backend_;
  ILuckyWheelsPersistence& wheels_;
  const LuckyWheelConfig& config_;
  ISubContextFactory& levels_;
  ILogger& logger_;
  IDisposer& disposer_;

  CompositeDisposable watchers_;
  std::shared_ptr<ILuckyWheelPersistence> current_;
  // The current wheel's level.
  SubContext models_;
  ReactiveProperty<LuckyWheelModel*> currentModel_{nullptr};
  ReactiveProperty<LuckyWheelSpinBonusModel*> currentBonus_{nullptr};
};

}  // namespace lw
