#include "managers/views/manager_portrait_view.h"

#include <algorithm>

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
      stars_(Child("Stars")),
      starImages_{&Child<Image>("Star1"), &Child<Image>("Star2"), &Child<Image>("Star3"), &Child<Image>("Star4"),
                  &Child<Image>("Star5")},
      levelBadge_(Child("LevelBadge")),
      level_(Child<Label>("Level")),
      blueArrow_(Child("BlueArrow")),
      redArrow_(Child("RedArrow")),
      rental_(Child("Rental")),
      rentalTime_(Child<Label>("RentalTime")),
      markerY_(marker_.Position().Y) {}

void ManagerPortraitView::SetStats(Sprite manager, Sprite frame, bool isUnlocked) {
  picture_.SetSprite(manager);
  picture_.SetGreyscale(!isUnlocked);
  frame_.SetSprite(frame);
  lock_.SetActive(!isUnlocked);
  HideAssignedToAnotherTarget();
  // A reused portrait may have shown a super manager before.
  SetLevel(std::nullopt);
  SetRentalSeconds(std::nullopt);
  SetStars(0, 0);
  SetUpgradeArrows(false, false);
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

void ManagerPortraitView::SetStars(int lit, int shown) {
  shownStars_ = std::min(shown, StarCount);
  for (int i = 0; i < StarCount; ++i) {
    starImages_[i]->GetNode().SetActive(i < shownStars_);
    starImages_[i]->SetSprite(Sprite::Named(i < lit ? "icons/star" : "icons/star_empty"));
  }
  stars_.SetActive(shownStars_ > 0);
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

}  // namespace lw
