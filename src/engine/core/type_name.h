#pragma once

#include <string>
#include <typeinfo>

namespace lw {

// A type's name as written in the source, without our namespace.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace lw
