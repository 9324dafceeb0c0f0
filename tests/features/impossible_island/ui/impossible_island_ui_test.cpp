/*
 * Checks what the island's interface shows: medal rows, reward banners, objective texts, gate
 * texts, mine badges and the configured looks of gates. The medal row is built as real nodes on a
 * canvas and run for some frames, since blinking needs time to pass. The other tests call plain
 * functions or configuration lookups with hand-made values and compare the result. Where a text is
 * localized, they compare it with the same term or look for the part that matters, such as a time
 * or a colour.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"
#include "engine/ui/template_library.h"
#include "engine/ui/view.h"
#include "features/impossible_island/ui/impossible_island_map.h"
#include "features/impossible_island/ui/impossible_medals.h"
#include "features/impossible_island/ui/impossible_mine_badge.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "features/impossible_island/ui/impossible_rewards.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "localization/script_localization.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Builds a row of three medal images and the two configurations that a painter reads. The members
// are initialized in the order they are declared, so canvas_ has to stand before row_, which is
// built beneath it.
class ImpossibleMedalRowTest : public testing::Test {
 protected:
  ImpossibleMedalRowTest() {
    sprites_.MedalSprite = "impossible_island/medal";
    sprites_.MedalEmptySprite = "impossible_island/medal_empty";
    medals_.PossibleMedalColor = "#ff0000";
    // The blink goes down to an alpha of 0.2, so an alpha below 1 tells a blinking medal from a
    // still one.
    medals_.BlinkToAlphaValue = 0.2f;
    medals_.BlinkingDuration = 0.5f;
  }

  // Images are found by name, so the names in the template, Medal1 to Medal3, have to match the
  // numbers the tests use.
  Image& MedalImage(int number) const { return *row_.GetNode().Find("Medal" + std::to_string(number))->Get<Image>(); }

  Node& canvas_ = Stage::Get().CreateScene("Ui").AddChild().Add<Canvas>().GetNode();
  // Static because it runs in the initializer of row_, while the fixture is still being built.
  static Node& BuildRow(Node& parent) {
    TemplateLibrary::Get().DefineTemplate("test/medals", R"(<Row>
      <Image name="Medal1" size="20"/><Image name="Medal2" size="20"/><Image name="Medal3" size="20"/></Row>)");
    return BuildTemplate("test/medals", parent);
  }

  ImpossibleMineMedalGroupView& row_ = BuildRow(canvas_).Add<ImpossibleMineMedalGroupView>();
  ImpossibleIslandConfig sprites_;
  ImpossibleMineMedalConfig medals_;
  // Declared last and so destroyed first, while the row and the configurations handed to the
  // painter still exist.
  CompositeDisposable owner_;
};

// One won, one still to win, one lost: full and white, full and blinking in its colour, empty.
TEST_F(ImpossibleMedalRowTest, PaintsWonPossibleAndLostMedals) {
  ImpossibleMedalRowPainter painter(row_, sprites_, medals_, owner_);
  // The first number counts medals won, the second those won or still possible. With 1 and 2,
  // medal 1 is won, medal 2 can be won and medal 3 is lost.
  painter.SetMedalColors(1, 2);
  RunFrames(20);

  EXPECT_EQ(MedalImage(1).GetSprite().Name(), "impossible_island/medal");
  EXPECT_EQ(MedalImage(1).GetColor(), Color{});
  EXPECT_FLOAT_EQ(MedalImage(1).GetNode().Alpha(), 1);
  EXPECT_EQ(MedalImage(2).GetSprite().Name(), "impossible_island/medal");
  EXPECT_EQ(MedalImage(2).GetColor(), (Color{1, 0, 0}));
  EXPECT_LT(MedalImage(2).GetNode().Alpha(), 1);
  EXPECT_EQ(MedalImage(3).GetSprite().Name(), "impossible_island/medal_empty");
  EXPECT_FLOAT_EQ(MedalImage(3).GetNode().Alpha(), 1);
}

// A new painting stops the blinking of the one before: a medal that was still to win and is now lost stays still.
TEST_F(ImpossibleMedalRowTest, RepaintingStopsTheBlinking) {
  ImpossibleMedalRowPainter painter(row_, sprites_, medals_, owner_);
  // All three medals blink at first. The second painting leaves only medal 1 possible, so medal 3
  // must return to an alpha of 1 even if the blink had dimmed it by then.
  painter.SetMedalColors(0, 3);
  RunFrames(20);
  painter.SetMedalColors(0, 1);
  RunFrames(20);

  EXPECT_LT(MedalImage(1).GetNode().Alpha(), 1);
  EXPECT_FLOAT_EQ(MedalImage(3).GetNode().Alpha(), 1);
  EXPECT_EQ(MedalImage(3).GetSprite().Name(), "impossible_island/medal_empty");
}

TEST(ImpossibleRewardTiers, TierNeedsFourLessItsNumberOfMedals) {
  // The lower the tier's number, the more medals it takes: tier 1 needs 4 - 1 = 3, so two are too
  // few, and tier 3 still needs one.
  EXPECT_TRUE(TierMetBy(1, 3));
  EXPECT_FALSE(TierMetBy(1, 2));
  EXPECT_TRUE(TierMetBy(2, 2));
  EXPECT_TRUE(TierMetBy(3, 1));
  EXPECT_FALSE(TierMetBy(3, 0));
}

// What a card's info button says, by what holds at the tap.
TEST(ImpossibleRewardTiers, BannerSaysWhatIsLeftToDo) {
  struct Case {
    int Tier;
    bool Claimed, Running, Reached, Reachable;
    const char* Term;
  };
  // The rows show which condition wins. A claimed reward says so even with all the other flags
  // set. A reached tier in a running mine asks to end the mine. A tier out of reach asks for a
  // replay while the mine runs, but names its requirement when it does not. The requirement's term
  // ends in the tier's number.
  const Case cases[] = {
      {1, true, true, true, true, "ImpossibleIslandFloaterAlreadyCollected"},
      {2, false, true, true, true, "ImpossibleIslandFloaterEndMine"},
      {1, false, true, false, false, "ImpossibleIslandFloaterReplay"},
      {1, false, false, false, false, "ImpossibleIslandFloaterRequirement1"},
      {2, false, true, false, true, "ImpossibleIslandFloaterRequirement2"},
      {3, false, false, false, true, "ImpossibleIslandFloaterRequirement3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImpossibleRewardBannerText(c.Tier, c.Claimed, c.Running, c.Reached, c.Reachable),
              ScriptLocalization::Get(c.Term))
        << c.Term;
  }
}

// Gives the same limits for whichever mine is asked: 3600 seconds, read as 1h, and 7200 seconds,
// read as 2h.
class TwoLimits final : public IMedalTimeData {
 public:
  std::int64_t SecondsForTier1(int) const override { return 3600; }
  std::int64_t SecondsForTier2(int) const override { return 7200; }
};

// The objective names the limit of the medals still to win; with one left there is none.
TEST(ImpossibleObjectives, DescriptionNamesTheLimitOfThePossibleMedals) {
  const TwoLimits times;
  // Three medals still possible means the limit of tier 1 applies, two means that of tier 2. One
  // medal is left without a limit, so the text is a fixed term.
  EXPECT_NE(ImpossibleObjectivesDescription(3, 3001, times).find("1h"), std::string::npos);
  EXPECT_NE(ImpossibleObjectivesDescription(2, 3001, times).find("2h"), std::string::npos);
  EXPECT_EQ(ImpossibleObjectivesDescription(1, 3001, times), ScriptLocalization::Get("ImpossibleIslandEarnOneMedal"));
  // A flag of false or a time of -1 gives the general text alone. Only the flag together with a
  // real time, here 90, gives a text with a line break.
  EXPECT_EQ(ImpossibleReplayDescription(false, 90), ScriptLocalization::Get("ImpossibleIslandBeatBestTime"));
  EXPECT_EQ(ImpossibleReplayDescription(true, -1), ScriptLocalization::Get("ImpossibleIslandBeatBestTime"));
  EXPECT_NE(ImpossibleReplayDescription(true, 90).find("\n"), std::string::npos);
}

TEST(ImpossibleGates, MedalsReadRedUntilTheCostIsReached) {
  // The colour is looked for as markup inside the text. Having exactly the cost, 10 of 10, already
  // counts as reached and drops the red.
  EXPECT_NE(ImpossibleGateMedalsText(7, 10).find("#FF0000"), std::string::npos);
  EXPECT_NE(ImpossibleGateMedalsText(7, 10).find("7/10"), std::string::npos);
  EXPECT_EQ(ImpossibleGateMedalsText(10, 10).find("#FF0000"), std::string::npos);
}

// Only the mine being played has a badge, and its next shaft shows only while the island cash pays for it.
TEST(ImpossibleMineBadge, TellsOfTheRunningMinesShaftsAndBarrier) {
  using enum MapNotificationType;
  struct Case {
    bool Running;
    UnlockState Barrier;
    bool CanAfford;
    MapNotificationType Expected;
  };
  // The affordable flag matters only for the shaft: a barrier that is possible, unlocking or
  // unlocked shows its own state although the flag is false. A barrier that lacks only money hides
  // the shaft's badge too, even with the flag true. The first row has a possible barrier and
  // enough cash, so only the mine not running explains its None.
  const std::vector<Case> cases{
      {false, UnlockState::Possible, true, None},
      {true, UnlockState::NotPossibleNotEnoughTiers, true, MineShaftAvaliable},
      {true, UnlockState::NotPossibleNotEnoughTiers, false, None},
      {true, UnlockState::NotPossibleAllRegionsUnlocked, true, MineShaftAvaliable},
      {true, UnlockState::NotPossibleNoMoney, true, None},
      {true, UnlockState::Possible, false, BarrierAvaliable},
      {true, UnlockState::Unlocking, false, BarrierProgress},
      {true, UnlockState::Unlocked, false, BarrierComplete},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImpossibleMineNotificationState(c.Running, c.Barrier, c.CanAfford), c.Expected)
        << EnumName(c.Barrier) << " running " << c.Running << " affordable " << c.CanAfford;
  }
}

TEST(ImpossibleIslandConfigTest, LooksUpDistrictsAndGates) {
  ImpossibleIslandConfig config;
  config.Difficulties = {{.DistrictId = 2, .RotationAngle = 10, .LocaKey = "Two"}};
  config.Gates = {{.GateId = 1, .Enabled = false, .RewardIcon = "icons/a"}};
  EXPECT_EQ(config.GetDifficultySettingsForDistrictId(2)->RotationAngle, 10);
  // An unknown district gives an empty result that the caller has to test, whereas an unknown gate
  // or a picture list without entries throws.
  EXPECT_FALSE(config.GetDifficultySettingsForDistrictId(3));
  EXPECT_FALSE(config.IsGateEnabled(1));
  EXPECT_THROW(config.IsGateEnabled(4), ContentError);
  EXPECT_THROW(config.GateSprite(MilestoneStates::Reached), ContentError);
}

// A gate marked as a building of the island takes the buildings' pictures; the others the gates'.
TEST(ImpossibleIslandConfigTest, ABuildingGateTakesTheBuildingsPictures) {
  ImpossibleIslandConfig config;
  config.Gates = {{.GateId = 1}, {.GateId = 4, .IsEvilBuilding = true}};
  // Only the gates' list is filled, so gate 1 finds its picture and gate 4, marked as a building,
  // fails on the empty list of buildings.
  config.GateSprites = {"", "", "", ""};
  EXPECT_NO_THROW(config.GateLookAt(1, MilestoneStates::Reached));
  EXPECT_THROW(config.GateLookAt(4, MilestoneStates::Reached), ContentError);
  // The swap turns the case round: now the buildings' list has the entries, and the ordinary gate
  // is the one that throws. Neither kind falls back on the other's list.
  std::swap(config.GateSprites, config.EvilBuildingSprites);
  EXPECT_NO_THROW(config.GateLookAt(4, MilestoneStates::ReachedAndHired));
  EXPECT_THROW(config.GateLookAt(1, MilestoneStates::NotReached), ContentError);
}

// A gate's word follows its milestone from the first reached one on; a locked district says nothing.
TEST(ImpossibleIslandConfigTest, AGatesWordFollowsItsMilestone) {
  // The terms start at NotReached, not at LockedArea: Far is for NotReached, There for Reached and
  // Hired for ReachedAndHired.
  ImpossibleIslandGateLook look{.GateId = 2, .FlavorTerms = {"Far", "There", "Hired"}};
  EXPECT_EQ(look.GetFlavorTerm(MilestoneStates::LockedArea), "");
  EXPECT_EQ(look.GetFlavorTerm(MilestoneStates::NotReached), "Far");
  EXPECT_EQ(look.GetFlavorTerm(MilestoneStates::ReachedAndHired), "Hired");
  // With two terms left, the third state has no entry. That is an error in the content and not an
  // empty word.
  look.FlavorTerms.pop_back();
  EXPECT_THROW(look.GetFlavorTerm(MilestoneStates::ReachedAndHired), ContentError);
}

}  // namespace
}  // namespace lw
