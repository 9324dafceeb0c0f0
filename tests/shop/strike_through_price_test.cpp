/*
 * Runs GetStrikeThroughPrice over price texts in several notations, each with its numeric price
 * and a factor.
 */
#include "shop/strike_through_price.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(StrikeThroughPrice, ReplacesTheWholeNumberAndKeepsTheSymbolInItsPlace) {
  const struct {
    const char* Text;
    double Price;
    double Factor;
    const char* Expected;
  } cases[] = {
      {"$4.99", 4.99, 2, "$9.99"},
      {"$4.99", 4.99, 3, "$14.99"},  // 14.97 rounds to 15
      {"$1,234.56", 1234.56, 1, "$1,234.99"},
      {"¥1,200", 1200, 2, "¥2,399.99"},
      {"4,99 €", 4.99, 2, "9,99 €"},
      {"1.234,56 €", 1234.56, 1, "1.234,99 €"},
      {"US$0.99", 0.99, 4, "US$3.99"},
      {"free", 2, 2, "3.99"},
  };
  // 4.99 times 2 is 9.98, which goes to 10 and is shown as 9.99. A text without digits is replaced
  // entirely.
  for (const auto& c : cases) {
    EXPECT_EQ(GetStrikeThroughPrice({.LocalizedPriceString = c.Text, .LocalizedPrice = c.Price}, c.Factor), c.Expected)
        << c.Text << " x" << c.Factor;
  }
}

}  // namespace
}  // namespace lw
