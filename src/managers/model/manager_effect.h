#pragma once

#include <cstdint>
#include <string>

#include "managers/area/manageable_model.h"
#include "managers/model/manager_data.h"
#include "managers/model/manager_persistence.h"

namespace lw {

class IBonusTree;

// For the developer tools: while UseDebugTime is set, these seconds replace the times of every effect.
struct ManagerEffectDebugSettings {
  static ManagerEffectDebugSettings& Get();

  bool UseDebugTime = false;
  int DebugActiveEffectTime = 10;
  int DebugEffectCooldownTime = 10;
};

// A manager's timed effect: Ready, Active, Cooldown, and Ready again. Its state follows from the stored timestamps and
// the clock, so it runs on while the game is paused or closed. Disposing it stops its timer and leaves the record
// alone.
class AbstractManagerEffect : public IManagerEffect, public IDisposable {
 public:
  ReadOnlyProperty<EffectStateType> EffectState() const { return state_; }
  bool IsActive() const override { return state_.Value() == EffectStateType::Active; }
  // Until the state changes by itself, rounded up; 0 while it is ready.
  ReadOnlyProperty<std::int64_t> SecondsLeft() const { return secondsLeft_; }

  // What it does, in a few words.
  virtual std::string DescriptionShort() const = 0;

  // Its two times in seconds, and the factors that are on them.
  double ActiveEffectTime() const;
  double EffectCooldownTime() const;
  ReactiveProperty<double> EffectTimeFactor() const { return effectTimeFactor_; }
  ReactiveProperty<double> CooldownFactor() const { return cooldownFactor_; }

  // Takes up the stored state. A manager who works somewhere sets the target first.
  void Setup();
  // The area that it acts on, or null while its manager's place is in a mine that is not open, where an active effect
  // runs its time all the same. Taking an active effect from its area ends it and starts the cooldown.
  AbstractManageableModel* Target() const { return target_; }
  void SetTarget(AbstractManageableModel* target);

  // Does nothing unless it is ready and has a target.
  void Activate();
  // Catches up with the clock.
  void AdjustTimers();

  // Ends what the effect changed too, while those it changed are still there: left to the handle, that would end with
  // this object's memory, after its derived part is gone.
  void Dispose() override;

 protected:
  explicit AbstractManagerEffect(IManagerPersistence& persistence) : persistence_(persistence) {}

  virtual int TableDuration() const = 0;
  virtual int TableCooldown() const = 0;
  // Changes the area. The result is disposed once, when the effect ends.
  virtual Disposable Apply(AbstractManageableModel& target) = 0;

 private:
  ManagerEffectTimes TimesAt(DateTime now) const;
  void Enter(const ManagerEffectTimes& times, DateTime now);
  void Withdraw();

  IManagerPersistence& persistence_;
  AbstractManageableModel* target_ = nullptr;
  std::optional<Disposable> applied_;

  ReactiveProperty<EffectStateType> state_{EffectStateType::Ready};
  ReactiveProperty<std::int64_t> secondsLeft_;
  ReactiveProperty<double> effectTimeFactor_{1};
  ReactiveProperty<double> cooldownFactor_{1};
  Disposable nextSecond_;
  CompositeDisposable life_;
};

// A normal manager's effect: one factor on one of the area's manager nodes.
class BasicManagerEffect final : public AbstractManagerEffect {
 public:
  BasicManagerEffect(IManagerPersistence& persistence, ManagerEffect effect, const ManagerEffectValues& values,
                     IBonusTree& bonuses)
      : AbstractManagerEffect(persistence), effect_(effect), values_(values), bonuses_(bonuses) {}

  // It names the strength as the player gets it, with what skills add in the bonus tree.
  std::string DescriptionShort() const override;

 private:
  int TableDuration() const override { return values_.DurationSeconds; }
  int TableCooldown() const override { return values_.CooldownSeconds; }
  Disposable Apply(AbstractManageableModel& target) override;

  ManagerEffect effect_;
  ManagerEffectValues values_;
  IBonusTree& bonuses_;
};

}  // namespace lw
