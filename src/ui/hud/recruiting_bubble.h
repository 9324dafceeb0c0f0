#pragma once

#include <string>

#include "engine/json/fields.h"
#include "framework/panels/panel_controller.h"
#include "ui/hud/hud_events.h"
#include "ui/hud/hud_view.h"

namespace lw {

class IHighestContinentTypeProvider;
struct HrBubbleNotifier;
struct Savegame;

// content/config/recruiting.json.
struct RecruitingConfig {
  std::string CareersUrl;

  LW_FIELDS(CareersUrl)
};

// The invitation to work on the game is meant for German speakers who own the gold mine, once.
class HrHudModel {
 public:
  LW_INJECT(HrHudModel(Savegame& savegame, IHighestContinentTypeProvider& progress));

  ReadOnlyProperty<bool> ShouldShowHudButton() const { return shouldShowHudButton_; }
  void HrBubbleClicked();

 private:
  HrBubbleNotifier& notifier_;
  ReactiveProperty<bool> shouldShowHudButton_;
};

class HrPopUpView final : public PanelView {
 public:
  VtlButton& ApplyButton = Child<VtlButton>("Apply");
};

// The bubble would open the invitation. It is deliberately kept hidden, whatever the model says.
class HrBubbleController final : public LegacyLazyPanelController<HrPopUpView> {
 public:
  // `bubble` is the HUD's "HrPopUpHud".
  LW_INJECT(HrBubbleController(ViewMaker<HrPopUpView> createView, HudBubble& bubble, HrHudModel& model,
                               const RecruitingConfig& config));

 private:
  void InitializeView() override;

  const RecruitingConfig& config_;
};

}  // namespace lw
