#pragma once

#include <string_view>

#include "engine/container/inject.h"
#include "map/view/map_interfaces.h"

namespace lw {

class IEventIslandModel;
class IEventMineProxyService;
class IMineModelContainer;
class IEventBus;
enum class EventIslandState;

// The event island on the map ("Buildings/EventMine" of map/map.xml): the state of the current event, the time to its
// start or end, the event mine's stored cash, and the event's own building and island once its content is loaded. While
// the content is missing the island shows its download; a tap then does nothing. Otherwise a tap opens the reward
// panel, or says that no event runs.
class EventIslandController final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(EventIslandController(IEventIslandModel& island, IEventMineProxyService& proxy, IMineModelContainer& mines,
                                  IEventBus& bus))
      : island_(island), proxy_(proxy), mines_(mines), bus_(bus) {}

  std::string_view NodeName() const override { return "EventMine"; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

  // The share of the download that the ring shows: nothing for the first half, then the rest stretched to the end.
  static float GetNormalizedProgress(float progress);

 private:
  struct Parts;

  bool EventMineLoading() const;
  bool EventMineLoaded() const;
  bool GetTutorialArrowVisibility(EventIslandState state) const;
  void UpdateViewState(Parts& parts, MapBuildingView& view, IDisposer& progressLife);
  void ShowDownload(Parts& parts, MapBuildingView& view, IDisposer& progressLife);
  // What the sign says in each state: a countdown, the event's end, or that there is none.
  void ShowStateText(Parts& parts, EventIslandState state);
  void ShowIsland(Parts& parts, EventIslandState state);
  void OnTap();

  IEventIslandModel& island_;
  IEventMineProxyService& proxy_;
  IMineModelContainer& mines_;
  IEventBus& bus_;
};

}  // namespace lw
