#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/scene/node.h"
#include "features/lucky_games/draw/lucky_draw_events.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

// The stand-in's draw, open for two weeks, in a mine past its unlock; its panel open, its rules closed.
class LuckyDrawSlots : public GameTest {
 protected:
  LuckyDrawSlots() {
    UseSavegame("lucky_draw_eleven_shafts.json");
    files::Replace(dataFolder_.File("standin_backend.json"),
                   R"({"Schedule": {"LuckyGames": {"FirstWindowDays": 14}}})");
  }
  // The info button in the panel's slot 0, which holds the super manager; null while no panel shows it.
  Node* InfoButton() {
    std::vector<Node*> open{&SceneOf(GameLevel())};
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      if (node->Name() == "Slot0" && node->IsActiveInHierarchy()) {
        for (Node* view : node->Children()) {
          if (Node* button = view->Find("SuperManagerInfoButton")) return button;
        }
      }
      for (Node* child : node->Children()) open.push_back(child);
    }
    return nullptr;
  }
  void OpenPanel() {
    Play("ready\nwait 2");
    Resolve<IEventBus>().Publish(OpenLuckyDrawPanelCommand{});
    Play("wait 2\nback\nwait 1");
  }
};

// The super manager of the prizes (item 6021 grants super manager 10021) has a button to its info: its preview while
// it is still to be drawn, the upgrade panel of the one owned once it is drawn. The button waits while a draw plays.
TEST_F(LuckyDrawSlots, TheSuperManagersInfoShowsItsPreviewUntilItIsDrawnAndThenTheOneOwned) {
  OpenPanel();
  Recorder<OpenSuperManagerPreviewUpgradePanelCommand> previews(
      Resolve<IEventBus>().OnEvent<OpenSuperManagerPreviewUpgradePanelCommand>());
  Recorder<OpenSuperManagerUpgradePanelCommand> upgrades(
      Resolve<IEventBus>().OnEvent<OpenSuperManagerUpgradePanelCommand>());
  Play("see \"Super Manager\"\ntap SuperManagerInfoButton\nwait 1\nback\nwait 1");
  ASSERT_EQ(previews.Values.size(), 1u);
  EXPECT_EQ(previews.Values[0].ManagerId, 10021);
  EXPECT_EQ(previews.Values[0].SuperManagerLevel, 1);
  EXPECT_TRUE(upgrades.Values.empty());

  Resolve<ILuckyDrawsPersistence>().LuckyDraws().At(1)->SetRewardCollected(0);
  Play("tap SuperManagerInfoButton\nwait 1");
  ASSERT_EQ(upgrades.Values.size(), 1u);
  EXPECT_EQ(upgrades.Values[0].SuperManagerId, 10021);
  EXPECT_EQ(previews.Values.size(), 1u);
}

TEST_F(LuckyDrawSlots, TheSuperManagersInfoButtonIsHiddenWhileADrawPlays) {
  OpenPanel();
  ASSERT_NE(InfoButton(), nullptr);
  EXPECT_TRUE(InfoButton()->IsActiveSelf());
  Play("tap LuckyDrawButton\nwait 1\ntap \"Yes\"\nwait 1");
  EXPECT_FALSE(InfoButton()->IsActiveSelf());
  Play("wait 8\nsee \"You received:\"\ntap btn_close\nwait 3");
  EXPECT_TRUE(InfoButton()->IsActiveSelf());
}

}  // namespace
}  // namespace lw
