#include "devtools/options/impossible_island_options.h"

#include "features/impossible_island/impossible_island_interfaces.h"

namespace lw {

DebugOptionsImpossibleIslandContainer::DebugOptionsImpossibleIslandContainer()
    : AbstractDebugOptionsContainer("Impossible Island") {
  AddAction("CompleteActiveMine", [] {
    GetRegisteredInstance<IActiveImpossibleMineCompletionService>().CompleteCurrentActiveMine();
  }).ShownAs("Complete Active Mine");
}

}  // namespace lw
