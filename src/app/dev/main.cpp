/*
 * Starts the development build, which passes WireDevtools to Play as the extra feature.
 */
#include "app/dev/devtools.h"
#include "app/play.h"
#include "engine/runtime/command_line.h"

int main(int argc, char** argv) {
  return lw::RunProgram(argc, argv, lw::BuildKind::Development,
                        [](const lw::EngineOptions& options) { lw::Play(options, &lw::WireDevtools); });
}
