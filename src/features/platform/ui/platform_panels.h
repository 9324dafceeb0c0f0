#pragma once

#include <string>
#include <vector>

#include "backend/features/account/account_events.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEmailService;
class ISocialAuthenticationService;
class ISocialPlatformService;

// Asks the player to sign in to the platform's game services before its screens can be seen.
class SocialFeedbackPanelView final : public PanelView {
 public:
  Label& NotLoggedInText = Child<Label>("NotLoggedInText");
  VtlButton& ContactUsButton = Child<VtlButton>("ContactUsButton");

  // The sign-in text names the platform of this machine.
  void InitNotLoggedInText();
};

// The achievements and leaderboard buttons: the platform's own screen while signed in, else the sign-in panel headed
// with the button's term.
class PlatformScreenButtonController : public LegacyLazyPanelController<SocialFeedbackPanelView> {
 protected:
  PlatformScreenButtonController(ViewMaker<SocialFeedbackPanelView> createView,
                                 ISocialAuthenticationService& authentication, IEmailService& email,
                                 std::string headlineTerm);

  void OnButtonClicked(Action showPlatformScreen);

 private:
  void InitializeView() override;

  ISocialAuthenticationService& authentication_;
  IEmailService& email_;
  std::string headlineTerm_;
};

class AchievementController final : public PlatformScreenButtonController {
 public:
  LW_INJECT(AchievementController(ViewMaker<SocialFeedbackPanelView> createView,
                                  ISocialAuthenticationService& authentication, ISocialPlatformService& platform,
                                  IEmailService& email));
};

class LeaderBoardController final : public PlatformScreenButtonController {
 public:
  LW_INJECT(LeaderBoardController(ViewMaker<SocialFeedbackPanelView> createView,
                                  ISocialAuthenticationService& authentication, ISocialPlatformService& platform,
                                  IEmailService& email));
};

// A screen of the platform's game services: a headline and a line for each entry.
class PlatformScreenView final : public PanelView {
 public:
  Node& Lines = Child("Lines");
  Label& EmptyText = Child<Label>("EmptyText");

  void ShowLines(const std::vector<std::string>& lines);
};

class PlatformScreenController final : public LegacyLazyPanelController<PlatformScreenView> {
 public:
  LW_INJECT(PlatformScreenController(ViewMaker<PlatformScreenView> createView))
      : LegacyLazyPanelController(std::move(createView), ClosedView::Released) {}

  // Opens the screen under the headline's term, with the lines as they are then.
  void Show(const std::string& headlineTerm, const std::vector<std::string>& lines);
};

// Offers the sign-in to the platform's game services, which the cloud's progress needs.
class ConnectToPlatformPanelView final : public PanelView {
 public:
  Label& Text = Child<Label>("Text");
  VtlButton& ConnectButton = Child<VtlButton>("ConnectButton");
};

// The connect button signs in, as the settings' own does, and closes the panel.
class ConnectToPlatformPanelController final : public Implements<IInitializable> {
 public:
  LW_INJECT(ConnectToPlatformPanelController(ConnectToPlatformPanelView& view,
                                             const OpenConnectToPlatformPanelCommand& command,
                                             ISocialPlatformService& platform, ISubContextDisposer& context,
                                             IDisposer& disposer));

  void Initialize() override;

 private:
  ConnectToPlatformPanelView& view_;
  OpenConnectToPlatformPanelCommand command_;
  ISocialPlatformService& platform_;
  ISubContextDisposer& context_;
  IDisposer& disposer_;
};

class ConnectToPlatformPanelInstaller final : public UiViewInstaller<ConnectToPlatformPanelView> {
 public:
  using Arguments = TypeList<OpenConnectToPlatformPanelCommand>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
