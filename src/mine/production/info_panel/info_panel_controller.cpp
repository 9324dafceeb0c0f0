#include "mine/production/info_panel/info_panel_controller.h"

#include "engine/core/numeric.h"
#include "mine/production/info_panel/upgradeable_controller.h"
#include "mine/production/swipe_navigation.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_targets.h"

namespace lw {

AbstractInfoPanelController::AbstractInfoPanelController(const InfoPanelServices& services, ManagerArea area)
    : LegacyPanelController(Instantiate<MineStatsInfoPanelView>(services.Config.InfopanelPrefab, services.Root)),
      services_(services),
      area_(area),
      swipeController_(services.SwipeControllerFactory.Create(Panel())) {
  Panel().GetNode().SetName(EnumName(area) + "Panel");
  Panel().SetPortraitSprite(Sprite::Named(services.Config.PortraitFor(area)));
  services.Panels.Register(area, Panel());
  services.Swipe.PanelTrigger().Subscribe(Disposer(), [this](ManagerArea next) {
    const bool isForThisPanel = next == area_ && services_.Swipe.PanelKind() == SwipePanelKind::Stats;
    isForThisPanel ? OnSwipedTo() : swipeController_.DeactivateSwipe();
  });
}

IDisposer& AbstractInfoPanelController::OpenFor(AbstractUpgradeableModel& upgrade, int tier) {
  Unbind();
  OpenPanel();
  services_.Swipe.CurrentArea(area_, tier);
  Make<UpgradeableController>(shown_, shown_, Panel(), upgrade, services_.CashType);
  swipeController_.ActivateSwipe();
  return shown_;
}

void AbstractInfoPanelController::GainSuperCash(double amount) {
  const RewardFlights::Reward reward{
      .Resource = HudResourceType::SuperCash, .Amount = amount, .Particles = Saturate<int>(amount)};
  if (services_.Flights.Launch(Panel().SuperCashAnimationStart(), reward)) SoundService::PlaySfxGetSuperCash();
}

void AbstractInfoPanelController::OnPanelClosed() {
  Unbind();
  LegacyPanelController::OnPanelClosed();
}

UpgradeStatsController& AbstractInfoPanelController::AddRow(const DisplayedStatEntry& entry) {
  const MineStatsInfoPanelConfig& config = services_.Config;
  const std::string& background =
      rows_.size() % 2 == 0 ? config.StatsBackgroundSpriteBright : config.StatsBackgroundSpriteDark;
  auto& view = Instantiate<UpgradeStatsView>(config.StatsContainerView, Panel().StatViewContainer(), entry, background);
  return *rows_.emplace_back(&Make<UpgradeStatsController>(Disposer(), view));
}

void AbstractInfoPanelController::Unbind() {
  shown_.Clear();
  for (UpgradeStatsController* row : rows_) row->DisposeStat();
  swipeController_.DeactivateSwipe();
}

}  // namespace lw
