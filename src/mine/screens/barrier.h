#pragma once

#include "ads/video_button.h"
#include "domain/cash_type.h"
#include "domain/mine_states.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "mine/screens/screen_events.h"

namespace lw {

class IMineRegionModel;
class IPurchaseConfirmPopupService;
class VideoOffers;
struct ContinentResourceEntity;
struct CorridorConfig;
struct MineResourceEntity;

// The bar of a barrier's wait, with the time left on it. Attach it to an include of "parts/progress_bar".
class MineRegionCountdownView final : public View {
 public:
  void Follow(IDisposer& owner, const IMineRegionModel& region);
};

// The rockfall in the mine, and its sign. Its origin is that of the shaft whose place it takes.
class MineRegionView final : public View {
 public:
  MineRegionView(const ContinentResourceEntity& continent, const MineResourceEntity& ore);

  // The sign has a face for each state.
  void ShowState(UnlockState state);
  void SetRequiredTier(int tier);
  void SetPrice(double cost, bool isAffordable);
  void SetBuildTime(double seconds);
  // Dust and rocks fly where the barrier stands, even when that moves on.
  void PlayUnlockAnimation();

  VtlButton& RemoveButton = Child<VtlButton>("RemoveBarrier");
  VtlButton& SpeedUpButton = Child<VtlButton>("SpeedUpBarrier");
  VtlButton& ClearButton = Child<VtlButton>("ClearBarrier");
  MineRegionCountdownView& Countdown = Attach<MineRegionCountdownView>("Countdown");
  Node& Place = Child("Place");
};

// Keeps the open mine's next barrier on screen, from paying for it to clearing it.
class MineRegionController final : public AbstractController {
 public:
  LW_INJECT(MineRegionController(MineRegionView& view, IMineRegionModel& region, const CorridorConfig& corridors,
                                 CashType cashType));

 private:
  void Show();
  void OnRemoveTapped();
  void OnCleared();

  MineRegionView& view_;
  IMineRegionModel& region_;
  const CorridorConfig& corridors_;
  CashType cashType_;
};

class MineRegionPanelView final : public PanelView {
 public:
  void Inject(const ContinentResourceEntity& continent);

  void SetSecondsPerVideo(double seconds);
  void SetInstantUnlockCost(double superCash);

  MineRegionCountdownView& Countdown = Attach<MineRegionCountdownView>("Countdown");
  MineRegionVideoButtonView& VideoButton = Attach<MineRegionVideoButtonView>("WatchVideo");
  VtlButton& InstantUnlockButton = Child<VtlButton>("RemoveNow");
};

// The two ways to shorten the wait. The panel closes when that is over.
class MineRegionPanelController {
 public:
  LW_INJECT(MineRegionPanelController(MineRegionPanelView& view, IMineRegionModel& region, VideoOffers& videos,
                                      IPurchaseConfirmPopupService& confirmations, IDisposer& disposer));
};

class MineRegionPanelInstaller final
    : public ControllerInstaller<MineRegionPanelView, MineRegionPanelController, OpenMineRegionPanelCommand> {};

}  // namespace lw
