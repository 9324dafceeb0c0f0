/*
 * Starts the release build, calling Play without an extra feature.
 */
#include "app/play.h"
#include "engine/runtime/command_line.h"

int main(int argc, char** argv) {
  return lw::RunProgram(argc, argv, lw::BuildKind::Release,
                        [](const lw::EngineOptions& options) { lw::Play(options); });
}
