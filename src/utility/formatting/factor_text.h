#pragma once

#include <string>

#include "utility/formatting/number_formatter.h"

namespace lw {

// "2.5x". The later mines' factors have too many digits to be written out, and are abbreviated.
inline std::string FactorText(double factor) {
  return factor < 1e4 ? NumberFormatter::MinifyIncomeFactor(factor) + "x"
                      : NumberFormatter::MinifyFormat(factor) + " x";
}

}  // namespace lw
