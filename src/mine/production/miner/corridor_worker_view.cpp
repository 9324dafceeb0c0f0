/*
 * Shows a miner's walks and mining from the clock instead of moving him step by step. What he does
 * goes through Begin, which picks the clip and notes the two ends of the movement, its start time
 * and its length. ShowProgress works out his place and the bar from these, and decides whether
 * further frames are needed. It is reached from Begin, from the visibility trigger and from
 * Update.
 */
#include "mine/production/miner/corridor_worker_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/particle_emitter.h"
#include "engine/core/frame_loop.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility_trigger.h"
#include "mine/economy/mine_resources.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/skeletal_animator.h"

namespace lw {

// toX_ copies fromX_, so fromX_ must stay declared before it.
CorridorWorkerView::CorridorWorkerView(const CorridorWorkerAnimConfig& config, const MineResourceEntity& ore,
                                       float offset)
    : config_(config),
      animator_(Attach<SkeletalAnimator>("Figure")),
      look_{.Rarity = config.ToolRarity, .Variant = config.ToolVariant},
      miningProgress_(Attach<ProgressbarView>("MiningProgress")),
      transportResource_(Child("Load")),
      idleEffect_(Child("IdleEffect")),
      tutorialArrow_(Child("MinerArrow")),
      offset_(offset),
      fromX_(config.StartPositionXForWorker),
      toX_(fromX_) {
  animator_.SetSkin(look_.SkinName());
  Child<Image>("Load").SetSprite(ore.MineTransportResource);

  ParticleEmitter& chips = Child<ParticleEmitter>("Chips");
  chips.SetSprite(ore.MineResourceSprite);
  // The chips follow the events of the figure's animation and so keep time with it at whatever
  // speed it plays.
  animator_.GetCharacter().OnEvent().Subscribe(*this, [&chips] { chips.Play(); });
  // Kept here, since every frame of a walk reads it.
  Child<VisibilityTrigger>("Sight").Visible().Subscribe(*this, [this](bool visible) {
    // ShowProgress runs for both changes: on coming into sight it puts him where he should be by
    // now, on leaving it stops the updates.
    onScreen_ = visible;
    ShowProgress();
  });
}

void CorridorWorkerView::Wait() {
  // With a length of 0 the movement counts as finished, so he stands at the crate at once.
  Begin(CorridorWorkerState::Idle, config_.IdleAnimationSpeed, config_.StartPositionXForWorker, 0);
}

void CorridorWorkerView::WalkToStones(double shareDug, double seconds, double speed) {
  // The rock moves along as the shaft is dug: between places 2 and 6, a share of 0.25 puts it at
  // 3.
  const float rockX =
      std::lerp(config_.StartPositionXOfRocks, config_.EndPositionXOfRocks, static_cast<float>(shareDug));
  Begin(CorridorWorkerState::WalkingFromStorageToStones, WalkingTimeScale(speed), rockX, seconds);
}

void CorridorWorkerView::WorkOnRocks(double seconds, bool empowered, bool showProgress) {
  // MineSpeedFactor sets how far the clip goes from its base speed towards this one. With a base
  // of 1, a factor of 0.1 and an empowered speed of 100, it plays at 1 + 99 * 0.1 = 10.9.
  const float speed = empowered ? config_.EmpoweredMiningSpeed : 1;
  Begin(CorridorWorkerState::WorkingOnStones,
        config_.MineBaseSpeed + (speed - config_.MineBaseSpeed) * config_.MineSpeedFactor, toX_, seconds, showProgress);
}

void CorridorWorkerView::WalkToStorage(double seconds, double speed) {
  Begin(CorridorWorkerState::WalkingFromStonesToStorage, WalkingTimeScale(speed), config_.StartPositionXForWorker,
        seconds);
}

void CorridorWorkerView::SetLook(const WorkerLook& look) {
  look_ = look;
  animator_.SetSkin(look_.SkinName());
  // The rarity is part of the clip's name, so a new look needs the clip of the current state
  // played again.
  animator_.Play(AnimationName(state_));
}

// Only on the way home, out of sight of his tool, all miners move alike.
std::string CorridorWorkerView::AnimationName(CorridorWorkerState state) const {
  // The rarity comes from the current look, which SetLook may have changed since the config
  // supplied the first one.
  return state == CorridorWorkerState::WalkingFromStonesToStorage ? EnumName(state) : look_.Rarity + EnumName(state);
}

void CorridorWorkerView::SetDistance(float shade, int order) {
  distanceTint_ = {shade, shade, shade};
  // This replaces any tint set earlier, so the distance has to be set before tinting starts.
  animator_.SetColorTint(distanceTint_);
  GetNode().SetOrder(order);
}

void CorridorWorkerView::SetColorTint(Color tint) {
  // Each tint is applied to the stored shade, not to the last result, so repeated calls do not add
  // up.
  animator_.SetColorTint(tint * distanceTint_);
}

void CorridorWorkerView::Begin(CorridorWorkerState state, float timeScale, float targetX, double seconds,
                               bool showProgress) {
  state_ = state;
  animator_.Play(AnimationName(state));
  animator_.SetTimeScale(timeScale);
  transportResource_.SetActive(state == CorridorWorkerState::WorkingOnStones ||
                               state == CorridorWorkerState::WalkingFromStonesToStorage);

  // Each movement starts where the last one was to end. With the crate at 0 and the rock at 5, the
  // walk runs from 0 to 5, mining from 5 to 5 and the way home from 5 to 0.
  fromX_ = std::exchange(toX_, targetX);
  startTime_ = FrameLoop::Time();
  seconds_ = seconds;
  showsMiningProgress_ = showProgress;
  if (onScreen_) ShowProgress();
}

// Affects only the clip; the pace across the shaft comes from the seconds. Speeds below the base
// count as the base: with a base of 1 and a factor of 0.5, a speed of 3 gives 2, and 0.5 gives 1.
float CorridorWorkerView::WalkingTimeScale(double speed) const {
  return config_.WalkBaseSpeed +
         std::max(static_cast<float>(speed) - config_.WalkBaseSpeed, 0.0f) * config_.WalkSpeedFactor;
}

void CorridorWorkerView::ShowProgress() {
  const double elapsed = FrameLoop::Time() - startTime_;
  // A length of 0 gives 1 without a division, and so does a movement whose time is over.
  const double share = elapsed < seconds_ ? elapsed / seconds_ : 1;
  GetNode().SetX(std::lerp(fromX_, toX_, static_cast<float>(share)) + offset_);

  // Most of the miners on screen walk, with the bar hidden; hiding it again in every frame would read it and its share.
  const bool showsBar = showsMiningProgress_ && share < 1;
  if (std::exchange(showsBar_, showsBar) != showsBar) miningProgress_.SetVisible(showsBar);
  if (showsBar) miningProgress_.SetProgress(share);
  // A miner at the rock stands still, so unless his bar fills he has nothing to show until his next walk begins.
  SetUpdating(onScreen_ && share < 1 && (fromX_ != toX_ || showsBar));
}

}  // namespace lw
