#pragma once

#include <string>

#include "engine/container/inject.h"
#include "features/mainland/super_mines/mainland_reengagement_model.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "ui/popups/feature_popups.h"

namespace lw {

class HudBubble;
class IEventBus;
class IScreenFadingService;

// The invitation: the simple popup, whose button leads to the mainland on the map.
class MainlandReengagementInterstitialFactory {
 public:
  LW_INJECT(MainlandReengagementInterstitialFactory(MainlandReengagementModel& model,
                                                    const MainlandReengagementConfig& config,
                                                    IViewContextFactory<SimpleInterstitialPanelInstaller>& popups,
                                                    IScreenFadingService& fading, IEventBus& bus, IDisposer& disposer))
      : model_(model), config_(config), popups_(popups), fading_(fading), bus_(bus), disposer_(disposer) {}

  void Create();

 private:
  MainlandReengagementModel& model_;
  const MainlandReengagementConfig& config_;
  IViewContextFactory<SimpleInterstitialPanelInstaller>& popups_;
  IScreenFadingService& fading_;
  IEventBus& bus_;
  IDisposer& disposer_;
  SubContext open_;
};

// Shows the invitation when the map opens and it is due.
class MainlandReengagementInterstitialScheduler final : public AbstractController {
 public:
  LW_INJECT(MainlandReengagementInterstitialScheduler(MainlandReengagementModel& model,
                                                      MainlandReengagementInterstitialFactory& factory));
};

// The HUD's bubble that repeats the invitation until it is tapped or a super mine is played.
class MainlandReengagementBubbleController final : public AbstractController {
 public:
  LW_INJECT(MainlandReengagementBubbleController(HudBubble& bubble, MainlandReengagementModel& model,
                                                 MainlandReengagementInterstitialFactory& factory,
                                                 const MainlandReengagementConfig& config));
};

}  // namespace lw
