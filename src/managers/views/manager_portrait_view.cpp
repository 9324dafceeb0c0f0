#include "managers/views/manager_portrait_view.h"

#include <algorithm>

#include "engine/core/change.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

ManagerPortraitView::ManagerPortraitView()
    : frame_(Child<Image>("Frame")),
      picture_(Child<Image>("Picture")),
      lock_(Child("Lock")),
      marker_(Child("Elsewhere")),
      markerIcon_(Child<Image>("ElsewhereIcon")),
      place_(Child<Label>("Place")),
      region_(Child<Image>("RegionIcon")),
      passives_(Child("Passives")),
      icons_{&Child("Passive1"), &Child("Passive2"), &Child("Passive3")},
      effectImages_{&Child<Image>("Passive1/Effect"), &Child<Image>("Passive2/Effect"),
                    &Child<Image>("Passive3/Effect")},
      levelBadge_(Child("LevelBadge")),
      level_(Child<Label>("Level")),
      blueArrow_(Child("BlueArrow")),
      redArrow_(Child("RedArrow")),
      rental_(Child("Rental")),
      rentalTime_(Child<Label>("RentalTime")),
      markerY_(marker_.Position().Y) {}

void ManagerPortraitView::SetStats(Sprite manager, Sprite frame, std::optional<Sprite> region, bool isUnlocked) {
  picture_.SetSprite(manager);
  picture_.SetGreyscale(!isUnlocked);
  frame_.SetSprite(frame);
  SetSuperManagerRegion(region);
  lock_.SetActive(!isUnlocked);
  HideAssignedToAnotherTarget();
  // A reused portrait may have shown a super manager before.
  SetLevel(std::nullopt);
  SetRentalSeconds(std::nullopt);
  SetEffectIcons({});
  SetUnlockedPassivesCount(0);
  SetUpgradeArrows(false, false);
}

void ManagerPortraitView::SetSuperManagerRegion(std::optional<Sprite> region) {
  region_.GetNode().SetActive(region.has_value());
  if (region) region_.SetSprite(*region);
}

void ManagerPortraitView::ShowAssignedToAnotherTarget(std::string place, std::optional<Sprite> mineIcon) {
  place_.SetText(std::move(place));
  markerIcon_.GetNode().SetActive(mineIcon.has_value());
  if (mineIcon) markerIcon_.SetSprite(*mineIcon);
  marker_.SetActive(true);
}

void ManagerPortraitView::HideAssignedToAnotherTarget() {
  marker_.SetActive(false);
}

void ManagerPortraitView::SetLevel(std::optional<std::string> level) {
  levelBadge_.SetActive(level.has_value());
  if (level) level_.SetText(std::move(*level));
}

void ManagerPortraitView::SetEffectIcons(std::span<const Sprite> icons) {
  for (int i = 0; i < PassiveSlotCount; ++i) {
    const bool has = i < static_cast<int>(icons.size());
    effectImages_[i]->SetSprite(has ? icons[i] : Sprite());
    icons_[i]->SetActive(has);
  }
  passives_.SetActive(!icons.empty());
  SetUnlockedPassivesCount(unlockedPassives_);
}

void ManagerPortraitView::SetUnlockedPassivesCount(int count) {
  unlockedPassives_ = count;
  for (int i = 0; i < PassiveSlotCount; ++i) {
    const bool lit = i < count;
    effectImages_[i]->SetGreyscale(!lit);
    effectImages_[i]->SetAlpha(lit ? 1.f : UnlitPassiveAlpha);
  }
}

Node& ManagerPortraitView::GetEffectIcon(int count) {
  return *icons_.at(static_cast<std::size_t>(count - 1));
}

Image& ManagerPortraitView::GetEffectImage(int count) {
  return *effectImages_.at(static_cast<std::size_t>(count - 1));
}

void ManagerPortraitView::SetUpgradeArrows(bool levelUp, bool promotion) {
  blueArrow_.SetActive(levelUp);
  redArrow_.SetActive(promotion);
}

void ManagerPortraitView::SetRentalSeconds(std::optional<std::int64_t> seconds) {
  showsRental_ = seconds.has_value();
  rental_.SetActive(showsRental_);
  if (seconds) rentalTime_.SetText(NumberFormatter::ConvertTimeToShortString(static_cast<double>(*seconds), true));
  // The marker stands on the timer.
  marker_.SetY(showsRental_ ? markerY_ + MarkerLiftOverRental : markerY_);
}

void ManagerPortraitView::SetHasAnimation(bool animated) {
  picture_.GetNode().SetIgnoresPointer(!animated);
  if (ChangeTo(animated_, animated)) Breathe(animated_ && GetNode().IsActiveInHierarchy());
}

// Only while it is shown: a pooled portrait waits still. Between its breaths the picture rests, so that a panel of
// portraits is not redrawn in every frame for them.
void ManagerPortraitView::OnEnable() {
  Breathe(animated_);
}

void ManagerPortraitView::OnDisable() {
  Breathe(false);
}

void ManagerPortraitView::Breathe(bool breathing) {
  breath_.Clear();
  picture_.GetNode().SetScale(1);
  if (!breathing) return;
  Sequence breath = TweenSequence(breath_);
  breath.AppendInterval(BreathPauseSeconds)
      .Append(TweenScale(breath, picture_.GetNode(), BreathScale, BreathSeconds / 2)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(2, LoopType::Yoyo))
      .SetLoops(Tween::Forever, LoopType::Restart);
}

}  // namespace lw
