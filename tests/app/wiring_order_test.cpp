/*
 * Checks the order in which features run their wiring steps, first on four small features that
 * write a diary, then on the real game. WireAll() adds A to D to a Wiring, Written() runs one
 * phase and returns what the steps wrote, and the tests compare that text or ask TurnOrder()
 * directly. All the bind steps of a phase come before its create steps, and a declared order
 * shifts a feature's whole turn in one pass of one phase. The game tests then play with shuffled
 * turns, and compare models made after the build with those made during it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "app/application.h"
#include "app/wiring.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "managers/model/manager_pool.h"
#include "mine/production/tier/tier_super_cash_model.h"
#include "support/game_test.h"
#include "support/standin_schedule.h"

namespace lw {
namespace {

using Pass = Wiring::Pass;

// Features that write down their steps as they run. They are plain functions, so the declarations of each test case
// are passed in by a process-wide hook.
struct Diary {
  std::string Written;
  // Does nothing by default, so WireD can call it without a check.
  Callback<void(Wiring&)> Declare = [](Wiring&) {};
};

// One diary for the whole process, shared by all the tests here, which is why WireAll() resets it
// and Written() clears the text.
Diary& TheDiary() {
  return ProcessWide<Diary>();
}

// Writes the same steps into two phases, so that a test can show that an order declared for one
// leaves the other alone. In the text "Ab" is A's bind step, and "A1" and "A2" are its create
// steps. The name is captured by copy because the steps run long after this call has returned.
void WriteIn(Wiring& wiring, const std::string& name) {
  for (const Phase phase : {Phase::Cameras, Phase::Hud}) {
    wiring.Bind(phase, [name](Container&) { TheDiary().Written += name + "b "; });
    wiring.Create(phase, [name](Container&) { TheDiary().Written += name + "1 "; });
    wiring.Create(phase, [name](Container&) { TheDiary().Written += name + "2 "; });
  }
}
void WireA(Wiring& wiring) {
  WriteIn(wiring, "A");
}
void WireB(Wiring& wiring) {
  WriteIn(wiring, "B");
}
void WireC(Wiring& wiring) {
  WriteIn(wiring, "C");
}
// D is the feature whose order the tests vary: after its usual steps it adds whatever the test
// case declares.
void WireD(Wiring& wiring) {
  WriteIn(wiring, "D");
  TheDiary().Declare(wiring);
}

Wiring WireAll(Callback<void(Wiring&)> declareForD = [](Wiring&) {}) {
  // Set before the features are added, because WireD reads Declare while it is being wired. The
  // assignment also empties the text of an earlier test.
  TheDiary() = {.Declare = std::move(declareForD)};
  Wiring wiring;
  for (const auto& [name, feature] :
       std::vector<NamedFeature>{{"A", &WireA}, {"B", &WireB}, {"C", &WireC}, {"D", &WireD}}) {
    wiring.Add(name, feature);
  }
  return wiring;
}

// Clears the diary first, so the result holds this run alone. The steps ignore their container, so
// an empty one will do.
std::string Written(const Wiring& wiring, Phase phase) {
  Container level;
  TheDiary().Written.clear();
  wiring.RunBothPasses(phase, level);
  return TheDiary().Written;
}

TEST(Wiring, EachPassTakesTheFeaturesInTurnAndAFeaturesStepsInTheirOrder) {
  const Wiring wiring = WireAll();
  EXPECT_EQ(Written(wiring, Phase::Hud), "Ab Bb Cb Db A1 A2 B1 B2 C1 C2 D1 D2 ");
  // A phase for which no feature has steps runs all the same and writes nothing.
  EXPECT_EQ(Written(wiring, Phase::Map), "");
}

TEST(Wiring, ADeclaredOrderMovesOnlyTheTurnOfItsPhaseAndPass) {
  // The step that carries the declaration is empty, so D's text is unchanged and only its turn
  // moves. A has to wait for D and D for B, so B comes first, then D, and then A and C in the
  // order of the list. The bind pass keeps its order.
  const Wiring wiring =
      WireAll([](Wiring& d) { d.Create(Phase::Hud, [](Container&) {}).Before("A").After("B").Before("C"); });
  EXPECT_EQ(Written(wiring, Phase::Hud), "Ab Bb Cb Db B1 B2 D1 D2 A1 A2 C1 C2 ");
  EXPECT_EQ(Written(wiring, Phase::Cameras), "Ab Bb Cb Db A1 A2 B1 B2 C1 C2 D1 D2 ");
}

TEST(Wiring, AShuffleDrawsItsOrderFromTheSeedAndKeepsTheDeclaredOnes) {
  std::set<std::vector<std::string>> orders;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Wiring wiring = WireAll([](Wiring& d) { d.Create(Phase::Hud, [](Container&) {}).After("C").Before("A"); });
    wiring.Shuffle(seed);
    const std::vector<std::string> order = wiring.TurnOrder(Phase::Hud, Pass::Create);
    // Asking twice gives the same answer: the draw depends on the seed, not on the call.
    EXPECT_EQ(order, wiring.TurnOrder(Phase::Hud, Pass::Create));
    const auto at = [&order](const std::string& name) { return std::ranges::find(order, name) - order.begin(); };
    EXPECT_LT(at("C"), at("D"));
    EXPECT_LT(at("D"), at("A"));

    const std::string written = Written(wiring, Phase::Hud);
    EXPECT_THAT(written, testing::HasSubstr("D1 D2 ")) << "a feature's steps stay together";
    // The set keeps each order once. With C, D, A fixed in turn, B has four places: BCDA, CBDA,
    // CDBA and CDAB, and the 20 seeds have to reach all of them.
    orders.insert(order);
  }
  // Of the 24 orders of four, the declarations leave 4 (B goes anywhere among C, D, A).
  EXPECT_EQ(orders.size(), 4u);
}

TEST(Wiring, DeclarationsThatCannotHoldAreRefused) {
  // Declaring an unknown name is accepted; the refusal comes only when the order is worked out.
  const Wiring unknown = WireAll([](Wiring& d) { d.Create(Phase::Hud, [](Container&) {}).After("Lamps"); });
  EXPECT_THROW(unknown.TurnOrder(Phase::Hud, Pass::Create), ArgumentError);

  // B would have to run both before and after D. The message names just these two, since A and C
  // take no part in the circle.
  const Wiring circle = WireAll([](Wiring& d) { d.Bind(Phase::Hud, [](Container&) {}).After("B").Before("B"); });
  try {
    circle.TurnOrder(Phase::Hud, Pass::Bind);
    ADD_FAILURE() << "no error";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("circle among: B D"));
  }
  // The circle lies in the bind pass, so the create pass of the same phase can still be ordered.
  EXPECT_NO_THROW(circle.TurnOrder(Phase::Hud, Pass::Create));

  Wiring twice;
  twice.Add("A", &WireA);
  // The name is what must be unique: a different function under the same name is refused too.
  EXPECT_THROW(twice.Add("A", &WireB), ArgumentError);
  // Outside Add() there is no feature that the step could belong to.
  EXPECT_THROW(twice.Bind(Phase::Hud, [](Container&) {}), InvalidOperationError);
}

// The real game, with the features' turns shuffled in every phase: it builds, plays and changes mine as ever.
class ShuffledWiring : public GameTest, public testing::WithParamInterface<std::uint64_t> {
 protected:
  // Both are set in the constructor, ahead of the first Play, because the order of the turns
  // matters while the game is being built.
  ShuffledWiring() {
    shuffledWiring_ = GetParam();
    StageLuckyGames(dataFolder_, 14);
  }

  // How many passes have their features in an order other than that of the list.
  int ShuffledPasses() {
    std::vector<std::string> listed;
    for (const NamedFeature& feature : AllFeatures()) listed.emplace_back(feature.Name);
    const auto& wiring = App().ProjectContainer().Resolve<Wiring>();
    int shuffled = 0;
    for (int phase = static_cast<int>(Phase::Project); phase <= static_cast<int>(Phase::Done); ++phase) {
      for (const Pass pass : {Pass::Bind, Pass::Create}) {
        std::vector<std::string> order = wiring.TurnOrder(static_cast<Phase>(phase), pass);
        // This feature is not in the list and so has no position to compare.
        std::erase(order, Application::ExtraFeatureName);
        // Each name is replaced by its position in the list, and a pass counts as shuffled when
        // these do not ascend. For a list A, B, C the order B, A, C gives 1, 0, 2 and adds 1. A
        // pass with fewer than two features adds 0.
        shuffled += !std::ranges::is_sorted(
            order, {}, [&listed](const std::string& name) { return std::ranges::find(listed, name) - listed.begin(); });
      }
    }
    return shuffled;
  }
};

TEST_P(ShuffledWiring, TheGameIsBuiltAndPlayedAsEver) {
  options_.EngineSetup.Build = BuildKind::Development;
  UseSavegame("map_two_mines.json");
  Play("ready");
  // Makes sure that the shuffle took effect; without it the test could pass on the ordinary order.
  EXPECT_GE(ShuffledPasses(), 10);
  // The popups of the day, the lucky games' among them, each closed by the back key.
  for (int shown = 0; shown < 4; ++shown) {
    // The wait gives the next popup time to open before the panels are counted.
    Wait(1);
    if (OpenPanels() == 0) break;
    Play("back");
  }
  Wait(1);

  Play(R"(
    tap MapButton
    wait 1
    tap Coal/Site
    wait 0.5
    tap EnterMine
    ready
    tap BuildShaft
    wait 2
    see Shaft1
    state /Data/Resources/MineCashSavegames/0/Cash == 990
    tap Shaft1/Miners
    wait 8
    state /Data/Mines/0/Tier/Corridors/0/Gold > 0
    tap Shaft1/LevelButton
    wait 0.5
    tap Upgrade
    state /Data/Mines/0/Tier/Corridors/0/Level == 2
    back
    wait 0.5
    no Upgrade
    tap SettingsButton
    wait 0.5
    see LanguagesButton
    back
    wait 0.5
  )");
  EXPECT_EQ(OpenPanels(), 0);
}

// The end of the range is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, ShuffledWiring, testing::Range<std::uint64_t>(1, 9));

// What the one-time events of the build announce, those who are made after them find out all the same.
class LateComers : public GameTest {};

TEST_F(LateComers, SeeTheMinesModelsAndTheManagersAsThoseMadeInTime) {
  UseSavegame("automated.json");
  Play("ready");
  const int price = Resolve<TierSuperCashModel>().RequiredSuperCashForUnlock().Value();
  // A price at the prohibitive value would make the comparison below hold even if neither model
  // had learnt the real one.
  ASSERT_LT(price, ProhibitiveSuperCashForUnlock);
  // Instantiate makes a second model now, when the events of the build are past, so it has to find
  // the price by itself.
  EXPECT_EQ(GameLevel().Instantiate<TierSuperCashModel>().RequiredSuperCashForUnlock().Value(), price);

  const auto& managers = GameLevel().Instantiate<ActivateAllManagerModel>();
  // The fixed number shows that the managers were really counted; two models that both missed them
  // would agree on 0.
  EXPECT_EQ(managers.AssignedCount().Value(), 5);
  EXPECT_EQ(managers.AssignedCount().Value(), Resolve<ActivateAllManagerModel>().AssignedCount().Value());
}

}  // namespace
}  // namespace lw
