/*
 * Opens the recruiting panel from a HUD bubble and the careers address from that panel. The model
 * holds the condition for the button and remembers the click; the controller connects bubble,
 * model and panel.
 */
#include "ui/hud/recruiting_bubble.h"

#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "localization/localization_store.h"
#include "map/model/map_model.h"
#include "savegame/model/savegame.h"
#include "savegame/model/tutorial_records.h"

namespace lw {
namespace {

bool SpeaksGerman() {
  // Either the system's locale or the language chosen in the game is enough.
  const auto isGerman = [](const Language& language) { return language.LocalizedName == "Deutsch"; };
  return isGerman(Languages::GetLanguageFromLocale(SystemLocale())) ||
         isGerman(LocalizationStore::Get().CurrentLanguage());
}

}  // namespace

// The condition is worked out once, here, so a mine unlocked or a language changed later does not
// alter it. It reads notifier_, which must therefore be initialised first.
HrHudModel::HrHudModel(Savegame& savegame, IHighestContinentTypeProvider& progress)
    : notifier_(savegame.Notifiers->HrBubbleNotifier),
      shouldShowHudButton_(progress.HighestUnlockedMineNumber() >= IMineIdentifierData::GoldMineId && SpeaksGerman() &&
                           !notifier_.HasClickedBubble) {}

void HrHudModel::HrBubbleClicked() {
  // Recorded before the property changes, so that its subscribers already find the click noted.
  notifier_.HasClickedBubble = true;
  shouldShowHudButton_.Set(false);
}

HrBubbleController::HrBubbleController(ViewMaker<HrPopUpView> createView, HudBubble& bubble, HrHudModel& model,
                                       const RecruitingConfig& config)
    : LegacyLazyPanelController(std::move(createView)), config_(config) {
  model.ShouldShowHudButton().Subscribe(Disposer(), [&bubble] { bubble.SetVisible(false); });
  bubble.Button().OnClick().Subscribe(Disposer(), [this, &model] {
    model.HrBubbleClicked();
    OpenPanel();
  });
}

void HrBubbleController::InitializeView() {
  Panel().ApplyButton.OnPointerUpAsObservable().Subscribe(Disposer(), [this] {
    // The event goes out before the address is opened.
    Publish<HrPanelApplyButtonPressedEvent>();
    OpenAddress(config_.CareersUrl);
  });
}

}  // namespace lw
