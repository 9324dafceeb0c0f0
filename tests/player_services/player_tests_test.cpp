/*
 * Drives AbTestingService with fake server answers, a virtual clock and a savegame record that can
 * be taken away and given back. An accepted answer is written to that record and makes its type
 * the current test until the stored end; the three feature tests follow the current test and turn
 * its JSON data into settings. An answer that comes before the record is kept for it, and a
 * running test found in the record is taken up when the record is attached, unless the server has
 * already answered. Tests that call Answer repeatedly set Initialized back to false in between.
 */
#include "player_services/player_tests.h"

#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/runtime/app_events.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/player_records.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

class PlayerTestsTest : public testing::Test {
 protected:
  PlayerTestsTest() {
    Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
    // The service reads its record through a pointer that can be changed: nullptr takes the record
    // away, and attaching it again plays the start of the game.
    tests_.UseSavegame(&player_);
  }

  // Name and group are fixed, so an accepted answer gives the testing group "Spring_B". By default
  // the test ends 60 seconds after the answer.
  AbTestDto Spring(std::string type, std::string data, double seconds = 60) {
    return {.AbTestGroup = "B",
            .AbTestName = "Spring",
            .AbTestType = type,
            .AdditionalData = data,
            .SecondsRemaining = seconds};
  }

  std::vector<std::string> Hidden() const { return shop_.DisabledOffers().Items(); }

  CompositeDisposable owner_;
  LogLines log_;
  FakeServerState server_;
  PlayerDataSavegame player_;
  ReactiveDispatcher dispatcher_;
  // Built before the three feature tests, which take it by reference. None of them needs an
  // Initialize call: they are connected once constructed.
  AbTestingService tests_{server_, dispatcher_, CustomLifecycle::Create(owner_), owner_, log_};
  ShopReductionAbTest shop_{tests_, owner_, log_};
  ExpeditionRemovalAbTest expeditions_{tests_, owner_, log_};
  StarterPackageInterstitialAbTest starter_{tests_, owner_, log_};
};

TEST(PlayerTestTypes, OnlyTheExactNameOfATestTypeIsOne) {
  EXPECT_EQ(ToAbTestingTypes("ShopReduction"), AbTestingTypes::ShopReduction);
  EXPECT_EQ(ToAbTestingTypes("ExpeditionRemoval"), AbTestingTypes::ExpeditionRemoval);
  EXPECT_EQ(ToAbTestingTypes("StarterPackageInterstitial"), AbTestingTypes::StarterPackageInterstitial);
  // "None" is refused although it is an enumerator, and so is a number in text form. Case and
  // trailing spaces count as well.
  for (const char* name : {"", "None", "shopReduction", "ShopReduction ", "10"}) {
    // A try block rather than EXPECT_THROW, because the message is checked too. ADD_FAILURE is
    // reached when nothing was thrown.
    try {
      ToAbTestingTypes(name);
      ADD_FAILURE() << name;
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), "AbTesting Type not found");
    }
  }
}

TEST_F(PlayerTestsTest, AnAssignmentIsStoredAndRunsUntilItsEnd) {
  server_.Answer(Spring("ShopReduction", R"({"OffersToHide": ["starter", "gems"]})"));
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::ShopReduction);
  EXPECT_EQ(tests_.AssignedTestingGroup().Value(), "Spring_B");
  EXPECT_EQ(Hidden(), (std::vector<std::string>{"starter", "gems"}));
  EXPECT_EQ(player_.EndTime.Time, Clock::LocalNow() + TimeSpan::FromSeconds(60));
  EXPECT_EQ(player_.AbTestName, "Spring");

  RunSeconds(59);
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::ShopReduction);
  // 61 seconds after the answer, one past the end.
  RunSeconds(2);
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::None);
  EXPECT_TRUE(Hidden().empty());
  // The group outlives the test: the end resets the current test and the hidden offers, but not
  // the assignment.
  EXPECT_EQ(tests_.AssignedTestingGroup().Value(), "Spring_B");
}

// The backend may name a type that this version does not know; the answer still reaches everyone after the service.
TEST_F(PlayerTestsTest, AnUnknownTypeOrAnEndThatIsNoTimeIsLoggedAndChangesNothing) {
  std::vector<bool> heard;
  // This subscriber comes after the service, so an exception leaving the service's handler could
  // keep the value from it. The first false heard is the value at subscription; the other three
  // are the Set calls below.
  server_.IsInitialized().Subscribe(owner_, [&heard](bool initialized) { heard.push_back(initialized); });
  server_.AbTest.Set(Spring("ShopRemoval", "{}"));
  server_.Initialized.Set(true);
  server_.AbTest.Set(Spring("ShopReduction", "{}", 1e300));
  server_.Initialized.Set(false);
  server_.Initialized.Set(true);

  EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::None);
  EXPECT_EQ(player_.AbTestType, AbTestingTypes::None);
  EXPECT_TRUE(player_.AbTestName.empty());
  // Two answers give exactly two lines, so neither is reported twice.
  EXPECT_EQ(log_.Lines, (std::vector<std::string>{
                            "The player test Spring is of the unknown type \"ShopRemoval\", and was left out",
                            "The player test Spring ends after 1E+300 seconds, which is no time, and was left out"}));
}

TEST_F(PlayerTestsTest, DataThatCannotBeReadCountsAsAnObjectWithoutKeys) {
  struct Case {
    const char* Data;
    bool Logged;
  };
  // Empty data is silent, as no data was sent. Text that does not parse, JSON that is no object
  // and a value of the wrong kind are logged. An additional key such as "x" is ignored without a
  // line.
  for (const Case& data : {Case{"", false}, Case{"not json", true}, Case{"[1]", true},
                           Case{R"({"OffersToHide": 3})", true}, Case{R"({"OffersToHide": ["a"], "x": 1})", false}}) {
    log_.Lines.clear();
    // Another type goes first, so that ShopReduction becomes the current test anew for each case.
    // Its data "{}" adds no log line that could be mistaken for one of the case.
    server_.Answer(Spring("ExpeditionRemoval", "{}"));
    server_.Initialized.Set(false);
    server_.Answer(Spring("ShopReduction", data.Data));
    EXPECT_EQ(!log_.Lines.empty(), data.Logged) << data.Data;
    // Just the last case contains "a" in quotes, so one hidden offer is expected there and none
    // elsewhere.
    EXPECT_EQ(Hidden().size(), std::string(data.Data).find("\"a\"") != std::string::npos ? 1u : 0u) << data.Data;
    server_.Initialized.Set(false);
  }
}

TEST_F(PlayerTestsTest, AStoredTestIsTakenUpAtStartWhileItRuns) {
  PlayerDataSavegame& player = player_;
  player = {.EndTime = {Clock::LocalNow() + TimeSpan::FromHours(1)},
            .AbTestGroup = "A",
            .AbTestType = AbTestingTypes::ExpeditionRemoval,
            .AdditionalData = R"({"ExpeditionsDisabled": true})",
            .AbTestName = "Autumn"};
  // Changing the record's fields does not reach the service by itself; it reads them when the
  // record is attached.
  tests_.UseSavegame(nullptr);
  tests_.UseSavegame(&player_);
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::ExpeditionRemoval);
  EXPECT_TRUE(expeditions_.ExpeditionsDisabled().Value());

  // Away past the end: the end comes with the return.
  Clock::UseVirtual(Clock::UtcNow() + TimeSpan::FromHours(2));
  // The stored test had one hour left and the clock has moved on by two.
  AppEvents::Get().RaisePause(true);
  AppEvents::Get().RaisePause(false);
  RunFrames(2);
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::None);
  EXPECT_FALSE(expeditions_.ExpeditionsDisabled().Value());

  // Once the backend has answered, a stored test is no longer taken up.
  server_.Initialized.Set(true);
  // The end lies in the future again, so the refusal below cannot come from a test that has run
  // out.
  player.EndTime.Time = Clock::LocalNow() + TimeSpan::FromHours(1);
  tests_.UseSavegame(nullptr);
  tests_.UseSavegame(&player_);
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::None);
}

TEST_F(PlayerTestsTest, TheDevelopersHooksHoldUntilTheCurrentTestNextChanges) {
  // The hook switches the feature on without any assignment, which is why the current test stays
  // None.
  starter_.IsGroupB(true);
  starter_.PanelDelaySeconds(7);
  starter_.RepeatDelayMinutes(2);
  EXPECT_TRUE(starter_.UsesRepeatingInterstitial().Value());
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::None);

  // A test of another type is enough to undo the hook, since the feature follows each change of
  // the current test.
  server_.Answer(Spring("ShopReduction", "{}"));
  EXPECT_FALSE(starter_.UsesRepeatingInterstitial().Value());
  server_.Initialized.Set(false);
  server_.Answer(Spring("StarterPackageInterstitial", R"({"StarterPackageInterstitial": true})"));
  EXPECT_TRUE(starter_.UsesRepeatingInterstitial().Value());
  // The data does not carry the timing.
  EXPECT_EQ(starter_.SecondsToShowInterstitial(), 7);
  EXPECT_EQ(starter_.MinutesToDelayInterstitialRepeat(), 2);
  RunSeconds(61);
  EXPECT_FALSE(starter_.UsesRepeatingInterstitial().Value());
}

// The login can answer before the savegame level stands; its test waits for the savegame.
TEST_F(PlayerTestsTest, AnAnswerBeforeTheSavegameIsKeptForIt) {
  tests_.UseSavegame(nullptr);
  server_.Answer(Spring("ShopReduction", R"({"OffersToHide": ["starter"]})"));
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::None);
  // Attaching the record applies the kept answer: the test becomes current and is written to the
  // record, as if the answer had come now.
  tests_.UseSavegame(&player_);
  EXPECT_EQ(tests_.CurrentTest().Value(), AbTestingTypes::ShopReduction);
  EXPECT_EQ(player_.AbTestName, "Spring");
  EXPECT_EQ(Hidden(), std::vector<std::string>{"starter"});
}

}  // namespace
}  // namespace lw
