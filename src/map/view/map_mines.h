#pragma once

#include "map/view/map_view.h"
#include "map/view/mine_enter_panel.h"

// What gives the mines' places their life, each time the map opens.

namespace lw {

class IMineIdentifierData;
class IMineModelContainer;
class NextMineModel;

// What stands over a mine that the player owns.
class MapMineInfoView final : public MapUiZoomScalingView {
 public:
  void SetMine(const AbstractMineModel& mine);

  Node& Pin = Child("Pin");
  Node& PrestigeBadge = Child("Prestige");
  Node& StoredCashPlate = Child("Stored");
  Label& StoredCash = Child<Label>("StoredCash");
  Button& EnterButton = Child<Button>("EnterNewMine");
};

// It gives way to the mine's enter panel. Over the next mine it shows, with an enter button, once that has come with
// its continent.
class MapMineInfoController {
 public:
  LW_INJECT(MapMineInfoController(AbstractMineModel& mine, MapMineNotificationModel& notifications, Node& position,
                                  MapModel& map, IViewPool<MapMineInfoView>& views,
                                  Factory<MapMineNotificationController(MapMineNotificationModel&, Node&)> badges,
                                  IMapMineEnterResourceState& enterPanels, IEventBus& bus, IDisposer& disposer));

 private:
  MapMineInfoView& view_;
};

// What stands over the next mine to buy.
class MapMineUnlockView final : public MapUiZoomScalingView {
 public:
  Node& NamePlate = Child("NamePlate");
  Label& MineName = Child<Label>("MineName");
  PadlockView& Padlock = Attach<PadlockView>("Padlock");
  Node& TutorialArrow = Child("TutorialArrow");
};

// The first mine of a continent gets no panel: it is bought with its continent.
class MapMineUnlockController {
 public:
  LW_INJECT(MapMineUnlockController(NextMineModel& mine, Node& position, MapModel& map, ICashModel& cash,
                                    IMineIdentifierData& mines, IViewPool<MapMineUnlockView>& views, IEventBus& bus,
                                    IDisposer& disposer));

 private:
  void ShowPanel(MapMineUnlockView& view, const NextMineModel& mine, const MapModel& map, IEventBus& bus,
                 IDisposer& disposer);
};

// The look of a mine's place, and what a tap on it does.
class MapMineController {
 public:
  LW_INJECT(MapMineController(AbstractMineModel& mine, MapMineNotificationModel& notifications, MapMineView& view,
                              MapModel& map, IViewContextFactory<MapMineEnterInstaller>& enterPanels, IEventBus& bus,
                              IDisposer& disposer));
};

class MapMineInitializer {
 public:
  LW_INJECT(MapMineInitializer(
      MapView& view, IMineModelContainer& models, Factory<MapMineUnlockController(NextMineModel&, Node&)> unlocks,
      Factory<MapMineNotificationModel(AbstractMineModel&)> notifications,
      Factory<MapMineInfoController(AbstractMineModel&, MapMineNotificationModel&, Node&)> infos,
      Factory<MapMineController(AbstractMineModel&, MapMineNotificationModel&, MapMineView&)> places));
};

}  // namespace lw
