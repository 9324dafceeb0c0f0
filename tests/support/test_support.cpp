/*
 * Steps the frame loop by hand, collects logged errors and exceptions, and gives a test a disk
 * folder of its own.
 */
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"

namespace lw {

void RunFrames(int count) {
  for (int i = 0; i < count; ++i) FrameLoop::Step(1.0 / 60);
}

void RunSeconds(double seconds) {
  // Rounds to whole frames, so 0.2 seconds run 12.
  RunFrames(RoundToInt(seconds * 60));
}

EngineErrors::EngineErrors() {
  EngineLog::Listen(subscription_, [this](EngineLogType type, const std::string& message) {
    if (type == EngineLogType::Error || type == EngineLogType::Exception) Messages.push_back(message);
  });
}

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "lodeworks-test-XXXXXX") {
  // mkdtemp replaces the X's inside path_ itself, so path_ then holds the real name.
  if (!mkdtemp(path_.data())) throw IoError("Cannot create " + path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace lw
