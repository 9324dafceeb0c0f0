#pragma once

#include "framework/lifetime/base_classes.h"
#include "ui/hud/hud_view.h"

namespace lw {

class ICameraMovementModel;
class IOpenPanelCountService;
class IScreenFadingService;
class ITutorialModel;
class MapModel;

// Locks the HUD while a panel is open, shows its buttons as the tutorial unlocks them, and opens the map.
class HudController final : public AbstractController {
 public:
  LW_INJECT(HudController(HudView& view, ITutorialModel& tutorial, IOpenPanelCountService& panels, MapModel& map,
                          IScreenFadingService& fading));

 private:
  void SetUpMapButton(const MapModel& map, IScreenFadingService& fading);

  HudView& view_;
  const ITutorialModel& tutorial_;
};

// Shows each of the two arrows that scroll the mine while it has somewhere to go and no panel is open.
class MineScrollArrowsController {
 public:
  LW_INJECT(MineScrollArrowsController(HudView& view, ICameraMovementModel& camera, IDisposer& disposer));
};

}  // namespace lw
