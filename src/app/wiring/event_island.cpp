#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/events/island/event_extra_time.h"
#include "features/events/island/event_island_interfaces.h"
#include "framework/contexts/config_binding.h"

namespace lw {

// The event island: its state for the choice of the open mine, its model and views, the extra time of an ended event.
void WireEventIsland(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<EventExtraTimeConfig>(project, "event_extra_time");
    project.BindSingle<EventExtraTimeService>();
  });
}

}  // namespace lw
