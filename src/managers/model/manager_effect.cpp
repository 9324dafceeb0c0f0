/*
 * Runs a manager's timed effect by deriving its state from two stored timestamps and the clock.
 * TimesAt works out what the state is at a given moment, and Enter stores it, sets the next timer,
 * applies or withdraws the bonus and publishes the result. Activation, a lost target, a changed
 * factor and the timer itself end in Enter, so repeated calls have to be harmless.
 * BasicManagerEffect supplies the bonus as one factor in the bonus tree.
 */
#include "managers/model/manager_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/clock/clock.h"
#include "engine/core/process_wide.h"
#include "engine/reactive/timers.h"
#include "localization/script_localization.h"
#include "mine/bonus/bonus_tree.h"
#include "utility/formatting/number_formatter.h"
#include "utility/timers/time_utility.h"

namespace lw {

ManagerEffectDebugSettings& ManagerEffectDebugSettings::Get() {
  return ProcessWide<ManagerEffectDebugSettings>();
}

double AbstractManagerEffect::ActiveEffectTime() const {
  const auto& debug = ManagerEffectDebugSettings::Get();
  return debug.UseDebugTime ? debug.DebugActiveEffectTime : TableDuration() * effectTimeFactor_.Value();
}

double AbstractManagerEffect::EffectCooldownTime() const {
  const auto& debug = ManagerEffectDebugSettings::Get();
  return debug.UseDebugTime ? debug.DebugEffectCooldownTime : TableCooldown() * cooldownFactor_.Value();
}

void AbstractManagerEffect::Setup() {
  // The current value is skipped, so taking up the stored state is left to the one AdjustTimers
  // call below.
  for (const auto& factor : {effectTimeFactor_, cooldownFactor_})
    factor.SkipLatestValueOnSubscribe().Subscribe(life_, [this] { AdjustTimers(); });
  AdjustTimers();
}

void AbstractManagerEffect::SetTarget(AbstractManageableModel* target) {
  if (target_) {
    // Withdraw still needs the old target to clear its active effect. Only after that is target_
    // emptied, so that AdjustTimers sees an effect without a place.
    Withdraw();
    target_ = nullptr;
    AdjustTimers();
  }
  target_ = target;
}

void AbstractManagerEffect::Activate() {
  if (!target_ || state_.Value() != EffectStateType::Ready) return;
  const DateTime now = Clock::UtcNow();
  Enter({EffectStateType::Active, now, persistence_.EffectTimes().TimestampEffectEnded}, now);
}

void AbstractManagerEffect::AdjustTimers() {
  const DateTime now = Clock::UtcNow();
  Enter(TimesAt(now), now);
}

ManagerEffectTimes AbstractManagerEffect::TimesAt(DateTime now) const {
  using enum EffectStateType;
  auto [state, started, ended] = persistence_.EffectTimes();
  // A clock that was set back must not make either state last longer than its full time.
  TimeUtility::PullBackFromFuture(started, TimeSpan{}, now);
  TimeUtility::PullBackFromFuture(ended, TimeSpan{}, now);

  // A manager placed in a mine that is not open keeps its effect running, acting on nothing meanwhile; one that has
  // left its place ends it.
  if (state == Active) {
    const DateTime due = started.AddSeconds(ActiveEffectTime());
    if ((target_ || persistence_.IsAssignedInAnyMine()) && now < due) return {Active, started, ended};
    state = Cooldown;
    // With 60 seconds of effect and 300 of cooldown, an effect started at 0 and looked at again at
    // 100 ended at 60, so 260 seconds of cooldown remain. One taken from its area at 20 ended at
    // 20.
    ended = std::min(due, now);
  }
  const bool isCoolingDown = state == Cooldown && now < ended.AddSeconds(EffectCooldownTime());
  return {isCoolingDown ? Cooldown : Ready, started, ended};
}

void AbstractManagerEffect::Enter(const ManagerEffectTimes& times, DateTime now) {
  persistence_.SetEffectTimes(times);
  const bool isActive = times.EffectState == EffectStateType::Active;

  nextSecond_.Dispose();
  double left = 0;
  if (times.EffectState != EffectStateType::Ready) {
    const DateTime end = isActive ? times.TimestampEffectStarted.AddSeconds(ActiveEffectTime())
                                  : times.TimestampEffectEnded.AddSeconds(EffectCooldownTime());
    left = (end - now).TotalSeconds();
    // Wakes when the rounded-up count changes: with 12.3 seconds left the delay is 0.3, and with
    // exactly 12 it is 1. Each wake-up goes through Enter again, which sets the next one.
    nextSecond_ = After(
        life_, left - std::ceil(left) + 1, [this] { AdjustTimers(); }, TimeBase::Unscaled);
  }

  if (!isActive) Withdraw();
  // Enter runs about once a second while the effect is active; the check of applied_ keeps the
  // bonus from being added each time.
  if (isActive && target_ && !applied_) applied_ = Apply(*target_);
  secondsLeft_.Set(Saturate<std::int64_t>(std::ceil(left)));
  state_.Set(times.EffectState);
  // applied_ is set only while there is a target, because SetTarget withdraws before it lets go of
  // the old one.
  if (applied_) target_->SetActiveEffect(this);
}

void AbstractManagerEffect::Dispose() {
  if (applied_) std::exchange(applied_, std::nullopt)->Dispose();
  life_.Dispose();
}

void AbstractManagerEffect::Withdraw() {
  if (!applied_) return;
  std::exchange(applied_, std::nullopt)->Dispose();
  target_->SetActiveEffect(nullptr);
}

std::string BasicManagerEffect::DescriptionShort() const {
  const double skills = bonuses_.At(ManagerEffectExtensions::ToSkillNode(effect_)).OwnBonusFactor().Value();
  // A strength of 2 with a skill factor of 1.5 is shown as the factor 3, whereas a product below 1
  // is turned into a percentage first.
  const double factor = values_.Strength * skills;
  const double shown = factor < 1 ? NumberFormatter::ConvertToDifferenceInPercent(factor) : factor;
  return ScriptLocalization::Get("ManagerEffect" + EnumName(effect_), NumberFormatter::MinifyIncomeFactor(shown));
}

Disposable BasicManagerEffect::Apply(AbstractManageableModel& target) {
  const bool isShaft = ManagerEffectExtensions::ToManagerArea(effect_) == ManagerArea::Corridor;
  // Shafts have a node each, chosen by the target's id; the elevator and the warehouse use index
  // 0. Only the table's strength is added here, as skills act on their own node.
  IBonusNode& node = bonuses_.At(ManagerEffectExtensions::ToManagerNode(effect_), isShaft ? target.Id() : 0);
  return node.AddBonus(values_.Strength, /*suppressIdleCashRecalculation=*/true);
}

}  // namespace lw
