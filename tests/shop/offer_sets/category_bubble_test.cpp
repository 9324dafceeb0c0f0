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
  std::vector<IIapOffer*> IapOfferModels() const override { return offers; }
  bool ForceHideCategory() const override { return false; }

  std::vector<IIapOffer*> offers;
};

class CategoryBubbleTest : public GameTest {
 protected:
  CalendarCategory category_;
};

// A calendar day's settings keep it off the HUD: its category's bubble has no offer to advertise, and a tap on it, were
// it shown, opens nothing.
TEST_F(CategoryBubbleTest, TakesOnlyTheOffersThatTheirSettingsPutInABubble) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 5, 10);
  UseSavegame("specials_rich.json");
  Play("ready\nwait 3\nback\nwait 1\nno \"Today's offer\"");
  for (IIapOffer* offer : Resolve<IIapOfferModelProvider>().IapOffers()) {
    if (Resolve<IOfferDataService>().IsOfferInCategory(offer->Id(), ShopCategoryType::MysteryCalendar))
      category_.offers.push_back(offer);
  }
  ASSERT_FALSE(category_.offers.empty());
  ASSERT_TRUE(category_.offers.front()->IsPurchasable().Value());

  auto& bubble = Instantiate<ShopCategoryBubble>("shop/category_bubble", Resolve<HudView>().HudBubblesLayoutGroup);
  bubble.GetNode().SetName("CalendarBubble");
  bubble.GetNode().DestroyWith(GameLevel().Resolve<IDisposer>());
  GameLevel().Instantiate<ShopCategoryBubbleController>(bubble, static_cast<IShopCategoryModel&>(category_));
  Play("no CalendarBubble/Button");
  bubble.SetVisible(true);
  Play("wait 1\ntap CalendarBubble/Button\nwait 1\nno \"Today's offer\"\nno \"Shop\"");
}

}  // namespace
}  // namespace lw
