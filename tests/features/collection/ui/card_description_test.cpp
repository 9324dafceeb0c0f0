#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_listing.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collection_ui_events.h"
#include "framework/events/event_bus.h"
#include "mine/economy/mine_resources.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The workshop's elevator tab on an ice mine, whose cabin is not the regular one.
class ElevatorCardCabinTest : public GameTest {
 protected:
  ElevatorCardCabinTest() { UseSavegame("collection_ice_mine.json"); }

  // The cabin's back and front around the described card's figure.
  std::pair<std::string, std::string> DescribedCabin() {
    for (const ListedButton& button : ListReachableButtons()) {
      if (!button.Path.ends_with("CollectibleDescription/CardGroup/Card/CollectibleButton")) continue;
      Node* description = button.Source->Parent()->Parent()->Parent();
      Node* car = description->Find("Figure/Elevator/Car");
      Node* frame = description->Find("Figure/ElevatorFront/Frame");
      if (!car || !frame || !car->IsActiveInHierarchy()) return {};
      return {std::string(car->Get<Image>()->GetSprite().Name()), std::string(frame->Get<Image>()->GetSprite().Name())};
    }
    return {};
  }

  void Describe(int variant) {
    ICollectible* card = Resolve<ICollectiblePool>().GetCollectibleByIdentifier(
        {CollectibleType::Elevator, CollectibleRarity::Common, variant});
    ASSERT_NE(card, nullptr);
    Resolve<IEventBus>().Publish(ChangeCollectibleDescriptionCommand{card});
    Wait(0.5);
  }
};

// A card without a cabin of its own rides in the open mine's, as it does on the elevator; one with its own in that.
TEST_F(ElevatorCardCabinTest, ACardWithoutACabinOfItsOwnRidesInTheMines) {
  Play("ready\nwait 2");
  const ContinentResourceEntity& mine = Resolve<ContinentResourceEntity>();
  ASSERT_NE(mine.ElevatorBackground.Name(), "mine/cabin_regular");
  Resolve<IEventBus>().Publish(OpenCollectionPanelEvent{
      .ShowCategory = true, .CategoryToShow = CollectibleType::Elevator, .Destination = CloseToDestination::Mine});
  Wait(1.5);
  struct Case {
    int Variant;
    std::string Car, Frame;
  };
  const Case cases[] = {
      {1, std::string(mine.ElevatorBackground.Name()), std::string(mine.ElevatorFrame.Name())},
      {2, "mine/cabin_card_common2", "mine/cabin_front_card_common2"},
      {1, std::string(mine.ElevatorBackground.Name()), std::string(mine.ElevatorFrame.Name())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Variant);
    Describe(c.Variant);
    EXPECT_EQ(DescribedCabin(), std::pair(c.Car, c.Frame));
  }
}

// The workshop on the same ice mine.
using WorkshopTabsTest = ElevatorCardCabinTest;

// News of a card of another area marks that area's tab; a card of the area in view marks nothing, and showing the
// marked area clears its mark.
TEST_F(WorkshopTabsTest, ALevelUpInAnotherAreaMarksItsTabUntilItIsShown) {
  Play("ready\nwait 2");
  Resolve<IEventBus>().Publish(OpenCollectionPanelEvent{
      .ShowCategory = true, .CategoryToShow = CollectibleType::Corridor, .Destination = CloseToDestination::Mine});
  Wait(1.5);
  const auto marked = [](const std::string& tab) {
    for (const ListedButton& button : ListReachableButtons()) {
      if (button.Path.ends_with("TabView/" + tab + "/Button"))
        return button.Source->Find("NewNotification")->IsActiveSelf();
    }
    ADD_FAILURE() << tab << " is not on screen";
    return false;
  };
  ICollectiblePool& cards = Resolve<ICollectiblePool>();
  const auto levelUp = [&cards](CollectibleType area) {
    const CollectibleIdentifier card = cards.GetActiveCollectible(area).Identifier();
    cards.AddPartsToCollectibleToCompleteLevel(card);
  };
  levelUp(CollectibleType::Corridor);
  levelUp(CollectibleType::Ground);
  Wait(0.5);
  EXPECT_FALSE(marked("CorridorTab"));
  EXPECT_TRUE(marked("GroundTab"));
  EXPECT_FALSE(marked("ElevatorTab"));
  Resolve<ICollectionTabModel>().ChangeActiveTab(CollectibleType::Ground);
  Wait(0.5);
  EXPECT_FALSE(marked("GroundTab"));
}

}  // namespace
}  // namespace lw
