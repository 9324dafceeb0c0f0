/*
 * Demangles a type's name, or keeps the raw one if that fails, and strips both namespace prefixes
 * wherever they occur, template arguments included.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/strings.h"

namespace lw {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  return ReplaceAll(ReplaceAll(name ? name.get() : type.name(), "lw::", ""), "(anonymous namespace)::", "");
}

}  // namespace lw
