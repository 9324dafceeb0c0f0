#pragma once

#include "engine/container/inject.h"
#include "features/lucky_games/ui/lucky_wheel_panel.h"
#include "framework/contexts/sub_context.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IPanelQueueService;
class IPurchaseInteractionTrackingService;
class GenericInterstitialPanelInstaller;
template <class TInstaller>
class IViewContextFactory;

// Once a local day, while the current wheel is unlocked and open, the automatic popups' line shows its promotion:
// its title, its pitch, its best milestone and its time left, with the last-day banner in its final day; the button
// opens the wheel, and closing the popup otherwise ends the purchase funnel that it began.
class LuckyWheelInterstitialPanelScheduler final : public AbstractController {
 public:
  LW_INJECT(LuckyWheelInterstitialPanelScheduler(LuckyWheelModelProvider& provider, IPanelQueueService& queue,
                                                 IViewContextFactory<GenericInterstitialPanelInstaller>& popups,
                                                 LuckyWheelPanelController& panel,
                                                 const IConsumableSpriteService& sprites,
                                                 IPurchaseInteractionTrackingService& funnel));

 private:
  void Schedule(LuckyWheelModel& wheel);
  void ShowInterstitial(LuckyWheelModel& wheel);

  IPanelQueueService& queue_;
  IViewContextFactory<GenericInterstitialPanelInstaller>& popups_;
  LuckyWheelPanelController& panel_;
  LuckyWheelModelProvider& provider_;
  const IConsumableSpriteService& sprites_;
  IPurchaseInteractionTrackingService& funnel_;
  ICustomLifecycle& current_;
  SubContext open_;
};

// The cart at the mine's entrance, with the wheel's time left: there while the current wheel is unlocked, a tap opens
// the wheel.
class LuckyWheelMineEntranceController final : public AbstractController {
 public:
  LW_INJECT(LuckyWheelMineEntranceController(Container& game, LuckyWheelModelProvider& provider,
                                             LuckyWheelPanelController& panel,
                                             IPurchaseInteractionTrackingService& funnel));

 private:
  void AddFeatureEntrance(LuckyWheelModel& wheel);
  void RemoveFeatureEntrance();

  Container& game_;
  LuckyWheelPanelController& panel_;
  IPurchaseInteractionTrackingService& funnel_;
  ICustomLifecycle& shown_;
  LuckyWheelEntranceView* view_ = nullptr;
};

}  // namespace lw
