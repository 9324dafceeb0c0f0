/*
 * Declares the settings panel's view, the base for panels that open on top of it, and the
 * controller that drives both opening and binding. The view only finds its controls and builds
 * entry buttons; what a control does is decided in the controller. The controller holds references
 * to its services, so they must outlive it.
 */
#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "player_services/settings/platform_account.h"
#include "player_services/settings/settings_entries.h"

namespace lw {

class IActiveAbTestInfoModel;
class ICopyToClipboardService;
class INotificationPermissionModel;
class IPlayerPrefs;

class SettingsView final : public PanelView {
 public:
  // The references are bound by node name while the view is constructed, so renaming a node in the
  // template needs the same change here.
  Toggle& MusicToggle = Child<Toggle>("MusicToggle");
  Toggle& SoundToggle = Child<Toggle>("SoundToggle");
  Toggle& PushNotificationToggle = Child<Toggle>("PushNotificationToggle");
  // It is on for high performance, and off to save the battery.
  Toggle& BatterySaverToggle = Child<Toggle>("BatterySaverToggle");

  PlatformSpecificStoreView& PlatformArea = Attach<PlatformSpecificStoreView>("PlatformArea");
  Label& PlayerInfoText = Child<Label>("PlayerInfoText");
  Label& ConnectionInfoText = Child<Label>("ConnectionInfoText");
  Button& PlayerInfoCopyButton = Child<Button>("PlayerInfoCopyButton");

  // Returns the new button without a click handler; the controller attaches that.
  Button& AddEntry(const SettingsEntry& entry);
};

// A panel that opens over the settings, and leaves them open.
class SettingsSubPanelView : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(SettingsView)}; }
};

// OpenSettingsMenuCommand opens the panel, or closes it when it is open.
class SettingsController final : public LegacyLazyPanelController<SettingsView> {
 public:
  LW_INJECT(SettingsController(ViewMaker<SettingsView> createView, const SettingsEntries& entries, IPlayerPrefs& prefs,
                               INotificationPermissionModel& notifications, ICopyToClipboardService& clipboard,
                               SettingsAccountArea& account, IActiveAbTestInfoModel& testInfo));

 private:
  void InitializeView() override;
  // Shows isOn without reporting it, then passes each later change to onChanged.
  void BindSwitch(Toggle& toggle, bool isOn, Callback<void(bool)> onChanged);
  void BindPlayerInfo();
  // Runs next after the panel has closed, and ignores further calls until then.
  void CloseThen(const Action& next);

  const SettingsEntries& entries_;
  IPlayerPrefs& prefs_;
  INotificationPermissionModel& notifications_;
  ICopyToClipboardService& clipboard_;
  SettingsAccountArea& account_;
  IActiveAbTestInfoModel& testInfo_;
  // The last connection line without test info, kept for the copy button.
  std::string connected_;
  // True from a tap handled by CloseThen until the panel has closed or a new one is set up.
  bool closing_ = false;
};

}  // namespace lw
