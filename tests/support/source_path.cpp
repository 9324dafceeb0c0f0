/*
 * Roots a name at the source folder fixed when compiling.
 */
#include "support/source_path.h"

namespace lw {

std::string SourcePath(const std::string& name) {
  return LODEWORKS_SOURCE_DIR "/" + name;
}

}  // namespace lw
