#pragma once

#include "map/camera/camera_switch.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "support/game_test.h"

namespace lw {

// The game with the first continent's five mines, of which the fifth is open, and cash for anything.
class MapTest : public GameTest {
 protected:
  MapTest() { UseSavegame("map_first_continent.json"); }

  void OpenMap(MapFocus focus = MapFocus::EntireMap) {
    Play("ready");
    GlobalBus().Publish(OpenMapCommand{focus});
    Play("wait 0.5");
  }
  CashBalance Cash() { return Resolve<ICashModel>().GetCash(CashType::Regular); }
  static bool IsMapShown() { return CameraSwitchService::ActiveCameraType() == VTLCameraType::MapCamera; }
};

}  // namespace lw
