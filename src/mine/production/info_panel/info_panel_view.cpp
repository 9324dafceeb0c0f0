/*
 * Draws what the controllers push in and offers the player's input as observables. The slider is
 * the one source of the selected amount: SelectedAmount reads it, SelectAmount moves it, and the
 * highlight follows through the subscription made in the constructor. Milestone progress is drawn
 * by stretching the anchors of two bars.
 */
#include "mine/production/info_panel/info_panel_view.h"

#include <algorithm>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/script_localization.h"
#include "ui/widgets/force_touch.h"
#include "ui/widgets/price_color.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// The slider gives each amount a stretch of length 1.
UpgradeFactor AmountAtSliderValue(float value) {
  // The cast drops the fraction, so 1.0 and 1.7 both give amount 1. A value past the last stretch
  // is held at Max.
  return std::min(static_cast<UpgradeFactor>(static_cast<int>(value)), UpgradeFactor::Max);
}

}  // namespace

MineStatsInfoPanelView::MineStatsInfoPanelView()
    : portrait_(Child<Image>("Portrait")),
      portraitFrame_(Child("PortraitFrame")),
      cardPlace_(Child("CardPlace")),
      head_(Child("Head")),
      portraitHeight_(head_.Size().Y),
      stats_(Child("Stats")),
      upgradeButton_(Child<ForceTouchButton>("Upgrade")),
      slider_(Child<Slider>("Amounts")),
      upgradeLabel_(Child<Label>("UpgradeLabel")),
      levels_(Child<Label>("Levels")),
      cost_(Child<Label>("Cost")),
      nextBoost_(Child<Label>("NextBoost")),
      // The card of the collection, beside them, has bars of the same names.
      progressBar_(Child("MilestoneBar/Progress")),
      previewBar_(Child("MilestoneBar/Preview")),
      superCash_(Child("SuperCash")),
      superCashGain_(Child<Label>("SuperCashGain")),
      tutorialArrow_(Child("TutorialArrow")),
      elevatorGuide_(Child("ElevatorGuide")),
      left_(Child<Button>("NavigateLeft")),
      right_(Child<Button>("NavigateRight")) {
  // This also runs at once, so the highlight starts on the slider's present amount.
  SelectedAmount().Subscribe(*this, [this](UpgradeFactor amount) { ShowSelectedAmount(amount); });
}

void MineStatsInfoPanelView::SetHeadLineText(std::string text) {
  Headline()->SetText(std::move(text));
}

void MineStatsInfoPanelView::SetPortraitSprite(Sprite sprite) {
  portrait_.SetSprite(sprite);
}

void MineStatsInfoPanelView::ShowCardInsteadOfPortrait(bool shown) {
  portraitFrame_.SetActive(!shown);
  cardPlace_.SetActive(shown);
  // The card and the portrait differ in height. portraitHeight_ was measured in the constructor,
  // before any change here, so the way back restores the original height.
  head_.SetHeight(shown ? cardPlace_.Size().Y : portraitHeight_);
}

Observable<UpgradeFactor> MineStatsInfoPanelView::SelectedAmount() const {
  // Dragging from 1.2 to 1.8 stays within one amount and emits nothing; crossing 2.0 emits once.
  return slider_.Value().Select(&AmountAtSliderValue).DistinctUntilChanged();
}

void MineStatsInfoPanelView::SelectAmount(UpgradeFactor amount) {
  // A slider already within the amount's stretch stays where it is. Otherwise a drag to 1.7,
  // reported back as amount 1, would snap the handle to 1.0.
  if (amount != AmountAtSliderValue(slider_.Value().Value())) slider_.SetValue(static_cast<float>(amount));
}

void MineStatsInfoPanelView::SetNumberOfLevelsToUpgrade(int levels) {
  levels_.SetText(ScriptLocalization::LevelUpX(levels));
}

void MineStatsInfoPanelView::SetUpgradeCost(double cost) {
  cost_.SetText(NumberFormatter::MoneyMinifyFormat(cost));
}

void MineStatsInfoPanelView::SetButtonColor(bool interactable, bool boosted) {
  cost_.SetColor(PriceColor(Data(), interactable, boosted));
}

// Sets every part for both cases, because the same view can turn from an area at its maximum to
// one that is not.
void MineStatsInfoPanelView::SetMaxLevelReached(bool reached) {
  Child("CostPlate").SetActive(!reached);
  levels_.GetNode().SetActive(!reached);
  upgradeLabel_.SetText(reached ? ScriptLocalization::MAX() : ScriptLocalization::Upgrade());
}

void MineStatsInfoPanelView::SetNextBoost(int level, int levelIncrease, int nextMilestone, int previousMilestone) {
  nextBoost_.SetText(Format("{1} {0}.", nextMilestone, ScriptLocalization::Next_boost_at_level()));
  // With milestones 25 and 50, level 30 and an increase of 10, the bars get 5/25 = 0.2 and 15/25 =
  // 0.6. The double avoids integer division, which would give 0 for both. The two milestones must
  // differ, since their distance is the divisor.
  const double span = nextMilestone - previousMilestone;
  ShowProgress(progressBar_, (level - previousMilestone) / span);
  // An upgrade beyond the milestone gives more than 1, which ShowProgress caps at a full bar.
  ShowProgress(previewBar_, (level + levelIncrease - previousMilestone) / span);
}

void MineStatsInfoPanelView::SetMaxLevelBoost() {
  nextBoost_.SetText(ScriptLocalization::Max_Level_Boost());
  ShowProgress(progressBar_, 1);
}

void MineStatsInfoPanelView::SetNextSuperCashGain(double amount) {
  superCashGain_.SetText("+" + NumberFormatter::MinifyFormat(amount));
  superCash_.SetActive(amount > 0);
}

Observable<Unit> MineStatsInfoPanelView::NavigationButtonLeft() const {
  return left_.OnClick();
}

Observable<Unit> MineStatsInfoPanelView::NavigationButtonRight() const {
  return right_.OnClick();
}

void MineStatsInfoPanelView::SetNavigationAvailable(bool available) {
  left_.GetNode().SetActive(available);
  right_.GetNode().SetActive(available);
}

// A bar that has started is never so short that its round ends overlap.
void MineStatsInfoPanelView::ShowProgress(Node& bar, double progress) const {
  const double least = Data().Float("min-bar-width");
  // Without this, a bar with no progress would still be drawn at the least width.
  bar.SetActive(progress > 0.00001);
  // Maps progress onto the range from the least width to 1: with a least width of 0.1, a progress
  // of 0.5 gives 0.1 + 0.9 * 0.5 = 0.55. The least width must not exceed 1, or the bounds of the
  // clamp would be reversed.
  bar.SetAnchors({0, 0}, {static_cast<float>(std::clamp(least + (1 - least) * progress, least, 1.0)), 1});
}

void MineStatsInfoPanelView::ShowSelectedAmount(UpgradeFactor amount) {
  // One highlight node moves between the amounts. Each amount's node is found by its enumerator's
  // name and needs a child called Seat.
  Child("Selection").SetParent(Child(EnumName(amount) + "/Seat"));
}

}  // namespace lw
