#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "support/game_test.h"

namespace lw {
namespace {

using SkillTreePanel = GameTest;

TEST_F(SkillTreePanel, OpensOnItsCommand) {
  options_.ShotFolder = "/tmp/skt";
  UseSavegame("skills_level_beyond_table.json");
  Play("ready");
  Resolve<IEventBus>().Publish(OpenSkillTreeCommand{CloseToDestination::Map});
  std::cout << Play(
      "wait 1\nshot a.png\nwait 4\nshot b.png\ntap Node2\nwait 1\nshot c.png\ntap Node4\nwait 1\nshot d.png\nscreen");
}

}  // namespace
}  // namespace lw
