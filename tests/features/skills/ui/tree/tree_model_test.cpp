/*
 * Checks the logic behind the skill tree's screen without drawing it: where nodes are placed, when
 * a tree is revealed and with what delays, what a skill's description says, and how many particles
 * a reset sends. Placement, texts and counts are functions of their arguments, tested with worked
 * numbers. The discovery of a tree has state: the model reads points and the savegame record at
 * Initialize, queues trees for their animation, and is told separately to save a tree and to
 * reveal it.
 */
#include "features/skills/ui/tree/branch_discovery.h"
#include "features/skills/ui/tree/branch_reveal.h"
#include "features/skills/ui/tree/skill_description.h"
#include "features/skills/ui/tree/skill_tree_layout.h"
#include "features/skills/ui/tree/skill_tree_reset_panel.h"
#include "savegame/model/player_records.h"
#include "support/test_support.h"
#include "tree_fakes.h"

namespace lw {
namespace {

TEST(SkillTreeLayout, OffsetsFollowTheBranchAndItsSkips) {
  struct Case {
    SkillNodeAlignment Alignment;
    int SkipX, SkipY;
    Vec2 Offset;
  };
  // One step is 67 wide and 80 high, and a skip adds one more step along its axis: RightUp with
  // skips 1 and 2 gives 2 × 67 = 134 and 3 × 80 = 240. Up ignores both skips, and Right ignores
  // the vertical one.
  for (const Case& c : std::vector<Case>{{SkillNodeAlignment::Up, 3, 3, {0, 80}},
                                         {SkillNodeAlignment::Down, 1, 0, {0, -80}},
                                         {SkillNodeAlignment::Right, 1, 4, {134, 0}},
                                         {SkillNodeAlignment::Left, 0, 0, {-67, 0}},
                                         {SkillNodeAlignment::RightUp, 1, 2, {134, 240}},
                                         {SkillNodeAlignment::LeftDown, 0, 1, {-67, -160}},
                                         {SkillNodeAlignment::RightDown, 0, 0, {67, -80}},
                                         {SkillNodeAlignment::LeftUp, 2, 0, {-201, 80}}}) {
    EXPECT_EQ(GetOffset(c.Alignment, c.SkipX, c.SkipY), c.Offset) << EnumName(c.Alignment);
  }
  // A value without an alignment throws, so a bad table can't quietly stack a node on its parent.
  EXPECT_THROW(GetOffset(static_cast<SkillNodeAlignment>(7), 0, 0), ArgumentError);
}

TEST(SkillTreeLayout, EachTreeGrowsFromItsRootAndItsFirstNodesLeadToTheMiddle) {
  // Two trees: node 1 is the Regular root with children 2 and 3, node 4 hangs on 2, and 101 is the
  // root of Ice.
  const FakeSkillNodeData table({{1, -1},
                                 {2, 1, SkillNodeAlignment::LeftUp},
                                 {3, 1, SkillNodeAlignment::RightUp, 1},
                                 {4, 2},
                                 {101, -2, SkillNodeAlignment::Up, 0, 0, SkillType::Ice}});
  const auto roots = [](SkillType type) { return type == SkillType::Ice ? Vec2{300, -200} : Vec2{0, -200}; };
  const std::vector<PlacedSkillNode> placed = LayOutSkillTrees(table, roots, {0, -300});

  // Stops here on a wrong count, since the checks below index up to 4.
  ASSERT_EQ(placed.size(), 5u);
  std::vector<int> order;
  for (const PlacedSkillNode& node : placed) order.push_back(node.Id);
  // Node 4 comes before 3 because the branch under 2 is finished first.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3, 101})) << "depth first, parents before children";
  // The root is one step above its tree's start: -200 + 80 = -120.
  EXPECT_EQ(placed[0].Position, (Vec2{0, -120}));
  // A root has no parent node, so its line leads to the middle that was passed in, and not to the
  // start of its tree.
  EXPECT_EQ(placed[0].ParentPosition, (Vec2{0, -300}));
  EXPECT_EQ(placed[1].Position, (Vec2{-67, -40}));
  EXPECT_EQ(placed[2].Position, (Vec2{-67, 40}));
  EXPECT_EQ(placed[2].ParentPosition, placed[1].Position);
  // The skip of 1 doubles the width: 0 + 2 × 67 = 134, and -120 + 80 = -40.
  EXPECT_EQ(placed[3].Position, (Vec2{134, -40}));
  EXPECT_EQ(placed[4].Position, (Vec2{300, -120}));
  EXPECT_EQ(placed[4].SkillType, SkillType::Ice);
}

class BranchDiscovery : public testing::Test {
 protected:
  // Builds a new model over the same record and points, as a later opening of the screen would.
  // Points that should count at the start must be set before this call.
  SkillTreeBranchUnlockAnimationModel& Open() {
    model_.emplace(record_, points_, owner_);
    model_->Initialize();
    return *model_;
  }

  SkillTreeSavegame record_;
  FakeSkillPoints points_;
  CompositeDisposable owner_;
  // Optional, so that a test can end one model and open another. As the last member it is
  // destroyed before the things it was given.
  std::optional<SkillTreeBranchUnlockAnimationModel> model_;
};

TEST_F(BranchDiscovery, TenPointsQueueATreeWhichIsRevealedOnlyByItsAnimation) {
  points_.Possess(SkillType::Ice, 10);
  SkillTreeBranchUnlockAnimationModel& model = Open();
  EXPECT_EQ(model.GetBranchesToAnimate(), std::vector<SkillType>{SkillType::Ice});
  // Being queued is not yet being revealed, and nothing has been written to the record so far.
  EXPECT_FALSE(model.IsBranchUnlocked(SkillType::Ice).Value());
  EXPECT_TRUE(record_.SkillBranchesUnlocked.empty());

  // Saving and revealing are two calls. This one writes the tree's enum value, 1 for Ice; the next
  // reveals it and takes it off the queue.
  model.AddBranchToSaveGame(SkillType::Ice);
  EXPECT_EQ(record_.SkillBranchesUnlocked, std::vector<int>{1});
  model.SetBranchUnlocked(SkillType::Ice);
  EXPECT_TRUE(model.GetBranchesToAnimate().empty());
  EXPECT_TRUE(model.IsBranchUnlocked(SkillType::Ice).Value());

  // From here on the reference model dangles, so the checks below go through Open and model_.
  model_.reset();
  owner_.Dispose();
  EXPECT_TRUE(Open().IsBranchUnlocked(SkillType::Ice).Value()) << "the next opening shows it revealed";
  // Ice still has its ten points, but a tree listed in the record isn't queued again.
  EXPECT_TRUE(model_->GetBranchesToAnimate().empty());
}

TEST_F(BranchDiscovery, SpentPointsRevealATreeThatTheListLacks) {
  // No points are possessed here, so the spending alone reveals the tree. Initialize adds it to
  // the record and shows it at once, without an animation.
  points_.Spend(SkillType::Fire);
  SkillTreeBranchUnlockAnimationModel& model = Open();
  EXPECT_EQ(record_.SkillBranchesUnlocked, std::vector<int>{2});
  EXPECT_TRUE(model.IsBranchUnlocked(SkillType::Fire).Value());
  EXPECT_FALSE(model.IsBranchUnlocked(SkillType::Regular).Value());
  EXPECT_TRUE(model.GetBranchesToAnimate().empty());
}

TEST_F(BranchDiscovery, TreesAreQueuedOnceInTheOrderTheyReachTenPoints) {
  // Nine is one short of the ten that queue a tree.
  points_.Possess(SkillType::Regular, 9);
  SkillTreeBranchUnlockAnimationModel& model = Open();
  EXPECT_TRUE(model.GetBranchesToAnimate().empty());
  // Dusk jumps past ten and is queued first, ahead of Regular with its lower enum value. The step
  // of Regular from 10 to 11 adds no second entry.
  points_.Possess(SkillType::Dusk, 12);
  points_.Possess(SkillType::Regular, 10);
  points_.Possess(SkillType::Regular, 11);
  EXPECT_EQ(model.GetBranchesToAnimate(), (std::vector<SkillType>{SkillType::Dusk, SkillType::Regular}));
}

TEST(BranchReveal, TheDelaysCrowdTowardTheEnd) {
  // Three nodes: the last of the table starts first, at step 4.
  EXPECT_DOUBLE_EQ(SkillTreeBranchUnlockAnimationController::RevealDelay(2, 0.5, 4), 1.25);
  // From step 2 to 3 the delay grows by 0.5, from 3 to 4 by only 0.25, so the later starts lie
  // closer together.
  EXPECT_DOUBLE_EQ(SkillTreeBranchUnlockAnimationController::RevealDelay(2, 0.5, 3), 1.0);
  EXPECT_DOUBLE_EQ(SkillTreeBranchUnlockAnimationController::RevealDelay(2, 0.5, 2), 0.5);
}

TEST(SkillDescription, TheValueAndTheNextLevelInPercent) {
  FakeSkillNode node(1, SkillType::Regular, nullptr);
  node.level.Set(2);
  // The parameter is a factor, shown as its distance from 1: 1.25 reads as 25% and the next
  // level's 1.5 as 50%. The plus sign belongs to the text.
  node.paramX = 1.25;
  node.nextParamX = 1.5;
  const std::string text = "+{0} income";
  EXPECT_EQ(SkillDescriptionText(text, true, node), "+25% income\n\n<color=#58c720>Next Level 50%</color>");

  node.canBeUpgraded.Set(false);
  EXPECT_EQ(SkillDescriptionText(text, true, node), "+25% income\n") << "at the top no next level";

  node.level.Set(0);
  node.canBeUpgraded.Set(true);
  node.paramX = 1;
  // At level 0 the next level's factor fills the text. 0.9 lies 0.1 below 1 and reads as 10%,
  // without a minus sign.
  node.nextParamX = 0.9;
  EXPECT_EQ(SkillDescriptionText(text, true, node), "+10% income\n") << "locked, it tells what level 1 gives";
  // With false as the second argument the text stays as it is, with just the line break added.
  EXPECT_EQ(SkillDescriptionText("The root of all research", false, node), "The root of all research\n");
}

TEST(SkillTreeReset, TheParticlesThatFlyBackGrowWithTheShareReturned) {
  // The numbers fit fifteen times the share returned: 30 of 40 gives 11.25 and so 11, and the
  // whole gives 15. A share of 1 in 100 still sends 5.
  EXPECT_EQ(ResetParticleCount(30, 40), 11);
  EXPECT_EQ(ResetParticleCount(1, 100), 5);
  EXPECT_EQ(ResetParticleCount(40, 40), 15);
}

}  // namespace
}  // namespace lw
