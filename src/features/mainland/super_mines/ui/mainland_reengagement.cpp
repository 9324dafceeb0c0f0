#include "features/mainland/super_mines/ui/mainland_reengagement.h"

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/camera/camera_switch.h"
#include "map/model/map_events.h"
#include "map/model/mine_switch.h"
#include "map/view/map_view.h"
#include "savegame/model/mine_records.h"
#include "ui/hud/hud_view.h"
#include "ui/popups/screen_fading.h"

namespace lw {

namespace {

constexpr int EarlyPlayerLevels = 3;

}  // namespace

MainlandReengagementModel::MainlandReengagementModel(const MainlandReengagementConfig& config,
                                                     ISuperFeatureSavegamePersistence& record,
                                                     IMainlandSystemStateModel& mainland, IMainlandData& data,
                                                     const IMineIdentifierData& mines, IMineSwitchService& switches,
                                                     const MineSavegame& mine)
    : config_(config),
      record_(record),
      mainland_(mainland),
      data_(data),
      mines_(mines),
      selectedMine_(mine.MineNumber) {
  const auto engaged = [this](int closedMine) {
    if (mines_.IsMainlandMine(closedMine)) record_.ResetLastEngagedTime();
  };
  engaged(selectedMine_);
  switches.MineClosedObservable().Subscribe(Disposer(), engaged);
}

DateTime MainlandReengagementModel::NextReengagementTime() const {
  const bool early = mainland_.AmountOfCompletedMainlandLevels().Value() < EarlyPlayerLevels;
  const ReengagementDurationSettings& hours = config_.GetDurationSettings(early);
  const DateTime due = record_.LastEngagedTime().Value().AddHours(hours.HoursOfInactivityToReengage);
  const DateTime shown = record_.ReengagementPanelLastShownTimestamp().Value();
  return shown < due ? due : shown.AddHours(hours.HoursUntilReengagementReminder);
}

bool MainlandReengagementModel::ShouldReengage() const {
  return record_.IsTutorialMainlandMineEnded().Value() && Clock::UtcNow() >= NextReengagementTime() &&
         mines_.IsNormalMine(selectedMine_) &&
         mainland_.HighestUnlockedSuperMineId().Value() != data_.GetLastSuperMineId();
}

void MainlandReengagementModel::MarkReengagementPanelShown() {
  record_.ShowReengagementBubble().Set(true);
  record_.MarkReengagementPanelShown();
}

ReadOnlyProperty<bool> MainlandReengagementModel::ShouldShowBubble() const {
  return record_.ShowReengagementBubble();
}

void MainlandReengagementModel::DismissBubble() {
  record_.ShowReengagementBubble().Set(false);
}

void MainlandReengagementInterstitialFactory::Create() {
  if (!open_.IsDisposed()) return;
  model_.MarkReengagementPanelShown();
  const bool onMap = CameraSwitchService::ActiveCameraType() == VTLCameraType::MapCamera;
  open_ = popups_
              .Create(SimpleInterstitialVto{.Header = ScriptLocalization::Get("MainlandReengagePanelHeader"),
                                            .Description = ScriptLocalization::Get("MainlandReengagePanelBody"),
                                            .HeaderSprite = Sprite::Named(config_.ReengagementSprite),
                                            .BackgroundSprite = Sprite::Named(config_.BackgroundSprite),
                                            .OnClickAction =
                                                [this, onMap] {
                                                  model_.DismissBubble();
                                                  if (onMap) {
                                                    bus_.Publish(MoveCameraToTargetCommand{MapFocus::Mainland});
                                                    return;
                                                  }
                                                  fading_.FadeOutFadeIn([&bus = bus_] {
                                                    bus.Publish(OpenMapCommand{MapFocus::Mainland});
                                                  });
                                                },
                                            .AutoCloseOnClick = onMap})
              .AddTo(disposer_);
}

MainlandReengagementInterstitialScheduler::MainlandReengagementInterstitialScheduler(
    MainlandReengagementModel& model, MainlandReengagementInterstitialFactory& factory) {
  ForPanel<MapView>(OnEvent<OpenPanelEvent>()).Subscribe(Disposer(), [&model, &factory](MapView*) {
    if (model.ShouldReengage()) factory.Create();
  });
}

MainlandReengagementBubbleController::MainlandReengagementBubbleController(
    HudBubble& bubble, MainlandReengagementModel& model, MainlandReengagementInterstitialFactory& factory,
    const MainlandReengagementConfig& config) {
  bubble.SetButtonImage(Sprite::Named(config.BubbleSprite));
  bubble.SetNotification(false);
  model.ShouldShowBubble().Subscribe(Disposer(), [&bubble](bool shown) { bubble.SetVisible(shown); });
  bubble.Button().OnClick().Subscribe(Disposer(), [&model, &factory] {
    factory.Create();
    model.DismissBubble();
  });
}

}  // namespace lw
