/*
 * Runs the panels around the platform's game services: the sign-in hint, a plain list screen and
 * the offer to connect. A click event for achievements or the leaderboard goes to the shared
 * OnButtonClicked, which asks the authentication service and then either runs the given platform
 * call or opens the hint under the button's headline. The list screen is filled by its caller
 * through Show. The connect panel lives in a context of its own, which its button disposes of.
 */
#include "features/platform/ui/platform_panels.h"

#include "backend/features/account/platform_games.h"
#include "engine/container/container.h"
#include "features/platform/platform_events.h"
#include "localization/script_localization.h"
#include "player_services/settings/email_service.h"

namespace lw {

// The platform's name is looked up first and then handed to the sign-in text as its argument.
void SocialFeedbackPanelView::InitNotLoggedInText() {
  NotLoggedInText.SetText(
      ScriptLocalization::Get("SignInToSeeAchievements", ScriptLocalization::Get("GamePlatformName")));
}

PlatformScreenButtonController::PlatformScreenButtonController(ViewMaker<SocialFeedbackPanelView> createView,
                                                               ISocialAuthenticationService& authentication,
                                                               IEmailService& email, std::string headlineTerm)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      authentication_(authentication),
      email_(email),
      headlineTerm_(std::move(headlineTerm)) {}

// Without a support address the contact button is hidden, so its handler can't be reached by a
// tap. The subscription belongs to the view's disposer, not to the controller's, and so ends with
// the view.
void PlatformScreenButtonController::InitializeView() {
  SocialFeedbackPanelView& view = Panel();
  view.InitNotLoggedInText();
  view.ContactUsButton.GetNode().SetActive(email_.HasAddress());
  view.ContactUsButton.OnClick().Subscribe(ViewDisposer(), [this] { email_.OpenEmail(); });
}

// This game runs in no engine editor, so a signed-in player always sees the platform's own screen.
void PlatformScreenButtonController::OnButtonClicked(Action showPlatformScreen) {
  // The answer may come after this method has returned, so the action is captured by value. The
  // empty last callback does nothing: on that path neither the platform's screen nor the hint
  // opens.
  authentication_.IsAuthenticated().Then(
      Disposer(),
      [this, showPlatformScreen](bool signedIn) {
        if (signedIn) return showPlatformScreen();
        // The headline is set before the panel opens, so the hint never shows under an earlier
        // term. A view without a headline is still opened.
        if (Label* headline = Panel().Headline()) headline->SetTerm(headlineTerm_);
        OpenPanel();
      },
      [] {});
}

AchievementController::AchievementController(ViewMaker<SocialFeedbackPanelView> createView,
                                             ISocialAuthenticationService& authentication,
                                             ISocialPlatformService& platform, IEmailService& email)
    : PlatformScreenButtonController(std::move(createView), authentication, email, "Achievements") {
  // The inner lambda holds only the platform reference, so the action can be copied and run later
  // without touching this controller.
  Subscribe<AchievementsButtonClickedEvent>(
      [this, &platform] { OnButtonClicked([&platform] { platform.ShowAchievementUi(); }); });
}

LeaderBoardController::LeaderBoardController(ViewMaker<SocialFeedbackPanelView> createView,
                                             ISocialAuthenticationService& authentication,
                                             ISocialPlatformService& platform, IEmailService& email)
    : PlatformScreenButtonController(std::move(createView), authentication, email, "Leaderboard") {
  Subscribe<LeaderBoardButtonClickedEvent>(
      [this, &platform] { OnButtonClicked([&platform] { platform.ShowLeaderboardUi(); }); });
}

// Replaces the whole list at each call: the old rows are destroyed before the new ones are built,
// so two calls never add up. Three texts give three rows and a hidden EmptyText; an empty vector
// gives no rows and shows EmptyText alone.
void PlatformScreenView::ShowLines(const std::vector<std::string>& lines) {
  for (Node* line : Lines.Children()) line->Destroy();
  for (const std::string& text : lines)
    BuildTemplate("platform/screen_line", Lines).Find("Text")->Get<Label>()->SetText(text);
  // Without lines the plate would stand empty above the text that says so.
  Lines.SetActive(!lines.empty());
  EmptyText.GetNode().SetActive(lines.empty());
}

// The screen is filled first and opened last. The lines are copied into labels, so the caller's
// vector need not outlive the call.
void PlatformScreenController::Show(const std::string& headlineTerm, const std::vector<std::string>& lines) {
  PlatformScreenView& view = Panel();
  if (Label* headline = view.Headline()) headline->SetTerm(headlineTerm);
  view.ShowLines(lines);
  OpenPanel();
}

ConnectToPlatformPanelController::ConnectToPlatformPanelController(ConnectToPlatformPanelView& view,
                                                                   const OpenConnectToPlatformPanelCommand& command,
                                                                   ISocialPlatformService& platform,
                                                                   ISubContextDisposer& context, IDisposer& disposer)
    : view_(view), command_(command), platform_(platform), context_(context), disposer_(disposer) {}

void ConnectToPlatformPanelController::Initialize() {
  // A text given with the command wins; an empty one is replaced by the general text with the
  // platform's name in it.
  view_.Text.SetText(command_.Text.empty()
                         ? ScriptLocalization::Get("ConnectToPlatformText", ScriptLocalization::Get("GamePlatformName"))
                         : command_.Text);
  view_.ConnectButton.OnClick().Subscribe(disposer_, [this] {
    platform_.ChangeSocialPlatformState();
    // Disposing of the context comes last, since it ends the panel that this handler belongs to;
    // the platform call must already have been made.
    context_.Dispose();
  });
}

// The back button is left to a controller of its own, so ConnectToPlatformPanelController handles
// nothing but the connect tap.
void ConnectToPlatformPanelInstaller::Install(Container& context) {
  context.BindSingle<ConnectToPlatformPanelController>();
  context.BindSingle<ClosePanelWithBackButtonController<ConnectToPlatformPanelView>>();
}

}  // namespace lw
