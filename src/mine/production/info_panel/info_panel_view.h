#pragma once

#include <string>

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

  // The upgrade. The slider's four positions are the values of UpgradeFactor.
  ForceTouchButton& UpgradeButton() const { return upgradeButton_; }
  Slider& UpgradeMultiplierSlider() const { return slider_; }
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

  Button& NavigationButtonLeft() const override { return left_; }
  Button& NavigationButtonRight() const override { return right_; }
  void SetLeftNavigationAvailable(bool available) override;
  void SetRightNavigationAvailable(bool available) override;
  Node& StatViewContainer() const override { return stats_; }

 private:
  void ShowProgress(Node& bar, double progress) const;
  void ShowSelectedAmount(int position);

  Image& portrait_;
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
