#pragma once

#include "engine/ui/button.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "framework/views/view_factory.h"
#include "savegame/model/load_error.h"

namespace lw {

class IEventBus;

// Explains why the savegame could not be loaded from the server.
class SaveGameFeedbackPanelView final : public PanelView {
 public:
  void ShowNotLoggedIn();
  void ShowUpdateGame();
  void ShowBadConnection();

  // Without this, none of the three shows the support button.
  void EnableSupport() { hasSupport_ = true; }
  Observable<Unit> OnSupportClicked() const { return notLoggedInSupportButton_.OnClick(); }

 private:
  void Bind() override;
  void ShowProblem(std::string text, bool offerSupport);

  Label& notLoggedInText_ = Child<Label>("NotLoggedInText");
  Button& notLoggedInOkButton_ = Child<Button>("NotLoggedInOkButton");
  Button& notLoggedInSupportButton_ = Child<Button>("NotLoggedInSupportButton");
  bool hasSupport_ = false;
};

// Opens that panel whenever a load from the server fails.
class SaveGameFeedbackPanelController final : public LazyPanelController<SaveGameFeedbackPanelView> {
 public:
  LW_INJECT(SaveGameFeedbackPanelController(ViewMaker<SaveGameFeedbackPanelView> createView, IEventBus& bus,
                                            IDisposer& disposer));

  // Gives the panel its support button. Call it before the panel first opens.
  void OfferSupport(Action contactSupport) { contactSupport_ = std::move(contactSupport); }

 private:
  void InitializeView() override;
  void Explain(LoadErrorReason reason);

  IDisposer& disposer_;
  Action contactSupport_;
};

// Says that the device and the cloud hold the same progress. It opens in a view context, without arguments.
class ProgressSynchronizedView final : public PanelView {};

class ProgressSynchronizedInstaller final : public UiViewInstaller<ProgressSynchronizedView> {
 private:
  void Install(Container& context) override;
};

// Shows a savegame's text in a field.
class InitSavegameView final : public PanelView {
 public:
  // The field takes the text at once while the panel is visible, and again whenever the panel is shown or hidden.
  void SetSavegameStr(std::string text);
  void SetVisible(bool visible) override;

 private:
  TextField& inputField_ = Child<TextField>("InputField");
  std::string savegameStr_;
};

// Opens that panel with a savegame's text, where a developer can read and select it (the developer tools show the
// running game's compressed savegame with it). The view goes again once the panel has closed: the text may be long.
class SavegameTextPanelController final : public LazyPanelController<InitSavegameView> {
 public:
  LW_INJECT(SavegameTextPanelController(IViewFactory<InitSavegameView>& views, IDisposer& disposer));

  void Show(std::string text);
};

}  // namespace lw
