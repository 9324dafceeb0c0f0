#include "app/application.h"
#include "app/wiring.h"
#include "backend/connections/connectivity.h"
#include "engine/container/container.h"
#include "framework/events/dispatcher.h"
#include "standins/network.h"

namespace lw {

void WireBackend(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<StandInNetwork>();
    project.BindSingle<ReachabilityConnectionService>();
  });
  wiring.Create(Phase::Project, [](Container& project) {
    project.Resolve<IConnectionService>();
    project.Resolve<RemoteControl>().SetOnline = [&network = project.Resolve<StandInNetwork>()](bool online) {
      network.SetOnline(online);
    };
  });
}

}  // namespace lw
