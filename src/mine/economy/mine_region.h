#pragma once

#include <cstdint>
#include <memory>

#include "domain/mine_states.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "mine/economy/cash_model.h"

namespace lw {

class IBonusNode;
class IDispatcher;
class IMineRegionData;
struct EconomyServices;
struct MineIdentity;
struct MineRegionSavegame;
struct MineSavegame;

// The next barrier of one mine; the game level binds the open mine's. Once the region's last shaft stands, the player
// pays, waits, and clears it. Each action does nothing, and answers false, unless the state allows it.
class IMineRegionModel {
 public:
  virtual ~IMineRegionModel() = default;

  // The number of barriers cleared, and the deepest shaft that can be built until the next one is.
  virtual int CurrentOrder() const = 0;
  virtual int ToTier() const = 0;
  // To be called with the number of shafts whenever one is built.
  virtual void SetCurrentMaxTier(int shaftCount) = 0;

  // Unlocking: paid for, and being removed. Unlocked: the time is up, and it waits to be cleared.
  virtual ReadOnlyProperty<lw::UnlockState> UnlockState() const = 0;
  virtual ReadOnlyProperty<std::int64_t> UnlockTimeLeft() const = 0;
  // With their bonuses; 0 when no barrier is left.
  virtual ReadOnlyProperty<double> UnlockCost() const = 0;
  virtual std::int64_t BuildTimeInSeconds() const = 0;

  // Pays the cost, and publishes MineRegionStartUnlockingEvent.
  virtual bool StartUnlocking() = 0;
  // Opens the region, and publishes MineRegionUnlockNewRegionEvent.
  virtual bool UnlockNewRegion() = 0;

  // Shortening the wait with a video, which the caller shows. The hour runs from the last one.
  virtual std::int64_t SecondsReducedPerVideo() const = 0;
  virtual ReadOnlyProperty<bool> MaxVideosWatched() const = 0;
  virtual bool ReduceTimeByVideo() = 0;

  // Ending the wait, and opening the region at once, for super cash. The caller asks the player first.
  virtual ReadOnlyProperty<double> InstantUnlockCost() const = 0;
  virtual bool UnlockInstantly() = 0;
};

class MineRegionModel final : public Implements<IMineRegionModel> {
 public:
  LW_INJECT(MineRegionModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IDispatcher& dispatcher,
                            IDisposer& disposer));

  int CurrentOrder() const override;
  int ToTier() const override;
  void SetCurrentMaxTier(int shaftCount) override;

  ReadOnlyProperty<lw::UnlockState> UnlockState() const override { return state_; }
  ReadOnlyProperty<std::int64_t> UnlockTimeLeft() const override { return timeLeft_; }
  ReadOnlyProperty<double> UnlockCost() const override { return cost_; }
  std::int64_t BuildTimeInSeconds() const override;
  bool StartUnlocking() override;
  bool UnlockNewRegion() override;

  std::int64_t SecondsReducedPerVideo() const override;
  ReadOnlyProperty<bool> MaxVideosWatched() const override { return maxVideosWatched_; }
  bool ReduceTimeByVideo() override;

  ReadOnlyProperty<double> InstantUnlockCost() const override { return instantCost_; }
  bool UnlockInstantly() override;

 private:
  bool HasBarrier() const;
  int NextOrder() const { return CurrentOrder() + 1; }
  DateTime EndTime() const;

  void Refresh();
  void RefreshWait();
  lw::UnlockState StateBeforePaying() const;
  bool IsIn(lw::UnlockState state);
  void MoveToRegion(int order);
  void OpenNextRegion();
  void MoveStart(TimeSpan earlier);
  void UpdateNotification();

  std::shared_ptr<MineSavegame> mine_;
  MineRegionSavegame& record_;
  const EconomyServices& services_;
  const MineIdentity& identity_;
  const IMineRegionData& regions_;
  CashBalance cash_;
  const IBonusNode& costNode_;
  const IBonusNode& durationNode_;
  int shaftCount_ = 0;

  ReactiveProperty<lw::UnlockState> state_;
  ReactiveProperty<std::int64_t> timeLeft_;
  ReactiveProperty<double> cost_;
  ReactiveProperty<double> instantCost_;
  ReactiveProperty<bool> maxVideosWatched_;
};

}  // namespace lw
