#pragma once

#include <vector>

#include "domain/cash_type.h"
#include "engine/reactive/command.h"
#include "framework/lifetime/base_classes.h"
#include "mine/production/tier/tier_events.h"
#include "mine/production/upgrade/area_services.h"

namespace lw {

class CorridorModel;
class CorridorUnlockService;
class IBonusNode;
class ICorridorData;
class ICorridorFactory;
class IMineRegionModel;
class ITierData;

// The shafts of the open mine, and the building of the next one for cash. TierSuperCashModel is the other way to pay.
class TierModel final : public Implements<AbstractModel, INumberOfCorridorsProvider, IFirstWorkflowHelper> {
 public:
  // The level of the only shaft from which a second one is offered.
  static constexpr int FirstCorridorLevelUnlocksTierView = 10;

  LW_INJECT(TierModel(const AreaServices& services, CashType cashType, const ICorridorData& data, ITierData& tiers,
                      IMineRegionModel& region, CorridorUnlockService& unlockService));

  // Brings the shafts of the savegame to life; once, when the scene is built.
  void InitializeCorridors(ICorridorFactory& factory);
  const std::vector<CorridorModel*>& CorridorModels() const { return corridors_; }

  ReadOnlyProperty<int> CorridorCount() const override { return count_; }
  int CurrentNumberOfCorridors() const override;
  int MaxNumberOfCorridors() const override { return maxCount_; }
  bool ShouldScrollToSecondMineShaft() const override;

  // What can stand in the way of the next shaft, besides its price: there is none, or it lies behind a barrier.
  bool AllCorridorsBuilt() const { return CurrentNumberOfCorridors() >= maxCount_; }
  bool ExceedsNextCorridorMaxRegionTier() const;
  bool HasRoomForNextCorridor() const { return !AllCorridorsBuilt() && !ExceedsNextCorridorMaxRegionTier(); }

  // Its price after the bonus. When all shafts are built that is -1, and the property keeps its last value.
  double CostNewCorridor() const;
  ReadOnlyProperty<double> NextCorridorCostRx() const { return nextCost_; }
  const IBonusNode& UnlockCostBonus() const { return unlockCostBonus_; }
  ReadOnlyProperty<bool> IsUnlockCostBoosted() const;
  bool IsNextUnlockPossible() const;
  ReadOnlyProperty<bool> NextUnlockPossibleRx() const { return nextUnlockPossible_; }

  // The command and RequestUnlock publish CorridorUnlockEvent, which this model is the first to answer: it builds the
  // shaft and, unless super cash is paying, takes the price. Only the command checks anything.
  ReactiveCommand<> UnlockNextCorridorCommand() const { return unlockCommand_; }
  void RequestUnlock(bool withSuperCash) const;

 private:
  void UnlockCorridor(bool unlockedWithSuperCash);
  void CheckIfNextUnlockIsPossibleChanged();

  const AreaServices& services_;
  CashType cashType_;
  const ICorridorData& data_;
  int maxCount_;
  IMineRegionModel& region_;
  CorridorUnlockService& unlockService_;
  const IBonusNode& unlockCostBonus_;

  std::vector<CorridorModel*> corridors_;
  ReactiveProperty<int> count_;
  ReactiveProperty<double> nextCost_;
  ReactiveProperty<bool> nextUnlockPossible_;
  ReactiveCommand<> unlockCommand_{Disposer(), nextUnlockPossible_};
};

}  // namespace lw
