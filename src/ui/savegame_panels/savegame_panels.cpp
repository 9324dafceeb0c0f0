/*
 * Tells the player why a savegame failed to load from the server, and shows a savegame's text in a
 * field. A failed load event reaches the feedback controller, which opens its panel and turns the
 * reason into one of three messages, all passed through ShowProblem. The text controller hands its
 * view the text before it opens the panel.
 */
#include "ui/savegame_panels/savegame_panels.h"

#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "savegame/model/savegame_events.h"

namespace lw {

void SaveGameFeedbackPanelView::ShowNotLoggedIn() {
  ShowProblem(ScriptLocalization::LogIntoXToLoadYourSavegame(ScriptLocalization::Get("GamePlatformName")), true);
}

void SaveGameFeedbackPanelView::ShowUpdateGame() {
  ShowProblem(ScriptLocalization::CloudSavegameVersionTooHigh(), false);
}

void SaveGameFeedbackPanelView::ShowBadConnection() {
  ShowProblem(ScriptLocalization::SomethingWentWrong(), true);
}

void SaveGameFeedbackPanelView::Bind() {
  PanelView::Bind();
  notLoggedInOkButton_.OnClick().Subscribe(*this, [this] { ClosePanelWithAnimation(); });
}

void SaveGameFeedbackPanelView::ShowProblem(std::string text, bool offerSupport) {
  notLoggedInText_.SetText(std::move(text));
  // Sets the button either way, since the same view can show another problem later: a version
  // problem hides the button that an authentication failure showed.
  notLoggedInSupportButton_.GetNode().SetActive(offerSupport && hasSupport_);
}

SaveGameFeedbackPanelController::SaveGameFeedbackPanelController(ViewMaker<SaveGameFeedbackPanelView> createView,
                                                                 IEventBus& bus, IDisposer& disposer)
    : LazyPanelController(std::move(createView), disposer), disposer_(disposer) {
  bus.OnEvent<ServerSavegameLoadedEvent>().Subscribe(disposer, [this](const ServerSavegameLoadedEvent& event) {
    if (!event.Successful()) Explain(event.ErrorReason);
  });
}

void SaveGameFeedbackPanelController::InitializeView() {
  // With no action, hasSupport_ stays false and the button is hidden for every reason.
  if (!contactSupport_) return;
  Panel().EnableSupport();
  Panel().OnSupportClicked().Subscribe(disposer_, contactSupport_);
}

void SaveGameFeedbackPanelController::Explain(LoadErrorReason reason) {
  OpenPanel();
  switch (reason) {
    case LoadErrorReason::Authenticate: return Panel().ShowNotLoggedIn();
    case LoadErrorReason::SavegameVersionTooHigh: return Panel().ShowUpdateGame();
    // A reason without a case of its own counts as a connection problem, with support offered.
    default: return Panel().ShowBadConnection();
  }
}

void ProgressSynchronizedInstaller::Install(Container& context) {
  context.BindSingle<ClosePanelWithBackButtonController<ProgressSynchronizedView>>();
}

void InitSavegameView::SetSavegameStr(std::string text) {
  savegameStr_ = std::move(text);
  // While the panel is hidden the text is only stored; SetVisible puts it in the field.
  if (Visible()) inputField_.SetText(savegameStr_);
}

void InitSavegameView::SetVisible(bool visible) {
  // Filled before the base class changes the visibility, so the panel does not appear with an
  // earlier text.
  inputField_.SetText(savegameStr_);
  PanelView::SetVisible(visible);
}

SavegameTextPanelController::SavegameTextPanelController(IViewFactory<InitSavegameView>& views, IDisposer& disposer)
    : LazyPanelController<InitSavegameView>([&views]() -> InitSavegameView& { return views.Instantiate(); }, disposer,
                                            ClosedView::Released) {}

void SavegameTextPanelController::Show(std::string text) {
  Panel().SetSavegameStr(std::move(text));
  OpenPanel();
}

}  // namespace lw
