// libFuzzer's entry for the device's preferences file: the text is opened as a start opens preferences.json, in a
// folder of the run's own, and every kind of preference is asked for. A damaged file is set aside and what reads of it
// is kept; a crash, a hang or an exception out of Open is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/console.h"
#include "engine/files/files.h"
#include "engine/platform/preferences_store.h"
#include "run_folder.h"

namespace lw {
namespace {

void OpenAndAsk(const std::string& file) {
  PreferencesStore store;
  store.Open(file);
  // The keys of a first start's file, one of each kind, and the device's id, which a damaged file must not cost.
  store.GetInt("StandIn.HubLog");
  store.GetFloat("MusicVolume");
  store.GetString("EditorId");
}

}  // namespace
}  // namespace lw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lw::RunFolder folder;
  static const bool quiet = (lw::Console::SetTerminalLevel(lw::LogLevel::None), true);
  (void)quiet;
  const std::string file = folder.Path() + "/preferences.json";
  lw::files::Replace(file, std::string_view(reinterpret_cast<const char*>(data), size), lw::files::Outlasting::Kill);
  lw::OpenAndAsk(file);
  folder.Empty();
  return 0;
}
