/*
 * Plays the configured steps of a panel as one sequence in which all start together. Opening first
 * puts the panel at each step's Out value and then tweens to In; closing tweens to Out from
 * wherever the panel is. Both use the same serial owner, and closing relies on the resting height
 * that opening stored, so opening has to come first.
 */
#include "ui/panels/panel_animation.h"

#include <algorithm>

#include "engine/core/process_wide.h"
#include "engine/json/config.h"
#include "engine/json/fields.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "ui/audio/sound_service.h"

namespace lw {

// Fade is the alpha of the background and Dissolve that of the panel; Move is the height above its resting place.
LW_ENUM(PanelStepKind, Fade, Dissolve, Move, Scale, MoveToTarget);

// Out describes the closed panel and In the open one. MoveToTarget ignores both values and uses
// only the duration and ease. A step that gives no durations takes 0 seconds.
struct PanelAnimationStep {
  PanelStepKind Kind = PanelStepKind::Fade;
  float In = 1;
  float Out = 0;
  double InDuration = 0;
  double OutDuration = 0;
  Ease InEase = Ease::OutQuad;
  Ease OutEase = Ease::OutQuad;
  LW_FIELDS(Kind, In, Out, InDuration, OutDuration, InEase, OutEase)
};

struct PanelAnimationConfig {
  std::string Name;
  std::vector<PanelAnimationStep> Steps;
  LW_FIELDS(Name, Steps)
};

namespace {

struct LoadedPanelAnimations {
  std::vector<PanelAnimationConfig> All = LoadConfig<std::vector<PanelAnimationConfig>>("panel_animations");
};

struct AnimatedPanel {
  Node& Body;
  Image* Background;
  Node* Target;
  float RestingY;

  // The empty tween when the step has nothing to act on.
  Tween TweenTo(IDisposer& owner, PanelStepKind kind, float value, double seconds) const {
    switch (kind) {
      case PanelStepKind::Fade:
        return Background ? TweenColor(owner, *Background, Background->GetColor().WithAlpha(value), seconds) : Tween();
      case PanelStepKind::Dissolve: return TweenFade(owner, Body, value, seconds);
      case PanelStepKind::Move: return TweenMoveY(owner, Body, RestingY + value, seconds);
      case PanelStepKind::Scale: return TweenScale(owner, Body, value, seconds);
      case PanelStepKind::MoveToTarget:
        return Target ? TweenWorldMove(owner, Body, Target->ScreenPosition(), seconds) : Tween();
    }
    return {};
  }
};

}  // namespace

// The result points into the process-wide list, and a PanelAnimation keeps a reference to it, so
// the list must stay unchanged while panels use it. Of two equal names the first wins.
const PanelAnimationConfig* PanelAnimation::Find(std::string_view name) {
  const auto& all = ProcessWide<LoadedPanelAnimations>().All;
  const auto found = std::ranges::find(all, name, &PanelAnimationConfig::Name);
  return found == all.end() ? nullptr : &*found;
}

void PanelAnimation::PlayOpenAnimation(Node& panelParent, Image* closingBackground) {
  // Read before the steps move the panel, since Move is measured from it: with a resting height of
  // 50, Out 200 and In 0, the panel jumps to 250 and travels back to 50.
  restingY_ = panelParent.Position().Y;
  // Lifts the block that closing sets, so that a panel opened again takes taps.
  panelParent.SetIgnoresPointer(false);
  const AnimatedPanel panel{panelParent, closingBackground, nullptr, restingY_};
  Sequence open = TweenSequence(sequence_);
  open.SetTarget(panelParent);
  for (const PanelAnimationStep& step : config_.Steps) {
    panel.TweenTo(*this, step.Kind, step.Out, 0).Complete();
    const Tween tween = panel.TweenTo(open, step.Kind, step.In, step.InDuration);
    if (tween.IsActive()) open.Insert(0, tween.SetEase(step.InEase));
  }
}

void PanelAnimation::PlayCloseAnimation(Node& panelParent, Image* closingBackground, Action onComplete, Node* target) {
  SoundService::PlaySfxClosePanel();
  // A double tap must not confirm twice.
  panelParent.SetIgnoresPointer(true);
  const AnimatedPanel panel{panelParent, closingBackground, target, restingY_};
  Sequence close = TweenSequence(sequence_);
  // All steps are inserted at 0, so the callback waits for the longest of them.
  close.SetTarget(panelParent).OnComplete(std::move(onComplete));
  for (const PanelAnimationStep& step : config_.Steps) {
    const Tween tween = panel.TweenTo(close, step.Kind, step.Out, step.OutDuration);
    if (tween.IsActive()) close.Insert(0, tween.SetEase(step.OutEase));
  }
}

}  // namespace lw
