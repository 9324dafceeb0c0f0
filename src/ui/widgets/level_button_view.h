#pragma once

#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// The button beside a shaft, the elevator or the warehouse; its template is "parts/level_button".
class LevelButtonView final : public View {
 public:
  VtlButton& GetButton() const { return button_; }

  void SetLevel(int level);
  // One arrow from 1, two from 10, three from 50.
  void SetNumberOfAffordableLevelUpgrades(int count);
  void SetBargainEffectActive(bool active) { bargainFlame_.SetActive(active); }

 private:
  VtlButton& button_ = Child<VtlButton>("");
  Label& levelText_ = Child<Label>("LevelText");
  Label& levelNumber_ = Child<Label>("LevelNumber");
  Node& upgradeArrowOne_ = Child("UpgradeArrowOne");
  Node& upgradeArrowTen_ = Child("UpgradeArrowTen");
  Node& upgradeArrowFifty_ = Child("UpgradeArrowFifty");
  Node& bargainFlame_ = Child("BargainFlame");
};

}  // namespace lw
