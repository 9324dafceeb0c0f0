#include "standins/damaged_files.h"

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "utility/logging/logger.h"

namespace lw {

StandInFileRead ReadOrSetAside(const std::string& path, std::string_view what, ILogger& logger,
                               const Callback<void(const std::string&)>& read) {
  std::optional<std::string> text;
  try {
    text = files::ReadIfExists(path);
  } catch (const IoError& error) {
    logger.Warning("{0} {1} cannot be read: {2}", what, path, error.what());
    return StandInFileRead::Unreadable;
  }
  if (!text) return StandInFileRead::Read;
  try {
    read(*text);
    return StandInFileRead::Read;
  } catch (const std::exception& error) {
    try {
      const std::string aside = files::SetAside(path, Platform::Get().DataDir, "damaged");
      logger.Warning("{0} {1} is damaged ({2}); it is set aside as {3}, and starts anew", what, path, error.what(),
                     aside);
    } catch (const IoError& failed) {
      logger.Warning("{0} {1} is damaged ({2}), and cannot be set aside: {3}", what, path, error.what(), failed.what());
      // The file still stands at its path, so SetAside would wrongly tell the caller that the path
      // is free.
      return StandInFileRead::Unreadable;
    }
    return StandInFileRead::SetAside;
  }
}

}  // namespace lw
