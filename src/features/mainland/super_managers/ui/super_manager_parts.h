#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "ui/widgets/progress_bar.h"

namespace lw {

class IDisposer;
class ManagerPortraitView;
struct ManagerIconConfig;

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
  // What the next level would reach, paler over the bar: its track is clear, its fill the bar's own.
  ProgressBar& Preview = Child<ProgressBar>("Preview");
  // The bar's empty track and its fill, in the pictures of the rarity.
  Image& Track = Child<Image>("Progress");
  Image& Fill = Child<Image>("Progress/Fill");
  Image& PreviewFill = Child<Image>("Preview/Fill");
  Label& Text = Child<Label>("NextBoost");
};

// A super manager's portrait wherever it shows: the picture, the rarity's frame, the icon of the area, and one icon per
// passive, lit as far as the promotions have unlocked them.
class SuperManagerPortraits {
 public:
  LW_INJECT(SuperManagerPortraits(const ISuperManagerData& data, const ManagerIconConfig& icons,
                                  const SuperManagerRarityConfig& rarities))
      : data_(data), icons_(icons), rarities_(rarities) {}

  // An owned one: each promotion that unlocks a passive lights its icon.
  void ShowOwned(ManagerPortraitView& portrait, const ISuperManagerModel& model, IDisposer& owner) const;
  // One of the tables, as a collection entry, offer or hire shows it: every passive still grey. Locked, it is grey
  // under a lock.
  void ShowPreview(ManagerPortraitView& portrait, int superManagerId, bool unlocked = true) const;
  // The parts that a super manager's row adds to the portrait of a normal manager's card.
  void ShowRegionAndPassives(ManagerPortraitView& portrait, const ISuperManagerModel& model, IDisposer& owner) const;

  std::vector<Sprite> PassiveEffectIcons(std::span<const SuperManagerPassiveType> passives) const;
  Sprite RegionIcon(ManagerArea area) const;
  Sprite EffectIcon(int superManagerId) const;
  // The look of each rarity, which the frames follow and the panels around a portrait take up.
  const SuperManagerRarityConfig& Rarities() const { return rarities_; }

 private:
  const ISuperManagerData& data_;
  const ManagerIconConfig& icons_;
  const SuperManagerRarityConfig& rarities_;
};

}  // namespace lw
