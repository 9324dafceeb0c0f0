/*
 * Follows an avatar in the running game from item to choice to server. An avatar is owned through
 * a consumable item and shown through an IAvatarModel, and the selection keeps two values:
 * Selected, the highlighted one, and Active, the one in use. Selecting a locked avatar moves the
 * first alone, buying it moves the second, and ConfirmChoice sends the result to the player data.
 * The tests act on the items and models and read the effect from the selection, the balance or
 * PlayerDataService.
 */
#include "features/social/avatars/avatar_models.h"

#include <gtest/gtest.h>

#include "currency/super_cash.h"
#include "features/social/avatars/avatar_item.h"
#include "features/social/player_data.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/items_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr int K_rubyForewoman = 9001;

class AvatarsTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("at_barrier.json");
    Play("ready");
  }

  PlayerAvatarSelectionModel& Selection() {
    // The cast to a reference throws if the game binds another implementation, so a changed
    // binding fails the test at once.
    return dynamic_cast<PlayerAvatarSelectionModel&>(Resolve<IPlayerAvatarSelectionModel>());
  }
  IConsumableItem& Item(int id) { return *Resolve<IConsumableItemModelPool>().GetConsumableItem(id); }
  const std::vector<int>& NewAvatars() {
    return Resolve<ICosmeticPersistence>().UnDismissedAvatarNotifications().Value();
  }
};

TEST_F(AvatarsTest, ALocationNamesItsAvatar) {
  // An empty location and an absent one differ: the first stands for the initials, the second is
  // treated like a web address. An id that no avatar has also ends there, while a known id is
  // found whatever its case.
  EXPECT_EQ(Selection().NameOfLocation(""), "AvatarInitials");
  EXPECT_EQ(Selection().NameOfLocation("5A17C0DE-0000-0000-0000-000000000003"), "AvatarMiner");
  EXPECT_EQ(Selection().NameOfLocation("5a17c0de-0000-0000-0000-0000000000ff"), "AvatarSocialNetwork");
  EXPECT_EQ(Selection().NameOfLocation("https://pictures.test/me.png"), "AvatarSocialNetwork");
  EXPECT_EQ(Selection().NameOfLocation(std::nullopt), "AvatarSocialNetwork");
}

// A received avatar is new in the selection; one bought, which the player has just seen, is not.
TEST_F(AvatarsTest, AReceivedAvatarIsMarkedNewAndABoughtOneIsNot) {
  Item(K_rubyForewoman).Consumable().Activate(ConsumableContext::BoughtWithSuperCash);
  EXPECT_TRUE(NewAvatars().empty());
  Item(9002).Consumable().Receive(ConsumableContext::EventSeasonReward);
  EXPECT_EQ(NewAvatars(), std::vector<int>{9002});
  IAvatarModel& model = *Resolve<AvatarModelList>().Find("AvatarTealSurveyor");
  EXPECT_TRUE(model.IsUnlocked().Value());
  EXPECT_TRUE(model.IsNew().Value());
  // Selecting does two things here: it clears the new mark and, because the avatar is unlocked,
  // puts it in use without a purchase.
  model.OnSelected();
  EXPECT_TRUE(NewAvatars().empty());
  EXPECT_EQ(Selection().Active().Value(), "AvatarTealSurveyor");
}

// The price is paid through the balance's checked spend: a short balance buys nothing.
TEST_F(AvatarsTest, AnAvatarIsBoughtOnlyWhenTheBalanceCoversItsPrice) {
  IConsumableItem& ruby = Item(K_rubyForewoman);
  const double balance = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();
  ASSERT_GE(balance, ruby.Costs());
  // Leaves the balance one short of the price. With a balance of 500 and a price of 300, 201 is
  // taken and 299 remains, so the first Buy does nothing; adding 1 makes it 300, and the second
  // Buy leaves exactly 0.
  Resolve<IPremiumCurrencyUpdater>().SubtractSuperCash(balance - ruby.Costs() + 1);
  ruby.Buy("");
  EXPECT_EQ(ruby.Consumable().StoredAmount().Value(), 0);
  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(1);
  ruby.Buy("");
  EXPECT_EQ(ruby.Consumable().StoredAmount().Value(), 1);
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 0);
}

// A locked avatar is only highlighted; bought while highlighted, it goes in use, and the choice reaches the server
// when it is confirmed.
TEST_F(AvatarsTest, ALockedAvatarBoughtWhileHighlightedGoesInUseAndIsSentOnConfirmation) {
  IAvatarModel& ruby = *Resolve<AvatarModelList>().Find("AvatarRubyForewoman");
  const std::string before = Selection().Active().Value();
  ruby.OnSelected();
  EXPECT_EQ(Selection().Selected().Value(), "AvatarRubyForewoman");
  EXPECT_EQ(Selection().Active().Value(), before);
  Item(K_rubyForewoman).Buy("");
  EXPECT_EQ(Selection().Active().Value(), "AvatarRubyForewoman");
  Selection().ConfirmChoice();
  Wait(2);
  // What the server holds is the avatar's id and not its name, so the name in Active has to be
  // turned back into a location when it is sent.
  EXPECT_EQ(Resolve<PlayerDataService>().PlayerImageUrl().Value(), "5a17c0de-0000-0000-0000-000000000064");
}

// Confirming without a choice sends nothing, so the server's location stands.
TEST_F(AvatarsTest, ConfirmingWithoutAChoiceSendsNothing) {
  const std::optional<std::string> before = Resolve<PlayerDataService>().PlayerImageUrl().Value();
  Resolve<AvatarModelList>().Find("AvatarRubyForewoman")->OnSelected();
  Selection().ConfirmChoice();
  Wait(2);
  EXPECT_EQ(Resolve<PlayerDataService>().PlayerImageUrl().Value(), before);
  // Confirming also gives up the highlight on the locked avatar: Selected goes back to the one in
  // use.
  EXPECT_EQ(Selection().Selected().Value(), Selection().Active().Value());
}

}  // namespace
}  // namespace lw
