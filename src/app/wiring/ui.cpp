#include "app/wiring.h"
#include "engine/container/container.h"
#include "ui/audio/sound_service.h"
#include "ui/ui_elements.h"

namespace lw {

void WireUi(Wiring& wiring) {
  RegisterUiElements();
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<SoundService>().NonLazy(); });
}

}  // namespace lw
