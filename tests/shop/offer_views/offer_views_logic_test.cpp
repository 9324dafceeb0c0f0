#include <gtest/gtest.h>

#include "localization/script_localization.h"
#include "shop/offer_views/consumable_tooltip.h"
#include "shop/offer_views/offer_previews.h"

namespace lw {
namespace {

TEST(TooltipTextPanelOffset, KeepsTheTextInsideItsBoundsByOneEdge) {
  const Rect bounds{{0, 0}, {400, 600}};
  const struct {
    const char* Case;
    Rect Box;
    float Offset;
  } cases[] = {
      {"inside", {{100, 10}, {300, 60}}, 0},
      {"out on the left", {{-40, 10}, {160, 60}}, 40},
      {"out on the right", {{300, 10}, {450, 60}}, -50},
      // Wider than the bounds: aligned with the right edge only.
      {"out on both sides", {{-20, 10}, {430, 60}}, -30},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Case);
    EXPECT_EQ(GetTooltipTextPanelOffset(each.Box, bounds), each.Offset);
  }
}

// The card's stock names both numbers; the current one in yellow.
TEST(PreviewStockText, NamesTheStockLeftAndTheWhole) {
  EXPECT_EQ(PreviewStockText(3, 5), ScriptLocalization::Get("OfferStock", "<color=#FFF272>3</color>", 5));
  EXPECT_NE(PreviewStockText(3, 5).find('5'), std::string::npos);
}

}  // namespace
}  // namespace lw
