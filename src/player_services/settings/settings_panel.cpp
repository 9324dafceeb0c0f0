/*
 * Builds the settings panel anew for each opening and ties its controls to the sound,
 * notification, preference, account and clipboard services. The open command leads to
 * InitializeView, which sets the switches, turns the collected entries into buttons and then binds
 * the account area and the player's info lines. Subscriptions made for a view hang on
 * ViewDisposer, while the controller itself lives on between openings. Entries that ask for it go
 * through CloseThen, which delays their action until the panel has closed.
 */
#include "player_services/settings/settings_panel.h"

#include "backend/features/account/platform_games.h"
#include "engine/ui/image.h"
#include "framework/events/ui_events.h"
#include "framework/platform/build_info.h"
#include "localization/script_localization.h"
#include "player_services/ab_test_features.h"
#include "player_services/active_ab_test.h"
#include "player_services/notification_service.h"
#include "savegame/model/savegame.h"
#include "ui/audio/sound_service.h"
#include "ui/services/copy_to_clipboard.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

Button& SettingsView::AddEntry(const SettingsEntry& entry) {
  // The template must have an Icon with an image, a Caption with a label and a button on its root,
  // as these lookups are used without a check.
  Node& node = BuildTemplate("settings/entry", Child("Entries"));
  node.SetName(entry.Name);
  node.Find("Icon")->Get<Image>()->SetSprite(entry.Icon);
  node.Find("Caption")->Get<Label>()->SetTerm(entry.Term);
  return *node.Get<Button>();
}

SettingsController::SettingsController(ViewMaker<SettingsView> createView, const SettingsEntries& entries,
                                       IPlayerPrefs& prefs, INotificationPermissionModel& notifications,
                                       ICopyToClipboardService& clipboard, SettingsAccountArea& account,
                                       IActiveAbTestInfoModel& testInfo)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      entries_(entries),
      prefs_(prefs),
      notifications_(notifications),
      clipboard_(clipboard),
      account_(account),
      testInfo_(testInfo) {
  Subscribe<OpenSettingsMenuCommand>([this] { OpenOrCloseWithAnimationWhenAlreadyOpen(); });
  // The player leaves for one of the game's pages.
  const auto closeForPage = [this] {
    // The event can arrive while the settings are not showing, and then there is no panel to
    // close.
    if (IsVisible()) Panel().ClosePanelWithAnimation();
  };
  Subscribe<LikingUsEvent>(closeForPage);
}

void SettingsController::InitializeView() {
  SettingsView& view = Panel();
  // The service stores muting while the switch shows sound, so the value is negated both ways:
  // muted true shows as off, and switching on calls MuteMusic(false).
  BindSwitch(view.MusicToggle, !SoundService::MusicMuted(), [](bool on) { SoundService::MuteMusic(!on); });
  BindSwitch(view.SoundToggle, !SoundService::SfxMuted(), [](bool on) { SoundService::MuteSfx(!on); });
  BindSwitch(view.PushNotificationToggle, notifications_.AreNotificationsEnabled().Value(),
             [this](bool on) { notifications_.AreNotificationsEnabled().Set(on); });
  BindSwitch(view.BatterySaverToggle, prefs_.EnableHighPerformanceMode.Get(),
             [this](bool on) { prefs_.EnableHighPerformanceMode.Set(on); });

  // The flag outlives the view. If the last panel went away before its closing callback ran, a
  // flag left true would make the new panel ignore such taps.
  closing_ = false;
  for (const SettingsEntry& entry : entries_.InOrder()) {
    Button& button = view.AddEntry(entry);
    if (entry.OnTap && entry.ClosesSettingsFirst) {
      // The action is copied into the handler, which therefore does not depend on the entry
      // staying where it is in the list.
      button.OnClick().Subscribe(ViewDisposer(), [this, tap = entry.OnTap] { CloseThen(tap); });
    } else if (entry.OnTap) {
      button.OnClick().Subscribe(ViewDisposer(), entry.OnTap);
    }
    if (entry.OnMade) entry.OnMade(button, ViewDisposer());
  }
  account_.Bind(view.PlatformArea, view.ConnectionInfoText, ViewDisposer());
  BindPlayerInfo();
}

// A second tap while the panel slides away acts no second time.
void SettingsController::CloseThen(const Action& next) {
  if (closing_) return;
  closing_ = true;
  // Subscribed before the closing starts, so that the closed signal cannot be missed. First limits
  // it to one signal, and the flag is cleared before the action runs, so the action finds the
  // controller ready for another tap.
  Panel().AfterPanelClosed().First().Subscribe(ViewDisposer(), [this, next] {
    closing_ = false;
    next();
  });
  Panel().ClosePanelWithAnimation();
}

// The stored state is shown first and the value current at subscription is skipped, so opening the
// panel never writes a setting back; onChanged runs only for later changes.
void SettingsController::BindSwitch(Toggle& toggle, bool isOn, Callback<void(bool)> onChanged) {
  toggle.SetOn(isOn);
  toggle.IsOn().SkipLatestValueOnSubscribe().Subscribe(ViewDisposer(), std::move(onChanged));
}

// What the support needs to know about a player.
void SettingsController::BindPlayerInfo() {
  Label& text = Panel().PlayerInfoText;
  IPlayerCommunityInfoService& community = account_.Community();
  community.PlayerInfoText().Subscribe(ViewDisposer(), [&text](const std::string& line) { text.SetText(line); });
  // White stands for no test, and could not be read on the panel.
  community.TextColor().Subscribe(ViewDisposer(), [&text, usual = text.GetColor()](Color color) {
    text.SetColor(color == Color{1, 1, 1} ? usual : color);
  });
  // The connection line carries the test info, when there is one. It follows the plain line of the account area,
  // which was bound first.
  CombineLatest(
      account_.ConnectionLine(), testInfo_.ActiveTestInfo(),
      [](const std::string& connected, const std::string& testInfo) { return std::pair(connected, testInfo); })
      .Subscribe(ViewDisposer(), [this](const std::pair<std::string, std::string>& line) {
        // Kept apart from the shown text, because the copy button needs the plain connection line
        // and adds the test info itself.
        connected_ = line.first;
        Panel().ConnectionInfoText.SetText(ConnectedText(line.first, line.second));
      });
  // Always three parts: the test info is empty without a test.
  Panel().PlayerInfoCopyButton.OnClick().Subscribe(ViewDisposer(), [this] {
    // With the info "A", the connection "B" and no test, the copied text is "A B " with a closing
    // space.
    clipboard_.CopyToClipboard(
        Format("{0} {1} {2}", Panel().PlayerInfoText.Text(), connected_, testInfo_.ActiveTestInfo().Value()));
    Publish(OpenTextBannerEvent{ScriptLocalization::Get("PlayerIdCopied")});
  });
}

}  // namespace lw
