/*
 * Offers a button for each supported language and switches the game to the one clicked. The
 * controller pairs a model with each button; a click goes to the model, which changes the store
 * and publishes LanguageChangedEvent, and every pair then redraws itself from the store.
 */
#include "player_services/settings/language_menu.h"

#include "engine/platform/platform.h"
#include "framework/events/game_events.h"
#include "localization/languages.h"
#include "localization/localization_store.h"
#include "utility/preferences/player_prefs.h"
#include "utility/text/format.h"

namespace lw {

std::string LanguageButtonModel::Caption() const {
  if (!Platform::Get().IsDevelopmentBuild()) return std::string(language_.LocalizedName);
  return Format("{0} - ({1})", language_.LocalizedName, language_.NameInEnglish);
}

bool LanguageButtonModel::LanguageActive() const {
  // Compares addresses, not contents, so language_ has to be the very object that the store holds;
  // a copy would never count as active.
  return &LocalizationStore::Get().CurrentLanguage() == &language_;
}

void LanguageButtonModel::ActivateLanguage() {
  if (LanguageActive()) return;
  // The store changes before the event, because the buttons read it when the event arrives. The
  // reload is published last, once the fonts and the preference have followed.
  LocalizationStore::Get().SetCurrentLanguage(language_);
  Publish<LanguageChangedEvent>();
  FontAssetLocalizeService::LoadFontAssets();
  prefs_.PlayerHasSetLanguageManually.Set(true);
  Publish<ReloadGameSceneEvent>();
}

void LanguageButtonView::SetLanguageActive(bool active) {
  Child("ActiveIndicator").SetActive(active);
  text_.SetColor(Data().Colour(active ? "active-color" : "inactive-color"));
}

LanguageButtonView& LanguagesSettingsView::AddLanguageButton(std::string_view name) {
  // The left button of each row draws the line under both.
  const bool startsRow = layout_.ChildCount() % 2 == 0;
  // The count above is taken before this button joins the layout, so children 0, 2 and 4 start a
  // row.
  auto& button = Instantiate<LanguageButtonView>("settings/language", layout_);
  button.GetNode().SetName(std::string(name));
  button.SetRowSeparatorVisible(startsRow);
  return button;
}

LanguagesSettingsController::LanguagesSettingsController(ViewMaker<LanguagesSettingsView> createView,
                                                         IPlayerPrefs& prefs)
    : LegacyLazyPanelController(std::move(createView)), prefs_(prefs) {
  Subscribe<OpenLanguagesSettingsButtonClickedEvent>([this] { OpenPanel(); });
}

void LanguagesSettingsController::InitializeView() {
  for (const Language* language : SupportedLanguages::GetLocalizedNamesOfAllSupportedLanguages()) {
    auto& model = Make<LanguageButtonModel>(Disposer(), *language, prefs_);
    LanguageButtonView& button = Panel().AddLanguageButton(language->NameInEnglish);
    const auto syncViewWithModel = [&model, &button] {
      button.SetLanguage(model.Caption());
      button.SetLanguageActive(model.LanguageActive());
    };
    // Called once directly, since the event comes only with a later change.
    syncViewWithModel();
    Subscribe<LanguageChangedEvent>(syncViewWithModel);
    button.OnClick().Subscribe(Disposer(), [&model] { model.ActivateLanguage(); });
  }
}

}  // namespace lw
