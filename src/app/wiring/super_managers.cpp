#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/mainland/super_managers/super_manager_importer.h"
#include "features/mainland/super_mines/mainland_importer.h"

namespace lw {

void WireSuperManagers(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<SuperManagerImporter>();
    project.BindSingle<MainlandImporter>();
    project.BindSingle<BuyMissingGemsImporter>();
  });
}

}  // namespace lw
