#include <fstream>

#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "engine/ui/view.h"
#include "items/decorations/decoration_controllers.h"
#include "items/decorations/decoration_models.h"
#include "items/decorations/decoration_persistence.h"
#include "items/items_interfaces.h"
#include "savegame/model/player_records.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

class Decorations : public GameTest {
 protected:
  // The fourth mine with 300 super cash, and the given cosmetic record.
  void StartWith(const std::string& cosmetics) {
    std::ofstream(dataFolder_.File("savegame.json"))
        << R"({"Id": "000000da-0000-4000-8000-000000000000", "Version": 164, "Data": {)"
        << R"("EventSeasons": [{"SeasonId": 1, "ShowedSeasonAnnouncementInterstitial": true}], )"
        << R"("Resources": {"SuperCash": 300.0}, "Cosmetics": )" << cosmetics
        << R"(, "Mines": [{"MineNumber": 1}, {"MineNumber": 2}, {"MineNumber": 3}, {"MineNumber": 4, "Selected": true}]}})";
    Play("ready");
  }
  CosmeticSavegame& Record() { return Resolve<CosmeticSavegame>(); }
};

// A stored decoration in use that is unknown or locked gives way to the default one, and unknown unlocked ids go;
// the game is built and plays on.
TEST_F(Decorations, ABadStoredChoiceGivesWayToTheDefault) {
  struct Case {
    const char* Cosmetics;
    int Active;
    std::vector<int> Unlocked;
  };
  for (const Case& stored : {
           Case{R"({"ActiveDecoration": 999})", 0, {}},
           Case{R"({"ActiveDecoration": 10})", 0, {}},
           Case{R"({"ActiveDecoration": 11, "UnlockedDecorations": [11, 777, 11]})", 11, {11}},
       }) {
    SCOPED_TRACE(stored.Cosmetics);
    StartWith(stored.Cosmetics);
    EXPECT_EQ(Record().ActiveDecoration, stored.Active);
    EXPECT_EQ(Record().UnlockedDecorations, stored.Unlocked);
    Play("tap DecorationButton\nwait 1\nsee CheckMark");
    Restart();
  }
}

// However a decoration item is granted, the decoration is unlocked before its count rises, so the equipping that
// the rise sets off finds it owned.
TEST_F(Decorations, AGrantedDecorationIsOwnedAndPutUp) {
  StartWith("{}");
  Resolve<IConsumableProvider>().ClaimConsumable(5011, ConsumableContext::ItemTicket,
                                                 TransactionSource::CollectItemTicket);
  EXPECT_EQ(Record().UnlockedDecorations, std::vector<int>{11});
  EXPECT_EQ(Record().ActiveDecoration, 11);
  EXPECT_TRUE(Resolve<IDecorationPersistence>().IsUnlocked(11));
}

// A decoration sold by an offer is owned while the offer is bought, and stored the moment it is seen bought, so that
// it stays owned; its marker shows while the record lists it.
TEST_F(Decorations, AnOfferDecorationIsOwnedAndStoredOnceItsOfferIsBought) {
  StartWith(R"({"UnDismissedAvatarNotifications": [12]})");
  CompositeDisposable disposer;
  const IIapOffer& offer = *Resolve<IIapOfferModelProvider>().GetIapOffer(IIapSavegamePersistence::DoubleCashOfferId);
  OfferDecorationUnlockState state(12, offer, Resolve<IDecorationPersistence>(), Resolve<ICosmeticPersistence>(),
                                   disposer);
  EXPECT_FALSE(state.IsUnlocked().Value());
  EXPECT_FALSE(state.ShowIsNewNotification().Value()) << "not before it is owned";
  EXPECT_TRUE(Record().UnlockedDecorations.empty());
  Resolve<IIapSavegamePersistence>().SetDoubleCashOfferBought(true);
  EXPECT_TRUE(state.IsUnlocked().Value());
  EXPECT_EQ(Record().UnlockedDecorations, std::vector<int>{12});
  EXPECT_TRUE(state.ShowIsNewNotification().Value());
  state.DismissNewNotification();
  EXPECT_FALSE(state.ShowIsNewNotification().Value());
  disposer.Dispose();
}

// Putting a locked decoration in use refuses, and stores nothing; ownership only grows.
TEST_F(Decorations, ALockedDecorationCannotBePutUp) {
  StartWith("{}");
  IDecorationPersistence& decorations = Resolve<IDecorationPersistence>();
  EXPECT_THROW(decorations.SetActiveDecoration(12), ArgumentError);
  EXPECT_EQ(Record().ActiveDecoration, 0);
  decorations.UnlockFlag(12, false);
  decorations.UnlockFlag(12, false);
  EXPECT_EQ(Record().UnlockedDecorations, std::vector<int>{12});
}

// Buying with too little super cash takes nothing and unlocks nothing.
TEST_F(Decorations, APurchaseNeedsTheWholePrice) {
  StartWith("{}");
  IConsumableItem& rainbow = *Resolve<IConsumableItemModelPool>().GetConsumableItem(5012);
  rainbow.Buy("");
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 300);
  EXPECT_FALSE(Resolve<IDecorationPersistence>().IsUnlocked(12));
  Resolve<IConsumableItemModelPool>().GetConsumableItem(5011)->Buy("");
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 50);
  EXPECT_EQ(Record().ActiveDecoration, 11);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {}  // namespace
}  // namespace lw
