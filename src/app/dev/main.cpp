#include "app/application.h"
#include "app/dev/devtools.h"
#include "engine/runtime/command_line.h"

int main(int argc, char** argv) {
  return lw::RunProgram(argc, argv, lw::BuildKind::Development, [](const lw::EngineOptions& options) {
    lw::Application(options, &lw::WireDevtools).GetEngine().Run();
  });
}
