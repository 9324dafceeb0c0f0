/*
 * Turns the state handed in by callers into colours, texts and icons of one node. Most setters
 * write straight to the child widgets, so where two touch the same widget the later call wins and
 * the caller's order matters. What outlasts a call is the colour scheme, the major and grey flags
 * that together decide the glow, and the arrow's rest height, which Bind records before any
 * bounce. Two serial disposables hold the running tweens, one for the arrow and one for the
 * reveal. The connection line is optional and is checked before use.
 */
#include "features/skills/ui/tree/skill_node_view.h"

#include <fmt/core.h>

#include "engine/animation/particle_emitter.h"
#include "engine/core/random.h"
#include "engine/tween/node_tweens.h"
#include "features/skills/skill_node_config.h"
#include "localization/script_localization.h"
#include "ui/widgets/ui_line.h"

namespace lw {
namespace {

constexpr float GrayScaleIconAlpha = 0.6f;
constexpr float MajorIconScale = 1.2f;
constexpr float ArrowBounceHeight = 2;

// A text that does not parse gives a default Color instead of an error.
Color ParseColor(const std::string& text) {
  return Color::Parse(text).value_or(Color{});
}

}  // namespace

SkillNodeColors SkillNodeColors::From(const SkillNodeColorScheme& scheme) {
  // The values are matched to the fields by position. All six are Colors, so two swapped entries
  // would still compile.
  return {ParseColor(scheme.PrimaryColor),     ParseColor(scheme.SecondaryColor), ParseColor(scheme.ConnectionColor),
          ParseColor(scheme.ConnectionLocked), ParseColor(scheme.LockedColor1),   ParseColor(scheme.LockedColor2)};
}

void SkillNodeView::Bind() {
  // Both the bounce target and the reset after it count from this height, so showing the arrow
  // repeatedly does not make it drift.
  arrowRestY_ = upgradeArrow_.Position().Y;
  SetIsSelected(false);
  SetIsMajorSkill(false);
}

void SkillNodeView::SetLevel(int level) {
  levelText_.SetText(fmt::format("{} {}", ScriptLocalization::Level(), level));
  // The cast avoids integer division: level 3 fills 0.3 of the bar, where 3 / 10 in integers would
  // give 0.
  stars_.SetFill(static_cast<float>(level) / 10);
}

// Locking replaces the label text, while unlocking leaves it alone. SetLevel therefore belongs
// before this call; after it, the level would overwrite "Locked".
void SkillNodeView::SetIsLocked(bool locked) {
  closeLock_.SetActive(locked);
  ApplyLockedColors(locked);
  if (locked) {
    SetLockedText();
  } else {
    openLock_.SetActive(false);
  }
}

// A locked node's line is left to SetConnectionColor, because its colour depends on whether the
// node is next.
void SkillNodeView::ApplyLockedColors(bool locked) {
  if (locked) {
    SetColors(scheme_.Locked1, scheme_.Locked2);
  } else {
    SetColors(scheme_.Primary, scheme_.Secondary);
    if (connection_) connection_->SetColor(scheme_.Connection);
  }
  SetIconGrayScale(locked);
}

void SkillNodeView::SetColorScheme(const SkillNodeColors& scheme) {
  scheme_ = scheme;
  SetColors(scheme.Primary, scheme.Secondary);
}

void SkillNodeView::SetColors(Color primary, Color secondary) {
  background_.SetColor(primary);
  ring_.SetColor(secondary);
}

// This method and SetIsMajorSkill each store one flag and work out the glow from both, so they can
// be called in either order.
void SkillNodeView::SetIconGrayScale(bool grayScale) {
  grayScale_ = grayScale;
  icon_.SetGreyscale(grayScale);
  icon_.SetAlpha(grayScale ? GrayScaleIconAlpha : 1);
  glow_.SetActive(!grayScale && isMajor_);
}

void SkillNodeView::SetConnectionColor(bool isNextSkill) {
  if (connection_) connection_->SetColor(isNextSkill ? scheme_.Connection : scheme_.ConnectionLocked);
}

// Undoes part of SetIsLocked(true), so it has to follow that call. With enough points both locks
// end up hidden.
void SkillNodeView::SetIsUnlockable(bool hasEnoughSkillPointsToUnlock) {
  closeLock_.SetActive(false);
  openLock_.SetActive(!hasEnoughSkillPointsToUnlock);
  SetColors(UnlockableColor, scheme_.Locked2);
  levelText_.SetText(ScriptLocalization::Unlock());
}

void SkillNodeView::SetUpgradeArrowVisibility(bool visible) {
  upgradeArrow_.SetActive(visible);
  if (!visible) {
    // Clearing kills the tween, and its OnKill handler lowers the flag and puts the arrow back at
    // rest.
    arrowBounce_.Clear();
    return;
  }
  // Repeated syncs ask for a visible arrow again and again; without this check each would restart
  // the bounce.
  if (arrowBouncing_) return;
  arrowBouncing_ = true;
  TweenMoveY(arrowBounce_, upgradeArrow_, arrowRestY_ + ArrowBounceHeight, 1)
      .SetEase(Ease::InOutSine)
      .SetLoops(Tween::Forever, LoopType::Yoyo)
      .OnKill([this] {
        arrowBouncing_ = false;
        upgradeArrow_.SetY(arrowRestY_);
      });
}

void SkillNodeView::HideExtraIcons() {
  // Goes through the setter rather than only hiding the arrow, so that the bounce stops as well.
  SetUpgradeArrowVisibility(false);
  openLock_.SetActive(false);
  closeLock_.SetActive(false);
}

void SkillNodeView::SetLockedText() {
  levelText_.SetText(ScriptLocalization::Locked());
}

void SkillNodeView::SetIsSelected(bool selected) {
  selected_.SetActive(selected);
}

void SkillNodeView::SetSkillIconSprite(std::string_view sprite) {
  icon_.SetSprite(sprite);
}

void SkillNodeView::SetSkillGlow(bool on) {
  glow_.SetActive(on);
}

void SkillNodeView::SetIsMajorSkill(bool major) {
  isMajor_ = major;
  const float size = major ? MajorSkillSize : SkillSize;
  GetNode().SetSize({size, size});
  icon_.GetNode().SetScale(major ? MajorIconScale : 1);
  SetSkillGlow(major && !grayScale_);
}

void SkillNodeView::SetTutorialArrowVisible(bool visible) {
  if (TutorialArrow) TutorialArrow->SetActive(visible);
}

// Writes to the widgets only and keeps the stored scheme, which the reveal later fades toward.
void SkillNodeView::SetUndiscovered(Color color1, Color color2, Color color3) {
  SetColors(color1, color2);
  HideExtraIcons();
  SetLockedText();
  SetIconGrayScale(true);
  starsGray_.SetColor(color3);
  stars_.SetFill(0);
  SetTutorialArrowVisible(false);
  if (connection_) connection_->SetColor(color3);
}

Disposable SkillNodeView::AnimateFromUndiscovered(double delay, double seconds, Ease ease) {
  particleFx_.SetColor(Random::Looks().Range(0, 2) == 0 ? scheme_.Primary : scheme_.Secondary);
  // The starting colours are copied once. Reading them from the widgets at each step would
  // compound the fade, since each step overwrites them.
  const Color fromPrimary = background_.GetColor();
  const Color fromSecondary = ring_.GetColor();
  const Color fromStars = starsGray_.GetColor();
  Sequence sequence = TweenSequence(reveal_);
  sequence.AppendInterval(delay)
      .AppendCallback([this] { particleFx_.Play(); })
      .Append(TweenValue(sequence, 0.0, 1.0, seconds, [this, fromPrimary, fromSecondary, fromStars](double share) {
                const auto t = static_cast<float>(share);
                // A linear blend: a channel going from 0.8 to 0.4 stands at 0.7 when t is 0.25.
                background_.SetColor(fromPrimary + (scheme_.Locked1 - fromPrimary) * t);
                ring_.SetColor(fromSecondary + (scheme_.Locked2 - fromSecondary) * t);
                starsGray_.SetColor(fromStars + (Color{} - fromStars) * t);
                // The line can start from the stars' colour because SetUndiscovered gives both the
                // same one.
                if (connection_) connection_->SetColor(fromStars + (scheme_.ConnectionLocked - fromStars) * t);
              }).SetEase(ease));
  return sequence.AsDisposable();
}

// Default is also where the reveal ends for the grey stars, so a fade cut short and a node shown
// without one look alike. The disc, ring and line are left to the caller.
void SkillNodeView::ResetAnimations() {
  reveal_.Clear();
  starsGray_.SetColor(Color{});
}

// The line starts at the node's own position, so the node must be placed first.
void SkillNodeView::SetConnectionPoints(Vec2 parentPosition) {
  if (connection_) connection_->SetPoints({GetNode().Position(), parentPosition});
}

void SkillNodeView::SetConnectionPoints(std::vector<Vec2> points) {
  if (!connection_) return;
  connection_->SetPoints(std::move(points));
  // Makes the line the last of its siblings: among 5 children that is index 4.
  connection_->GetNode().SetSiblingIndex(connection_->GetNode().Parent()->ChildCount() - 1);
}

}  // namespace lw
