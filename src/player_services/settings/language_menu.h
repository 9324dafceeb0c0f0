#pragma once

#include "player_services/settings/settings_events.h"
#include "player_services/settings/settings_panel.h"

namespace lw {

struct Language;

class LanguageButtonModel final : public AbstractModel {
 public:
  LanguageButtonModel(const Language& language, IPlayerPrefs& prefs) : language_(language), prefs_(prefs) {}

  // The language's own name for itself; a development build adds the English one.
  std::string Caption() const;
  bool LanguageActive() const;
  // Switches to it and rebuilds the game scene, unless it is the current language.
  void ActivateLanguage();

 private:
  const Language& language_;
  IPlayerPrefs& prefs_;
};

class LanguageButtonView final : public View {
 public:
  Observable<Unit> OnClick() const { return Child<Button>("").OnClick(); }
  void SetLanguage(const std::string& name) { text_.SetText(name); }
  void SetLanguageActive(bool active);
  void SetRowSeparatorVisible(bool visible) { Child("RowSeparator").SetActive(visible); }

 private:
  Label& text_ = Child<Label>("LanguageText");
};

class LanguagesSettingsView final : public SettingsSubPanelView {
 public:
  // The button's node gets that name.
  LanguageButtonView& AddLanguageButton(std::string_view name);

 private:
  Node& layout_ = Child("Layout");
};

class LanguagesSettingsController final : public LegacyLazyPanelController<LanguagesSettingsView> {
 public:
  LW_INJECT(LanguagesSettingsController(ViewMaker<LanguagesSettingsView> createView, IPlayerPrefs& prefs));

 private:
  void InitializeView() override;

  IPlayerPrefs& prefs_;
};

}  // namespace lw
