#include "app/wiring.h"
#include "engine/container/container.h"
#include "items/super_cash.h"

namespace lw {

void WireItems(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<SuperCashCurrencyService>().NonLazy(); });
}

}  // namespace lw
