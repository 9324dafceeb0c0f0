#include <optional>
#include <string>

#include "app/application.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

// A first mine with boosts in the inventory and nothing forged, in a development build.
class KeyForgeOptionsTest : public GameTest {
 protected:
  KeyForgeOptionsTest() {
    options_.EngineSetup.Build = BuildKind::Development;
    UseSavegame("key_forge_boosts.json");
    Play("ready");
  }

  std::string Use(const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption("Key Forge", name, std::move(value));
  }
  std::optional<IForgingProcessModel*> Running() { return Resolve<IKeyForgeServerState>().RunningProcess().Value(); }
  std::int64_t Keys(KeyResourceType type) { return Resolve<IKeyCurrencyPersistence>().GetKeys(type).Value(); }
};

// The chosen key is forged for the chosen time, the speed-up to the end leaves it five seconds, and the keys set on
// the server reach the game.
TEST_F(KeyForgeOptionsTest, ForgesTheChosenKeySpeedsItUpAndSetsTheKeys) {
  Use("KeyType", "Silver");
  Use("TotalDurationInSeconds", "600");
  Use("Start");
  Wait(2);
  ASSERT_TRUE(Running());
  EXPECT_EQ((*Running())->KeyType().Value(), KeyResourceType::Silver);
  EXPECT_GT((*Running())->RemainingSeconds().Value(), 590);

  Use("SpeedUpToEnd");
  Wait(1.5);
  ASSERT_TRUE(Running());
  EXPECT_GE((*Running())->RemainingSeconds().Value(), 3);
  EXPECT_LE((*Running())->RemainingSeconds().Value(), 5);

  Use("BronzeKeys", "3");
  Use("SilverKeys", "2");
  EXPECT_EQ(Use("GoldKeys", "-4"), "0") << "no count below zero";
  Use("SetKeys");
  Wait(2);
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 3);
  EXPECT_EQ(Keys(KeyResourceType::Silver), 2);
  EXPECT_EQ(Keys(KeyResourceType::Gold), 0);
}

// The cash options read and set the stored keys of the chosen kind; the island's override lets the forge's selector
// offer every kind for the run, and is switched off again.
TEST_F(KeyForgeOptionsTest, TheCashOptionsSetTheKeysAndTheIslandsOverrideOpensEveryKey) {
  App().UseOption("Cash", "KeyType", "Gold");
  EXPECT_EQ(App().UseOption("Cash", "Keys", "4"), "4");
  EXPECT_EQ(Keys(KeyResourceType::Gold), 4);
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 0);
  App().UseOption("Cash", "KeyType", "Bronze");
  EXPECT_EQ(App().UseOption("Cash", "Keys", std::nullopt), "0");

  EXPECT_FALSE(KeySelectorCheat::RequirementsOverridden());
  EXPECT_EQ(App().UseOption("Impossible Island", "OverriderKeySelectorRequirements", "true"), "True");
  EXPECT_TRUE(KeySelectorCheat::RequirementsOverridden());
  App().UseOption("Impossible Island", "OverriderKeySelectorRequirements", "false");
  EXPECT_FALSE(KeySelectorCheat::RequirementsOverridden());
}

// A forge that refuses every call starts nothing, and says so in the log; the mode stays for later runs.
TEST_F(KeyForgeOptionsTest, AFailingForgeStartsNothing) {
  App().UseOption("Backend", "StandInKeyForgeMode", "Failing");
  Play("expect-error \"The forging could not start\"");
  Use("Start");
  Wait(2);
  EXPECT_FALSE(Running());
  Restart();
  Play("ready");
  EXPECT_EQ(App().UseOption("Backend", "StandInKeyForgeMode", std::nullopt), "Failing");
}

}  // namespace
}  // namespace lw
