/*
 * Drives the skill tree through the running game: a savegame is loaded, OpenSkillTreeCommand goes
 * out on the event bus, and Play scripts tap and look at what is on screen. The destination
 * carried by the command decides whether closing asks for the map back, which a Recorder of
 * RequestUnhideMapEvent counts. TreeView looks the view up in the stage, so a null result means
 * its nodes are gone. The second fixture reuses all of this with another savegame.
 */
#include "engine/scene/stage.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "map/model/map_events.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

class SkillTreePanel : public GameTest {
 protected:
  SkillTreePanel() { UseSavegame("skills_level_beyond_table.json"); }

  void Open(CloseToDestination destination) {
    Resolve<IEventBus>().Publish(OpenSkillTreeCommand{destination});
    Wait(1);
  }
  static Node* TreeView() { return Stage::Get().Find("Game/Pools/SkillTreeView/SkillTree"); }
};

TEST_F(SkillTreePanel, ClosedItUnhidesTheMapOnlyWhenOpenedFromThereAndLetsGoOfItsView) {
  Play("ready");
  Recorder<RequestUnhideMapEvent> unhides(Resolve<IEventBus>().OnEvent<RequestUnhideMapEvent>());
  Open(CloseToDestination::Map);
  Play("see Node1\nsee \"Level 5\"\nback\nwait 1\nno Node1");
  // Take also empties the recorder, so the check after the second opening counts the events of
  // that opening alone.
  EXPECT_EQ(unhides.Take().size(), 1u);
  Play("wait 0.1");
  EXPECT_EQ(TreeView(), nullptr) << "the generated nodes go with the closed view";

  Open(CloseToDestination::Mine);
  Play("see Node1\ntap btn_close\nwait 1\nno Node1");
  EXPECT_TRUE(unhides.Take().empty());
}

TEST_F(SkillTreePanel, ANodeShowsItsDescriptionAndTheCloseButtonHidesIt) {
  Play("ready");
  Open(CloseToDestination::Map);
  Play(
      "tap Node2\nwait 0.5\nsee \"Unlock\"\nsee \"8\"\ntap CloseDescriptionButton\nwait 0.5\nno "
      "CloseDescriptionButton");
}

// The research building bought, nothing else of the skills.
class SkillTreeOverTheShop : public SkillTreePanel {
 protected:
  SkillTreeOverTheShop() { UseSavegame("skills_building_bought.json"); }
};

// A counter's "+" opens the shop's skill points over the tree, which is there again once the shop closes; the map stays
// hidden throughout.
TEST_F(SkillTreeOverTheShop, TheCountersPlusOpensTheShopAndClosingItFindsTheTree) {
  Play("ready");
  Recorder<RequestUnhideMapEvent> unhides(Resolve<IEventBus>().OnEvent<RequestUnhideMapEvent>());
  Open(CloseToDestination::Map);
  Play("tap ResourceHud/TopRow/SkillRegular/Group/GoTo\nwait 1.5\nsee \"x10 Skill Points\"");
  // The tree has to stay in the stage under the shop; a tree closed here would also have asked for
  // the map, which the empty recorder below rules out.
  EXPECT_NE(TreeView(), nullptr);
  Play("tap IapShop/panel/btn_close\nwait 1.5\nsee Node1\nno \"x10 Skill Points\"");
  EXPECT_TRUE(unhides.Take().empty());
  Play("back\nwait 1.5\nno Node1");
  EXPECT_EQ(unhides.Take().size(), 1u) << "closed by the player, the tree gives the map back";
}

}  // namespace
}  // namespace lw
