#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_view.h"
#include "ui/popups/popup_banner.h"
#include "ui/widgets/reward_package_view.h"
#include "ui/widgets/vtl_button.h"

// The views that every special mine fills with its own objectives: the super mines, the event mine and the island.

namespace lw {

// Opens by itself inside a special mine once its last tier is reached, after that tier's card: End, or go on playing.
class MineObjectivesCompletedPanelView final : public PanelView {
 public:
  Label& Message = Child<Label>("Message");
  VtlButton& EndMineButton = Child<VtlButton>("EndButton");
  VtlButton& ContinueButton = Child<VtlButton>("ContinueButton");
  Label& EndMineButtonText = Child<Label>("EndButton/Caption");
  Label& ContinueButtonText = Child<Label>("ContinueButton/Caption");
  Node& EndMineTutorialArrow = Child("EndButton/Arrow");
};

// The card of a tier just reached, which drops in while what it paid flies to its counters.
class EventRewardNotificationView final : public PopupBannerView {
 public:
  RewardPackageView& Package = Attach<RewardPackageView>("panel/Package");
  Node& PanelCenter = Child("panel");
};

// A picture and a line of what a finished special mine brought; it closes by itself or on a tap.
class MainlandMineRewardPopupView final : public PopupBannerView {
 public:
  Image& RewardImage = Child<Image>("panel/Picture");
  Label& Description = Child<Label>("panel/Description");
};

}  // namespace lw
