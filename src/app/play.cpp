#include "app/play.h"

#include <unistd.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/platform.h"
#include "engine/runtime/window.h"
#include "localization/localization_store.h"
#include "localization/script_localization.h"

namespace lw {
namespace {

// The player's own choice of language is kept in the data folder that the other game holds, so this is said in the
// desktop's language.
void SayInAWindowWhyItEnds() {
  // On a terminal the line that ends the run says it.
  if (isatty(STDERR_FILENO)) return;
  // The engine that would have said so was refused; the run ends with this window.
  Platform::Get().HasWindow = true;
  const Language& language = Languages::GetLanguageFromLocale(SystemLocale());
  ShowNotice("Lodeworks", LocalizationStore::TextIn(language, ScriptLocalization::GameAlreadyRunning.Key));
}

}  // namespace

void Play(const EngineOptions& options, Feature extraFeature) {
  try {
    Application(options, extraFeature).GetEngine().Run();
  } catch (const DataFolderInUseError&) {
    SayInAWindowWhyItEnds();
    throw;
  }
}

}  // namespace lw
