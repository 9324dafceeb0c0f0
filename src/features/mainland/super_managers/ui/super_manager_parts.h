#pragma once

#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "ui/widgets/progress_bar.h"

namespace lw {

// The pill that names a super manager's rarity: the template's "RarityBackground" with its label "Rarity", or the
// label of another name. Each place paints it in its own two colours of the rarity's look.
class SuperManagerRarityPillView final : public View {
 public:
  using LookColor = std::string SuperManagerRarityLook::*;

  explicit SuperManagerRarityPillView(std::string_view label = "Rarity") : name_(Child<Label>(label)) {}

  void Show(SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities, LookColor text, LookColor pill);
  // In the colours of the hiring popups.
  void ShowHired(SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities) {
    Show(rarity, rarities, &SuperManagerRarityLook::HireTextColor, &SuperManagerRarityLook::HireBackgroundColor);
  }

 private:
  Image& pill_ = Child<Image>("");
  Label& name_;
};

// The way to the next boost on a super manager's upgrade panel: the bar, and what the next level or promotion brings.
class SuperManagerNextBoostView final : public View {
 public:
  ProgressBar& Bar = Child<ProgressBar>("Progress");
  Label& Text = Child<Label>("NextBoost");
};

}  // namespace lw
