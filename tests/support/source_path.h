#pragma once

#include <string>

namespace lw {

// A file of the repository, such as "tests/saves/version_034.json".
std::string SourcePath(const std::string& name);

}  // namespace lw
