#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "features/impossible_island/forge/ui/key_forge_entries.h"
#include "items/consumables/consumables.h"
#include "items/items_interfaces.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

constexpr std::string_view Melting = "Game/SharedRoot/KeyForgePanel/panel/img_content_parent/Melting";

// The forge's panel while a bronze key is forged, with three boosts to melt.
class KeyForgeDrawer : public GameTest {
 protected:
  KeyForgeDrawer() {
    UseSavegame("key_forge_boosts.json");
    std::filesystem::copy_file(SourcePath("tests/saves/standin_no_lucky_games.json"),
                               dataFolder_.File("standin_backend.json"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  void OpenForging() {
    Play("ready\nwait 2");
    Resolve<KeyForgeEntry>().Open(CloseToDestination::Mine);
    Play("wait 1.5\ntap BronzePackage/ForgeButton\nwait 2");
  }
  static Node& Find(std::string_view path) {
    Node* node =
        Stage::Get().Find(path.empty() ? std::string(Melting) : std::string(Melting) + "/" + std::string(path));
    if (!node) throw std::runtime_error("no node " + std::string(path));
    return *node;
  }
  static float Height() { return Find("Drawer").Size().Y; }
  static float CollapsedHeight() { return Find("").Size().Y; }
  static std::string Icon(std::string_view button) {
    return Find(std::string("Drawer/Bar/") + std::string(button) + "/Icon").Get<Image>()->GetSprite().Name();
  }
  static bool Expandable() { return Find("Drawer/Bar/ExpandCollapseButton").IsActiveSelf(); }
};

// Collapsed it shows one row of boosts below the forge; its arrow, or a drag on that row, lifts it over the forge, and
// a melt lets it fall back. Its order's icon follows the order.
TEST_F(KeyForgeDrawer, OpensCollapsedExpandsByArrowOrDragAndFallsBackAfterAMelt) {
  OpenForging();
  EXPECT_EQ(Height(), CollapsedHeight());
  EXPECT_EQ(Icon("ExpandCollapseButton"), "key_forge/arrow_up");
  EXPECT_EQ(Icon("SortButton"), "key_forge/order_hi");
  ASSERT_TRUE(Expandable());

  Play("tap ExpandCollapseButton\nwait 0.1");
  EXPECT_GT(Height(), CollapsedHeight()) << "on its way up";
  Play("wait 0.5");
  const float expanded = Height();
  EXPECT_GT(expanded, CollapsedHeight() + 200);
  EXPECT_EQ(Icon("ExpandCollapseButton"), "key_forge/arrow_down");
  Play("tap SortButton\nwait 0.6");
  EXPECT_EQ(Icon("SortButton"), "key_forge/order_lo");
  Play("see \"Lowest first\\nSelected 0/3\"\ntap ExpandCollapseButton\nwait 0.5");
  EXPECT_EQ(Height(), CollapsedHeight());
  EXPECT_EQ(Icon("ExpandCollapseButton"), "key_forge/arrow_up");

  Play("drag 270 790 270 700\nwait 0.5");
  EXPECT_EQ(Height(), expanded) << "a drag on the collapsed row";
  Play(
      "tap Slots/Button\nwait 0.5\ntap MeltButton\nwait 1.5\n"
      "tap KeyForgeConfirm/panel/img_content_parent/Buttons/Confirm\nwait 1");
  EXPECT_EQ(Height(), CollapsedHeight()) << "after the melt";
}

// Without a boost to melt there is nothing to expand: the arrow goes, and an expanded drawer falls at once.
TEST_F(KeyForgeDrawer, WithoutBoostsHidesItsArrowAndCollapses) {
  OpenForging();
  Play("tap ExpandCollapseButton\nwait 0.5");
  ASSERT_GT(Height(), CollapsedHeight());
  for (IConsumable* item : Resolve<IConsumableItemModelPool>().GetAllConsumables()) {
    if (auto* boost = dynamic_cast<BoostConsumable*>(item)) boost->StoredAmount().Set(0);
  }
  Play("wait 0.1");
  EXPECT_FALSE(Expandable());
  EXPECT_EQ(Height(), CollapsedHeight());
  Play("drag 270 790 270 700\nwait 0.5");
  EXPECT_EQ(Height(), CollapsedHeight());
}

// The drawer's own info button tells what the forge does, as the panel's does.
TEST_F(KeyForgeDrawer, ItsInfoButtonExplainsTheForge) {
  OpenForging();
  Play("tap Bar/InfoButton\nwait 1\nsee \"Melt boosts into the fire to finish it sooner\"");
}

}  // namespace
}  // namespace lw
