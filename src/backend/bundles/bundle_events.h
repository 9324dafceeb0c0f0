#pragma once

#include <string>

namespace lw {

// Opens the bundle preview, which loads the bundle of that key and shows its progress and then its content.
struct ShowBundlePreviewCommand {
  std::string Key;
};

}  // namespace lw
