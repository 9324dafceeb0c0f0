#include <string>

#include "app/application.h"
#include "features/collection/chest_models.h"
#include "savegame/model/offer_records.h"
#include "support/game_test.h"

namespace lw {
namespace {

class CollectiblesOptionsTest : public GameTest {
 protected:
  CollectiblesOptionsTest() {
    options_.EngineSetup.Build = BuildKind::Development;
    Play("ready");
  }

  std::string Use(const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption("Chests", name, std::move(value));
  }
  ChestType Target() { return Resolve<TargetChestTypeModelStrategy>().ChestTypeModel().Value()->Type(); }
};

// A chosen target chest becomes the shop's at once, on sale again even when today's was bought, and stays after a
// restart; a regular chest type is no target chest and changes nothing.
TEST_F(CollectiblesOptionsTest, AChosenTargetChestIsOnSaleAtOnceAndARegularTypeChangesNothing) {
  auto& target = Resolve<TargetChestTypeModelStrategy>();
  const ChestType chosen = Target() == ChestType::ElevatorEpicTargetChest ? ChestType::GroundRareTargetChest
                                                                          : ChestType::ElevatorEpicTargetChest;
  target.HandleBuy();
  ASSERT_FALSE(target.CanBeBought().Value());

  Use("TargetChestRotation", EnumName(chosen));
  EXPECT_EQ(Target(), chosen);
  EXPECT_TRUE(target.CanBeBought().Value());
  EXPECT_EQ(Resolve<IapSavegame>().TargetChestRotationSavegame.LatestTargetChestId, static_cast<int>(chosen));

  Use("TargetChestRotation", "Epic");
  EXPECT_EQ(Target(), chosen);

  Restart();
  Play("ready");
  EXPECT_EQ(Target(), chosen);
}

}  // namespace
}  // namespace lw
