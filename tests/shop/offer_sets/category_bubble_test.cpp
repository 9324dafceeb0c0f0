#include "shop/offer_sets/category_bubble.h"

#include <gtest/gtest.h>

#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

// The calendar days' category, which has no bubble in the shop's content.
class CalendarCategory final : public IShopCategoryModel {
 public:
  lw::ShopCategoryType CategoryType() const override { return ShopCategoryType::MysteryCalendar; }
  int CategoryId() const override { return 0; }
  ReadOnlyProperty<bool> Visible() const override { return ReadOnlyProperty<bool>::Constant(true); }
  void DismissAllNotifications(lw::IapType) override {}
};

class CategoryBubbleTest : public GameTest {
 protected:
  CalendarCategory category_;
};

TEST_F(CategoryBubbleTest, TheBubbleOfACalendarDayOpensItsCalendar) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 5, 10);
  UseSavegame("specials_rich.json");
  Play("ready\nwait 3\nback\nwait 1\nno \"Today's offer\"");

  auto& bubble = Instantiate<ShopCategoryBubble>("shop/category_bubble", Resolve<HudView>().HudBubblesLayoutGroup);
  bubble.GetNode().SetName("CalendarBubble");
  bubble.GetNode().DestroyWith(GameLevel().Resolve<IDisposer>());
  GameLevel().Instantiate<ShopCategoryBubbleController>(bubble, static_cast<IShopCategoryModel&>(category_));
  // It shows only the offers of a running event by itself.
  Play("no CalendarBubble/Button");
  bubble.SetVisible(true);
  // The column places a bubble that has just come on the frame after, before it can be tapped.
  Play("wait 1\ntap CalendarBubble/Button\nwait 1\nsee \"Today's offer\"\nno \"Shop\"");
}

}  // namespace
}  // namespace lw
