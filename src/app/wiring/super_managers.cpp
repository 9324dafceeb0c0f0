#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/mainland/super_managers/super_manager_importer.h"

namespace lw {

void WireSuperManagers(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<SuperManagerImporter>(); });
}

}  // namespace lw
