/*
 * Runs the life of a stats panel, from the making of its view to the binding and unbinding of one
 * area. Rows are added without views; InitializeView gives them their views and then registers the
 * panel, which runs the waiting fillers. OpenFor ends the previous bindings before it makes new
 * ones, and closing or disposal ends them too, so whatever hangs on shown_ lasts for one opening.
 */
#include "mine/production/info_panel/info_panel_controller.h"

#include "engine/core/numeric.h"
#include "mine/production/info_panel/upgradeable_controller.h"
#include "mine/production/swipe_navigation.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_targets.h"

namespace lw {

void MineStatsInfoPanels::Register(ManagerArea area, MineStatsInfoPanelView& view) {
  views_[Index(area)] = &view;
  for (const Filler& fill : fillers_[Index(area)]) fill(view);
}

void MineStatsInfoPanels::WhenMade(ManagerArea area, Filler fill) {
  if (MineStatsInfoPanelView* view = Get(area)) fill(*view);
  // Stored even if it has just run, because Register runs the whole list on each view it is given.
  // The move has to follow the call, which still needs the function.
  fillers_[Index(area)].push_back(std::move(fill));
}

AbstractInfoPanelController::AbstractInfoPanelController(const InfoPanelServices& services, ManagerArea area)
    : LegacyLazyPanelController([&services]() -> MineStatsInfoPanelView& {
        // The base is constructed before services_, so the lambda captures the parameter. The
        // services must outlive this controller.
        return Instantiate<MineStatsInfoPanelView>(services.Config.InfopanelPrefab, services.Root);
      }),
      services_(services),
      area_(area) {
  services.Swipe.PanelTrigger().Subscribe(Disposer(), [this](ManagerArea next) {
    // A swipe to another area, or in another kind of panel, only stops the swiping here. Until the
    // view is first made there is no swipe controller to stop.
    const bool isForThisPanel = next == area_ && services_.Swipe.PanelKind() == SwipePanelKind::Stats;
    if (isForThisPanel) {
      OnSwipedTo();
    } else if (swipeController_) {
      swipeController_->DeactivateSwipe();
    }
  });
}

void AbstractInfoPanelController::InitializeView() {
  MineStatsInfoPanelView& panel = Panel();
  panel.GetNode().SetName(EnumName(area_) + "Panel");
  panel.SetPortraitSprite(Sprite::Named(services_.Config.PortraitFor(area_)));
  swipeController_ = &services_.SwipeControllerFactory.Create(panel);
  const MineStatsInfoPanelConfig& config = services_.Config;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Backgrounds alternate by position: rows 0 and 2 are bright, 1 and 3 dark.
    const std::string& background = i % 2 == 0 ? config.StatsBackgroundSpriteBright : config.StatsBackgroundSpriteDark;
    rows_[i].Controller->Show(Instantiate<UpgradeStatsView>(config.StatsContainerView, panel.StatViewContainer(),
                                                            *rows_[i].Entry, background));
  }
  // Comes last so that the fillers find the portrait and all rows in place.
  services_.Panels.Register(area_, panel);
}

IDisposer& AbstractInfoPanelController::OpenFor(AbstractUpgradeableModel& upgrade, int tier) {
  // The panel may already be open for another area, whose bindings would go on writing to the same
  // view. This also clears the rows, so a caller sets their stats after OpenFor, not before.
  Unbind();
  OpenPanel();
  services_.Swipe.CurrentArea(area_, tier);
  Make<UpgradeableController>(shown_, shown_, Panel(), upgrade, services_.CashType);
  swipeController_->ActivateSwipe();
  return shown_;
}

void AbstractInfoPanelController::GainSuperCash(double amount) {
  const RewardFlights::Reward reward{
      .Resource = HudResourceType::SuperCash, .Amount = amount, .Particles = Saturate<int>(amount)};
  // The sound plays only if the flight was launched.
  if (services_.Flights.Launch(Panel().SuperCashAnimationStart(), reward)) SoundService::PlaySfxGetSuperCash();
}

void AbstractInfoPanelController::OnPanelClosed() {
  Unbind();
  LegacyLazyPanelController::OnPanelClosed();
}

// Call this before the panel first opens: InitializeView gives views only to the rows that exist
// by then, and setting a stat on a row without one would dereference null.
UpgradeStatsController& AbstractInfoPanelController::AddRow(const DisplayedStatEntry& entry) {
  return *rows_.emplace_back(&entry, &Make<UpgradeStatsController>(Disposer())).Controller;
}

void AbstractInfoPanelController::Unbind() {
  shown_.Clear();
  // The rows keep their subscriptions in their own bindings, which clearing shown_ does not reach.
  for (const Row& row : rows_) row.Controller->DisposeStat();
  if (swipeController_) swipeController_->DeactivateSwipe();
}

}  // namespace lw
