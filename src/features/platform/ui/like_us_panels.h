#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class HudBubble;
class ILikeUsModel;
class LikeUsInstaller;

// A button that leads to one of the game's social pages, with the caption that its controller sets.
struct SocialMediaPageButton {
  Button& Tapped;
  Label& Caption;

  static SocialMediaPageButton Of(Button& button);
};

// A page button's caption says whether the page has been liked; a tap likes it and opens it.
class FacebookLikeUsSettingsController {
 public:
  FacebookLikeUsSettingsController(ILikeUsModel& model, SocialMediaPageButton button, IDisposer& disposer);
};

class InstagramLikeUsSettingsController {
 public:
  InstagramLikeUsSettingsController(ILikeUsModel& model, SocialMediaPageButton button, IDisposer& disposer);
};

// The invitation to the two pages.
class LikeUsView final : public PanelView {
 public:
  Label& Text = Child<Label>("Text");
  VtlButton& OpenFacebookButton = Child<VtlButton>("OpenFacebookButton");
  VtlButton& OpenInstagramButton = Child<VtlButton>("OpenInstagramButton");
};

// Leaving the invitation through a page keeps it; closing it in any other way puts it away for good.
class LikeUsPanelController final : public Implements<PanelController<LikeUsView>, IInitializable> {
 public:
  LW_INJECT(LikeUsPanelController(LikeUsView& view, ILikeUsModel& model, IDisposer& disposer));

  void Initialize() override;

 private:
  void OnBackButtonPressed() override { Panel().ClosePanelWithAnimation(); }
  void FacebookButtonPressed();
  void InstagramButtonPressed();
  void CheckIfRemovesBubble();

  ILikeUsModel& model_;
  IDisposer& disposer_;
  // The page buttons listen before the panel does, so a page is liked and opened before the panel closes.
  FacebookLikeUsSettingsController facebook_;
  InstagramLikeUsSettingsController instagram_;
  bool clearBubble_ = true;
};

class LikeUsInstaller final : public UiViewInstaller<LikeUsView> {
 private:
  void Install(Container& context) override;
};

// The HUD's invitation bubble. It stays hidden, whatever the model says; its tap would open the invitation.
class LikeUsBubbleController final : public AbstractController {
 public:
  LW_INJECT(LikeUsBubbleController(HudBubble& bubble, ILikeUsModel& model,
                                   IViewContextFactory<LikeUsInstaller>& panels));
};

}  // namespace lw
