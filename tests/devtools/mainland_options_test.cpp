#include <string>

#include "app/application.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "savegame/model/offer_records.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The mainland bought and unlocked up to its fifth level (10005), in a development build.
class MainlandOptionsTest : public GameTest {
 protected:
  MainlandOptionsTest() {
    options_.EngineSetup.Build = BuildKind::Development;
    UseSavegame("mainland_gems.json");
    Play("ready");
  }

  std::string Use(const std::string& category, const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption(category, name, std::move(value));
  }
  int Highest() { return Resolve<IMainlandSystemStateModel>().HighestUnlockedSuperMineId().Value(); }
};

// Each step moves on by a mine, to the first mine of the next difficulty or of the next block; at the last mine and in
// the last block there is nothing further, and nothing changes.
TEST_F(MainlandOptionsTest, TheUnlocksMoveOnByAMineADifficultyOrABlockAndStopAtTheEnd) {
  const IMainlandData& mainland = Resolve<IMainlandData>();
  EXPECT_EQ(Use("Mainland", "HighestUnlockedSuperMine", "10003"), "10003");
  Use("Mainland", "UnlockNextSuperMine");
  EXPECT_EQ(Highest(), 10004);
  Use("Mainland", "UnlockNextDifficulty");
  EXPECT_EQ(Highest(), 10101) << "the first medium mine of the first block";
  Use("Mainland", "UnlockNextSuperMineBlock");
  EXPECT_EQ(Highest(), mainland.MainlandMineIdsOfBlock(mainland.GetSuperMineBlockIds().at(1)).front());

  Use("Mainland", "UnlockAllSuperMines");
  const int last = mainland.GetLastSuperMineId();
  EXPECT_EQ(Highest(), last);
  for (const char* option : {"UnlockNextSuperMine", "UnlockNextDifficulty", "UnlockNextSuperMineBlock"}) {
    SCOPED_TRACE(option);
    Use("Mainland", option);
    EXPECT_EQ(Highest(), last);
  }
}

// The chosen gems offer becomes the current one, not bought nor dismissed; an offer that does not exist changes
// nothing.
TEST_F(MainlandOptionsTest, AGemsOfferIsUnlockedByItsNumber) {
  IapSavegame& record = Resolve<IapSavegame>();
  record.BoughtOfferIds.push_back(-70002);
  EXPECT_EQ(Use("Mainland Progression Offers", "MainlandOfferNumber", "2"), "2");
  EXPECT_EQ(Use("Mainland Progression Offers", "GemOfferName"), "Blue Gem Bundle");
  Use("Mainland Progression Offers", "UnlockGemOffer");
  EXPECT_EQ(record.CurrentMainlandGemsOffer, -70002);
  EXPECT_TRUE(record.BoughtOfferIds.empty());
  EXPECT_FALSE(record.MainlandOfferShown);

  Use("Mainland Progression Offers", "MainlandOfferNumber", "40");
  EXPECT_EQ(Use("Mainland Progression Offers", "GemOfferName"), "");
  Use("Mainland Progression Offers", "UnlockGemOffer");
  EXPECT_EQ(record.CurrentMainlandGemsOffer, -70002);
}

}  // namespace
}  // namespace lw
