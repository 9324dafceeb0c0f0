#pragma once

#include <string>

#include "domain/upgrade_factor.h"
#include "engine/assets/sprite.h"
#include "framework/panels/panel_view.h"
#include "mine/production/swipe_navigation.h"

namespace lw {

class ForceTouchButton;
class Slider;

// The panel of a shaft, the elevator or the warehouse: its stats, and what upgrading it costs and brings.
class MineStatsInfoPanelView final : public PanelView, public ISwipeNavigationView {
 public:
  MineStatsInfoPanelView();

  void SetHeadLineText(std::string text);
  void SetPortraitSprite(Sprite sprite);
  // The portrait, and the place where the area's active card may stand instead, as large as a card in the collection.
  Node& Portrait() const { return portraitFrame_; }
  Node& CardPlace() const { return cardPlace_; }
  void ShowCardInsteadOfPortrait(bool shown);

  // The amount under the slider: the present one at once, then every change.
  Observable<UpgradeFactor> SelectedAmount() const;
  void SelectAmount(UpgradeFactor amount);

  // The upgrade.
  ForceTouchButton& UpgradeButton() const { return upgradeButton_; }
  void SetNumberOfLevelsToUpgrade(int levels);
  void SetUpgradeCost(double cost);
  void SetButtonColor(bool interactable, bool boosted);
  void SetMaxLevelReached(bool reached);

  // The way to the next milestone, with a preview of where the upgrade would lead; or a full bar.
  void SetNextBoost(int level, int levelIncrease, int nextMilestone, int previousMilestone);
  void SetMaxLevelBoost();
  // What that milestone pays, and where the super cash sets out from when it does.
  void SetNextSuperCashGain(double amount);
  Node& SuperCashAnimationStart() const { return superCash_; }

  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }
  void SetElevatorGuideVisible(bool visible) { elevatorGuide_.SetActive(visible); }

  Observable<Unit> NavigationButtonLeft() const override;
  Observable<Unit> NavigationButtonRight() const override;
  void SetNavigationAvailable(bool available) override;
  Node& StatViewContainer() const override { return stats_; }

 private:
  void ShowProgress(Node& bar, double progress) const;
  void ShowSelectedAmount(UpgradeFactor amount);

  Image& portrait_;
  Node& portraitFrame_;
  Node& cardPlace_;
  Node& head_;
  float portraitHeight_;
  Node& stats_;
  ForceTouchButton& upgradeButton_;
  Slider& slider_;
  Label& upgradeLabel_;
  Label& levels_;
  Label& cost_;
  Label& nextBoost_;
  Node& progressBar_;
  Node& previewBar_;
  Node& superCash_;
  Label& superCashGain_;
  Node& tutorialArrow_;
  Node& elevatorGuide_;
  Button& left_;
  Button& right_;
};

}  // namespace lw
