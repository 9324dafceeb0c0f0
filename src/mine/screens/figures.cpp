/*
 * Joins a minified money amount, a slash and the localized second into one rate text.
 */
#include "mine/screens/figures.h"

#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

std::string CashPerSecondText(double perSecond) {
  return NumberFormatter::MoneyMinifyFormat(perSecond) + "/" + ScriptLocalization::Second();
}

}  // namespace lw
