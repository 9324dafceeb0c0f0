/*
 * Shows one skill node on a test canvas and checks that its texts, locks, colours and events
 * follow a fake model. The fixture builds the view and its connection line, while Open starts the
 * branch model and the controller that ties view, model and event bus together. A test sets the
 * savegame record and any starting state before Open, then changes the fake's properties and looks
 * at the canvas. Recorders on the global bus catch what the node announces.
 */
#include "features/skills/skill_node_config.h"
#include "features/skills/skills_events.h"
#include "features/skills/ui/tree/branch_discovery.h"
#include "features/skills/ui/tree/skill_node_controller.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "savegame/model/player_records.h"
#include "support/recorder.h"
#include "tree_fakes.h"
#include "ui/toolkit_fixture.h"
#include "ui/widgets/ui_line.h"

namespace lw {
namespace {

// Only the Regular tree gets colours, as the fixture's nodes are all Regular. The locked shades
// differ from the open ones, so a colour check tells the two states apart.
GeneralSkillConfig Colours() {
  GeneralSkillConfig config;
  config.SkillTreeColors.push_back({.SkillType = SkillType::Regular,
                                    .PrimaryColor = "#5fbf4a",
                                    .SecondaryColor = "#2f7d2a",
                                    .ConnectionColor = "#5fbf4a",
                                    .ConnectionLocked = "#6b6e7c",
                                    .LockedColor1 = "#8d8f99",
                                    .LockedColor2 = "#55586a"});
  config.SkillTreeUndiscovered = {"#4a4d5a", "#3a3c47", "#2b2d35"};
  return config;
}

class SkillNodeViews : public ToolkitFixture {
 protected:
  // The parent starts active, so the node under test is next to open. The line is handed to the
  // view here, before a controller exists to colour it.
  SkillNodeViews() {
    parent_.active.Set(true);
    node_.GetNode().SetPosition({0, 0});
    line_ = &canvas_.AddChild("Line").Add<UiLine>();
    node_.SetConnectionLine(line_);
  }

  // Kept out of the constructor so that a test can first fill the record and the model. The branch
  // model is initialized before the controller that reads from it is made.
  void Open() {
    branches_.Initialize();
    Make<SkillNodeController>(owner_, node_, model_, &look_, tutorial_, branches_, colours_, GlobalBus(), owner_);
    RunFrames();
  }
  std::string LevelText() const { return canvas_.Find("LevelText")->Get<Label>()->Text(); }
  // A part counts as shown only if its ancestors are active too.
  bool Shown(std::string_view name) const { return canvas_.Find(name)->IsActiveInHierarchy(); }
  void TapNode() { Tap(AreaOf("SkillNodeButton").Center()); }

  SkillTreeSavegame record_;
  FakeSkillPoints points_;
  FakeSkillTutorial tutorial_;
  // The three nodes form a chain of raw pointers, so a parent must be declared before its child.
  FakeSkillNode root_{0, SkillType::Regular, nullptr};
  FakeSkillNode parent_{1, SkillType::Regular, &root_};
  FakeSkillNode model_{2, SkillType::Regular, &parent_};
  SkillNodeConfig look_{.Type = SkillNodeType::AllMinesSkillNode, .Icon = "icons/income_factor"};
  GeneralSkillConfig colours_ = Colours();
  // Takes the record and the points declared above, so it must stay below them to be built after
  // them and destroyed before them.
  SkillTreeBranchUnlockAnimationModel branches_{record_, points_, owner_};
  SkillNodeView& node_ = Instantiate<SkillNodeView>("skills/node", canvas_);
  UiLine* line_ = nullptr;
  Recorder<SkillSelectedEvent> selections_{GlobalBus().OnEvent<SkillSelectedEvent>()};
};

TEST_F(SkillNodeViews, ANodeOfAnUndiscoveredTreeCannotBeSelected) {
  // With enough points set, the undiscovered tree is the one thing that can stop the selection.
  model_.enoughPoints.Set(true);
  Open();
  EXPECT_EQ(LevelText(), "Locked");
  EXPECT_FALSE(Shown("UpgradeArrow"));
  EXPECT_FALSE(Shown("CloseLock"));
  TapNode();
  EXPECT_TRUE(selections_.Values.empty()) << "its points could otherwise buy a level that no reset takes back";

  // The tree is revealed while the view is already up, so the same node must turn selectable
  // without being rebuilt.
  branches_.SetBranchUnlocked(SkillType::Regular);
  RunFrames();
  EXPECT_EQ(LevelText(), "Unlock");
  TapNode();
  ASSERT_EQ(selections_.Values.size(), 1u);
  EXPECT_EQ(selections_.Values[0].SkillModel, &model_);
  EXPECT_EQ(selections_.Values[0].SkillConfig, &look_);
}

TEST_F(SkillNodeViews, TheViewFollowsTheModelsStates) {
  // The list holds trees by their enum value, and 0 is Regular: its branch counts as revealed from
  // the start.
  record_.SkillBranchesUnlocked = {0};
  Open();
  const Image& disc = *canvas_.Find("Background")->Get<Image>();

  // Next to open, but short of points.
  EXPECT_EQ(LevelText(), "Unlock");
  EXPECT_EQ(disc.GetColor(), SkillNodeView::UnlockableColor);
  EXPECT_TRUE(Shown("OpenLock"));
  EXPECT_FALSE(Shown("UpgradeArrow"));
  EXPECT_EQ(line_->GetColor(), *Color::Parse("#5fbf4a"));

  // No frame is run between the change and the checks: the view has to react to the property
  // itself.
  model_.enoughPoints.Set(true);
  EXPECT_FALSE(Shown("OpenLock"));
  EXPECT_TRUE(Shown("UpgradeArrow"));

  // Behind a locked parent.
  parent_.active.Set(false);
  // The fake doesn't derive this from its parent, so the test changes both by hand to keep them
  // consistent.
  model_.parentUnlocked.Set(false);
  model_.enoughPoints.Set(false);
  EXPECT_EQ(LevelText(), "Locked");
  EXPECT_TRUE(Shown("CloseLock"));
  EXPECT_EQ(disc.GetColor(), *Color::Parse("#8d8f99"));
  EXPECT_EQ(line_->GetColor(), *Color::Parse("#6b6e7c"));

  // Bought.
  parent_.active.Set(true);
  model_.parentUnlocked.Set(true);
  model_.active.Set(true);
  model_.level.Set(7);
  EXPECT_EQ(LevelText(), "Level 7");
  EXPECT_FALSE(Shown("CloseLock"));
  EXPECT_EQ(disc.GetColor(), *Color::Parse("#5fbf4a"));
  // Level 7 fills 0.7 of the stars, a tenth for a level, and not a share of the fake's maximum of
  // 5.
  EXPECT_FLOAT_EQ(canvas_.Find("Stars")->Get<Image>()->Fill(), 0.7f);
}

TEST_F(SkillNodeViews, ALevelBoughtIsAnnouncedAndOneRestoredIsNot) {
  // The level is set before Open, as if loaded from a savegame, and the recorder already listens,
  // so a false announcement on start would be caught.
  model_.level.Set(3);
  Recorder<SkillUnlockedEvent> unlocks(GlobalBus().OnEvent<SkillUnlockedEvent>());
  record_.SkillBranchesUnlocked = {0};
  Open();
  EXPECT_TRUE(unlocks.Values.empty());
  // Going back to 0 is silent. The step to 1 is announced as an unlock and the step to 2 as an
  // upgrade, so three changes give two events.
  model_.level.Set(0);
  model_.level.Set(1);
  model_.level.Set(2);
  ASSERT_EQ(unlocks.Values.size(), 2u);
  EXPECT_TRUE(unlocks.Values[0].IsUnlock);
  EXPECT_FALSE(unlocks.Values[1].IsUnlock);
  EXPECT_EQ(unlocks.Values[1].Config, &look_);
}

}  // namespace
}  // namespace lw
