#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/lucky_games/wheel/lucky_wheel_config.h"
#include "features/lucky_games/wheel/lucky_wheel_spin_bonus.h"
#include "framework/views/view_bindings.h"
#include "items/items_interfaces.h"
#include "support/game_test.h"
#include "utility/formatting/factor_text.h"

namespace lw {
namespace {

// The stand-in opens wheel 1 at the first login; the second mine is past the unlock tier, with 5,000 super cash. The
// wheel's panel is open, from its interstitial.
class LuckyWheelPanel : public GameTest {
 protected:
  LuckyWheelPanel() {
    UseSavegame("lucky_wheel_rich.json");
    files::Replace(dataFolder_.File("standin_backend.json"),
                   R"({"Schedule": {"LuckyGames": {"FirstWindowDays": 14}}})");
  }
  void Open() { Play("ready\nawait \"Let's go!\" 10\ntap \"Let's go!\"\nwait 1.5"); }

  // A node by its path below the open panel or overlay of that name.
  Node& Find(const std::string& panel, const std::string& path) {
    std::vector<Node*> open{&SceneOf(GameLevel())};
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      if (node->Name() == panel && node->IsActiveInHierarchy()) {
        if (Node* found = node->Find(path)) return *found;
      }
      for (Node* child : node->Children()) open.push_back(child);
    }
    throw std::runtime_error(panel + " shows no " + path);
  }
  Node& Wheel(const std::string& path) { return Find("LuckyWheel", "panel/img_content_parent/Body/" + path); }
  static float Degrees(float rotation) { return std::fmod(std::fmod(rotation, 360.0F) + 360.0F, 360.0F); }
  float FillPosition() { return Wheel("SpinBonus/Counter/Bar/Clip/Fill").Position().X; }
};

// The wheel's slots and the milestones' show the bare count of their reward, which leaves the "x" to a boost's factor
// beside its time; an amount of one is left unsaid.
TEST_F(LuckyWheelPanel, TheSlotsSayTheBareCountAndABoostItsFactor) {
  Open();
  auto textOf = [this](const std::string& slot, const char* label) {
    return Wheel(slot + "/" + label).Get<Label>()->Text();
  };
  int counted = 0, boosts = 0;
  for (const auto& reward : Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->AllPossibleRewards()) {
    const std::string slot = "Wheel/Spinner/Slot" + std::to_string(reward->SlotId());
    const std::string said = reward->Amount() >= 2 ? std::to_string(reward->Amount()) : "";
    EXPECT_EQ(textOf(slot, "Amount"), said) << "slot " << reward->SlotId();
    counted += reward->Amount() >= 2 ? 1 : 0;
    if (reward->Reward().Type() != ConsumableType::Boost) continue;
    ++boosts;
    EXPECT_EQ(textOf(slot, "Duration").rfind(FactorText(*reward->Reward().IncomeFactor()) + "\n", 0), 0u)
        << "slot " << reward->SlotId();
  }
  EXPECT_GT(counted, 0) << "the wheel has a slot of several";
  EXPECT_GT(boosts, 0) << "the wheel has a boost";
  for (const auto& bonus : Resolve<LuckyWheelModelProvider>().CurrentSpinBonus().Value()->AllBonusRewards()) {
    const std::string said = bonus->Amount() >= 2 ? std::to_string(bonus->Amount()) : "";
    EXPECT_EQ(textOf("Track/Bonus" + std::to_string(bonus->BonusSlot()), "Amount"), said);
  }
}

// A skipped ten-spin rests at once with its last reward under the pointer, the ring of lights on the same step and the
// counter on the final count. The bar stays full while the milestones that it paid wait, and moves on towards the
// next one once their overlays have closed.
TEST_F(LuckyWheelPanel, ASkippedTenSpinRestsOnItsLastRewardAndTheBarWaitsForTheMilestones) {
  Open();
  const auto& config = Resolve<LuckyWheelConfig>();
  Play("tap Buttons/Ten\nwait 1\ntap \"Yes\"\nwait 2\ntap Wheel/SkipOverlay\nwait 0.5\ntap Wheel/Skip\nwait 1");

  const float rest = Degrees(Wheel("Wheel/Spinner").Rotation());
  EXPECT_NEAR(std::fmod(rest, 30.0F), 0, 0.01F) << "rests on a slot, at " << rest;
  EXPECT_NEAR(Degrees(Wheel("Wheel/Ring").Rotation()), rest, 0.01F);
  const int slotOnTop = (12 - static_cast<int>(std::lround(rest / 30))) % 12 + 1;
  const Sprite last =
      Find("LuckyWheelRewards", "panel/img_content_parent/Ten/Item10/Frame/Reward").Get<Image>()->GetSprite();
  EXPECT_EQ(Wheel("Wheel/Spinner/Slot" + std::to_string(slotOnTop) + "/Reward").Get<Image>()->GetSprite(), last);
  EXPECT_EQ(Wheel("SpinBonus/Counter/Count").Get<Label>()->Text(), "10");
  EXPECT_FLOAT_EQ(FillPosition(), config.SpinCounterFillFullPosition) << "the milestones of 5 and 10 wait";

  Play("wait 2\ntap Buttons/Ok\nwait 2\ntap Buttons/Ok\nwait 2\ntap Buttons/Ok\nwait 2.5");
  EXPECT_FLOAT_EQ(FillPosition(), config.SpinCounterFillEmptyPosition) << "none of the way from 10 to 25";
}

}  // namespace
}  // namespace lw
