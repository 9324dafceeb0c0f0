#pragma once

#include <string>

#include "utility/formatting/number_formatter.h"

namespace lw {

// "2.5x", in the language's form. The later mines' factors have too many digits to be written out, and are abbreviated.
inline std::string FactorText(double factor) {
  return NumberFormatter::Factor(factor);
}

}  // namespace lw
