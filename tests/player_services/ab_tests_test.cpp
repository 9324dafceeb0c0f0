/*
 * Tests how stored and newly received A/B tests switch a feature on, change it and switch it off.
 * The fixture puts a savegame and a recording feature into a container and runs it on a virtual
 * clock, so that the start and end of a test can be reached exactly. Tests come in either through
 * the savegame before the level starts or through Receive after it, and the log of calls shows the
 * outcome.
 */
#include "player_services/ab_tests.h"

#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "framework/contexts/level.h"
#include "savegame/model/savegame.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Writes each call into one string: "+a" for on with payload a, "(a>b)" for a changed payload, "-"
// for off. One comparison thus checks number, order and payloads.
class RecordingAbTestFeature final : public Implements<IAbTestFeature> {
 public:
  AbTestFeatureType Feature() const override { return AbTestFeatureType::SkillPointCostIncrease; }
  void ActivateFeature(const std::string& payload) override { Calls += "+" + payload; }
  void UpdateFeature(const std::string& from, const std::string& to) override { Calls += "(" + from + ">" + to + ")"; }
  void DeactivateFeature() override { Calls += "-"; }

  std::string Calls;
};

class FeatureTestsTest : public testing::Test {
 protected:
  // The virtual clock comes first, so that what is installed after it starts at start_. The
  // savegame and the feature are bound before the A/B tests that work with them.
  FeatureTestsTest() {
    Clock::UseVirtual(start_);
    RequestNewDisposer(level_, DisposerType::Savegame);
    level_.BindInstance(savegame_);
    level_.BindInstance(feature_);
    InstallAbTests(level_);
  }

  // The times are seconds from start_, and negative ones lie in the past. Each call gives an
  // arrival time one second later than the last, so the test made last is the newest.
  AbTestPushNotificationData Running(std::string name, std::string payload, double from, double until) {
    const auto at = [this](double seconds) { return SerializableTimestamp{start_ + TimeSpan::FromSeconds(seconds)}; };
    return {.Name = name,
            .StartDate = at(from),
            .EndDate = at(until),
            .DisableFeatureOnEnd = true,
            .ContainsFeatureData = true,
            .Feature = feature_.Feature(),
            .FeatureEnabled = true,
            .FeaturePayload = payload,
            .TimeOfArrival = at(++arrivals_)};
  }
  void Receive(const AbTestPushNotificationData& test) {
    level_.Resolve<AbTestPushNotificationPersistence>().UpdateWithNewData(test);
  }

  const DateTime start_ = DateTime{} + TimeSpan::FromSeconds(6e10);
  int arrivals_ = 0;
  Savegame savegame_;
  RecordingAbTestFeature feature_;
  // Declared last and so destroyed first, while the savegame and the feature bound into it still
  // exist.
  Container level_;
};

TEST_F(FeatureTestsTest, AStoredTestSwitchesItsFeatureForItsSpan) {
  // Stored before the level starts, as if left from an earlier session. The looks come at 1.9, 2.9
  // and 5.9 s, around the span from 2 to 4.
  AddRecord(savegame_.AbTests, Running("price", "a", 2, 4));
  StartLevel(level_);
  RunSeconds(1.9);
  EXPECT_EQ(feature_.Calls, "");
  RunSeconds(1);
  EXPECT_EQ(feature_.Calls, "+a");
  RunSeconds(3);
  EXPECT_EQ(feature_.Calls, "+a-");
}

TEST_F(FeatureTestsTest, OnlyTheNewestTestOfAFeatureCounts) {
  StartLevel(level_);
  Receive(Running("first", "a", -1, 100));
  // The same name replaces the stored record and changes the payload without switching the feature
  // off in between.
  Receive(Running("first", "b", -1, 100));
  EXPECT_EQ(savegame_.AbTests.size(), 1u);
  // This test is already over, but it is the newest for the feature. It therefore displaces the
  // running one, and the feature goes off.
  Receive(Running("second", "c", -9, -1));
  EXPECT_EQ(feature_.Calls, "+a(a>b)-");
}

TEST_F(FeatureTestsTest, ATestMayOutlastItsEndButNotItsSavegame) {
  // Its start lies ahead and its end in the past. StartImmediately overrides the first, and
  // without DisableFeatureOnEnd the second does not switch the feature off.
  AbTestPushNotificationData test = Running("price", "a", 50, -1);
  test.StartImmediately = true;
  test.DisableFeatureOnEnd = false;
  AddRecord(savegame_.AbTests, test);
  StartLevel(level_);
  // The feature is already on with this payload, so the log gains no second "+a". Only the
  // disposal of the level switches it off.
  level_.Resolve<ICheatAbTestFeatureService>().ActivateFeature(feature_.Feature(), "a");
  level_.Dispose();
  EXPECT_EQ(feature_.Calls, "+a-");
}

TEST(DummyAbTestFeature, TakesColoursAndIgnoresAllElse) {
  const Color white{1, 1, 1};
  // The # may be missing. Three or six digits give a colour, and four or eight add the alpha at
  // the end: "0f00" is green with alpha 0. Five digits or a colour's name leave it white.
  const std::pair<const char*, Color> cases[] = {{"#f00", {1, 0, 0}},
                                                 {"0f00", {0, 1, 0, 0}},
                                                 {"#0000FF", {0, 0, 1}},
                                                 {"ff00ff00", {1, 0, 1, 0}},
                                                 {"#12345", white},
                                                 {"red", white},
                                                 {"", white}};
  for (const auto& [payload, color] : cases) {
    DummyAbTestFeature feature;
    feature.ActivateFeature(payload);
    EXPECT_EQ(feature.PlayerInfoColor().Value(), color) << payload;
  }
}

// However many tests a server sends, the savegame keeps the latest ones; the newest of a feature still counts.
TEST_F(FeatureTestsTest, TheSavegameKeepsTheLatestTestsThatCame) {
  StartLevel(level_);
  const size_t sent = AbTestDataSavegame::MostKept + 20;
  // Twenty more than fit, so "test 1" to "test 20" drop out. The many changes of test with the
  // same payload call the feature only once.
  for (size_t number = 1; number <= sent; ++number) Receive(Running("test " + std::to_string(number), "a", -1, 100));
  // Sent again under a stored name, so the number of records stays the same, but the record moves
  // from its old place to the end as the newest.
  Receive(Running("test 30", "b", -1, 100));
  ASSERT_EQ(savegame_.AbTests.size(), AbTestDataSavegame::MostKept);
  EXPECT_EQ(savegame_.AbTests.front()->Name, "test 21");
  EXPECT_EQ(savegame_.AbTests.back()->Name, "test 30");
  const auto tests = level_.Resolve<AbTestPushNotificationPersistence>().AbTests();
  EXPECT_FALSE(tests.Contains("test 20"));
  EXPECT_TRUE(tests.Contains("test 21"));
  EXPECT_EQ(feature_.Calls, "+a(a>b)");
}

}  // namespace
}  // namespace lw
