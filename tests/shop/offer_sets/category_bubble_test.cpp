#include "shop/offer_sets/category_bubble.h"

#include <gtest/gtest.h>

#include "framework/lifetime/disposer.h"
#include "shop/offer_kinds.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_categories.h"
#include "support/game_test.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

class CategoryBubbleTest : public GameTest {
 protected:
  ShopCategoryHides hides_;
  std::vector<int> dismissed_;
};

// A calendar day's settings keep it off the HUD: its category's bubble has no offer to advertise, and a tap on it, were
// it shown, opens nothing.
TEST_F(CategoryBubbleTest, TakesOnlyTheOffersThatTheirSettingsPutInABubble) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 5, 10);
  UseSavegame("specials_rich.json");
  Play("ready\nwait 3\nback\nwait 1\nno \"Today's offer\"");
  // The calendar days' category, which has no bubble in the shop's content.
  IDisposer& disposer = GameLevel().Resolve<IDisposer>();
  ShopCategoryModel& category = Make<ShopCategoryModel>(
      disposer, ShopConfig::CategoryConfig{.ShopCategoryType = ShopCategoryType::MysteryCalendar},
      Resolve<IIapOfferModelProvider>(), Resolve<IIapOfferModelPoolUpdater>(), Resolve<IOfferDataService>(),
      Resolve<OfferKinds>(), hides_, dismissed_, disposer);
  ASSERT_FALSE(category.IapOfferModels().Value().empty());
  ASSERT_TRUE(category.IapOfferModels().Value().front()->IsPurchasable().Value());
  EXPECT_EQ(category.HighestPriorityBubbleOffer().Value(), nullptr);

  auto& bubble = Instantiate<ShopCategoryBubble>("shop/category_bubble", Resolve<HudView>().HudBubblesLayoutGroup);
  bubble.GetNode().SetName("CalendarBubble");
  bubble.GetNode().DestroyWith(GameLevel().Resolve<IDisposer>());
  GameLevel().Instantiate<ShopCategoryBubbleController>(bubble, static_cast<IShopCategoryModel&>(category));
  Play("no CalendarBubble/Button");
  bubble.SetVisible(true);
  Play("wait 1\ntap CalendarBubble/Button\nwait 1\nno \"Today's offer\"\nno \"Shop\"");
}

}  // namespace
}  // namespace lw
