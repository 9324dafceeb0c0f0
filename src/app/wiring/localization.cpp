/*
 * Binds one initial language service for the project and loads the font assets in the Persistence
 * phase, through a static call.
 */
#include "app/wiring.h"
#include "engine/container/container.h"
#include "localization/localization_store.h"

namespace lw {

void WireLocalization(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<InitialLanguageService>(); });
  wiring.Create(Phase::Persistence, [](Container&) { FontAssetLocalizeService::LoadFontAssets(); });
}

}  // namespace lw
