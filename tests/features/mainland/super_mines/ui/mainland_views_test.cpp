#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/errors.h"
#include "features/mainland/super_managers/ui/mainland_on_map.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/mainland/super_mines/ui/mainland_objectives.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "features/tutorials/mainland_tutorials.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/inter_scene_state.h"
#include "savegame/model/mainland_records.h"
#include "support/game_test.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/hud_events.h"
#include "ui/hud/resource_hud_model.h"
#include "ui/hud/resource_hud_values.h"
#include "ui/popups/screen_fading.h"
#include "ui/widgets/reward_package_view.h"

namespace lw {
namespace {

class MainlandViewsTest : public GameTest {
 protected:
  MainlandViewsTest() { UseSavegame("mainland_bought.json"); }

  // Past the day's calendar, which greets first.
  void BuyMainland() { Play("ready\nwait 1\nback\nwait 1"); }

  // As if the first block's last mine had been completed, in the scene after which its celebration is due.
  void FinishFirstBlock() {
    auto& mainland = Resolve<IMainlandSystemStateModel>();
    const int lastOfBlock = Resolve<IMainlandData>().MainlandMineIdsOfBlock(1).back();
    ASSERT_TRUE(mainland.UnlockMine(lastOfBlock));
    mainland.CheatSetUnlockedMineCompletedToTrue();
    Resolve<InterSceneStateModel>().ShouldPlayBlockUnlockCelebration = true;
  }

  void OpenPanel() {
    GlobalBus().Publish(OpenMainlandPanelCommand{CloseToDestination::Mine});
    Wait(1.5);
  }
};

TEST_F(MainlandViewsTest, ABlockRewardIsClaimedOnceAndItsCelebrationNeverReplays) {
  BuyMainland();
  FinishFirstBlock();
  OpenPanel();
  Play("back\nwait 1");  // the info panel of the first opening
  Wait(2);               // the celebration, at the finished block's reward
  Play("see Block1/Reward/Claim");
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().CollectedRewardsForBlockIds.empty());

  Play("tap Block1/Reward/Claim\nwait 1");
  EXPECT_EQ(Resolve<SuperFeatureSavegame>().CollectedRewardsForBlockIds, std::vector<int>{1});
  // Its popup closed, the panel moves on to the new block; the reward, above it, shows as claimed.
  Play("see \"Reward\"\ntap \"Tap to continue\"\nwait 1.5\ndrag 270 300 270 560\nwait 1");
  Play("no Block1/Reward/Claim\nsee Block1/Reward/CheckMark");

  // A later fade neither brings the button back nor replays the unlock.
  Resolve<IScreenFadingService>().FadeOutFadeIn([] {});
  Play("wait 2\nno Block1/Reward/Claim");
  EXPECT_FALSE(Resolve<InterSceneStateModel>().ShouldPlayBlockUnlockCelebration);
}

TEST_F(MainlandViewsTest, ANewBlocksPadlockBreaksOnceTheScreenHasFadedInAndOnlyOnce) {
  BuyMainland();
  FinishFirstBlock();
  auto& interScene = Resolve<InterSceneStateModel>();
  OpenPanel();
  Play("back\nwait 0.2");  // the info panel of the first opening
  EXPECT_TRUE(interScene.ShouldPlayBlockUnlockCelebration);
  Wait(3);
  // Over without the reward being claimed: the block's own animation ends the celebration.
  EXPECT_FALSE(interScene.ShouldPlayBlockUnlockCelebration);
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().CollectedRewardsForBlockIds.empty());
}

TEST_F(MainlandViewsTest, TheInfoPanelOpensByItselfOnlyTheFirstTimeAndEachInfoButtonOpensItsOwn) {
  BuyMainland();
  OpenPanel();
  Play("see \"The Mainland\"\nback\nwait 1\nno \"The Mainland\"");
  Play("tap MainlandPanel/panel/btn_close\nwait 1");
  OpenPanel();
  Play("no \"The Mainland\"\ntap InfoButton\nwait 1\nsee \"The Mainland\"");
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().HasSeenInfoPanel);
}

TEST_F(MainlandViewsTest, TheFeatureTutorialLeadsIntoTheFirstSuperMineAndOutOnceItsObjectivesAreDone) {
  BuyMainland();
  auto& tutorial = Resolve<IMainlandTutorialModel>();
  const auto& record = Resolve<SuperFeatureSavegame>();
  const auto active = [&tutorial] { return tutorial.MainlandFeatureTutorialActive().Value(); };
  EXPECT_TRUE(active());

  GlobalBus().Publish(StartSuperMineEvent{10001});
  EXPECT_FALSE(active());
  EXPECT_TRUE(record.HasStartedSuperMine);

  // Ending before every objective is done leaves the tutorial where it was.
  GlobalBus().Publish(MainlandMineEndedEvent{10001, false});
  EXPECT_FALSE(record.HasEndedSuperMine);

  IMainlandRewardModelContainer& tiers = Resolve<IMainlandMineSelectModels>().Find(10001)->RewardModelContainer();
  GlobalBus().Publish(SuperMineRewardUnlockedEvent{tiers.RewardModels().front()});
  EXPECT_FALSE(active());
  GlobalBus().Publish(SuperMineRewardUnlockedEvent{tiers.RewardModels().back()});
  EXPECT_TRUE(active());
  EXPECT_TRUE(record.HasCompletedSuperMine);

  GlobalBus().Publish(MainlandMineEndedEvent{10001, true});
  EXPECT_FALSE(active());
  EXPECT_TRUE(record.HasEndedSuperMine);
}

// The cards of the first block's tiers, by what their lines say.
TEST_F(MainlandViewsTest, ATiersCardNamesWhatItOpensBesideItsGems) {
  BuyMainland();
  auto& packages = Resolve<MainlandRewardPackages>();
  const auto lines = [&](int mine, std::size_t tier) {
    IMainlandRewardModelContainer& tiers = Resolve<IMainlandMineSelectModels>().Find(mine)->RewardModelContainer();
    RewardPackageView& card = Resolve<IViewFactory<RewardPackageView>>().Instantiate();
    auto& owner = Make<CompositeDisposable>(Resolve<IDisposer>());
    packages.Fill(card, *tiers.RewardModels().at(tier), owner);
    std::string text;
    for (const Label* label : card.GetNode().GetAllInChildren<Label>())
      if (label->GetNode().Name() == "Text") text += label->Text() + "|";
    return text;
  };
  const std::size_t last =
      Resolve<IMainlandMineSelectModels>().Find(10001)->RewardModelContainer().RewardModels().size() - 1;
  // Level 1's last tier opens level 2.
  EXPECT_NE(lines(10001, last).find("Level 2"), std::string::npos) << lines(10001, last);
  // The last easy mine of the coast opens the first medium one, and names the gem offer that it unlocks.
  const std::string lastEasy = lines(10005, last);
  EXPECT_NE(lastEasy.find("Level 6"), std::string::npos) << lastEasy;
  EXPECT_NE(lastEasy.find("Coast Gem Bundle"), std::string::npos) << lastEasy;
  EXPECT_EQ(lines(10001, last).find("Gem Bundle"), std::string::npos);

  // A tier that pays several kinds of gems lists them first, from the fire gems down; a kind it lacks has no line.
  // The shipped tiers pay one kind each: the gem bonus's way in gives this one two.
  IMainlandMineRewardModel& tier =
      *Resolve<IMainlandMineSelectModels>().Find(10001)->RewardModelContainer().RewardModels()[0];
  auto& gems = const_cast<std::map<GemType, double>&>(tier.GemsRewards());
  gems = {{GemType::RegularGem, 40}, {GemType::IceGem, 0}, {GemType::FireGem, 7}};
  EXPECT_TRUE(lines(10001, 0).starts_with(MainlandRewardLineText(GemType::FireGem, 7) + "|" +
                                          MainlandRewardLineText(GemType::RegularGem, 40) + "|"))
      << lines(10001, 0);
}

// What the shipped blocks must not lack: a look, a place and a picture for each of their mines.
TEST_F(MainlandViewsTest, EveryBlockHasItsLookPlaceAndPictures) {
  Play("ready");
  const auto& data = Resolve<IMainlandData>();
  const auto& levels = Resolve<MainlandMineBlockLevelConfig>();
  const auto& factory = Resolve<MainlandFactoryConfig>();
  for (const int blockId : data.GetSuperMineBlockIds()) {
    const MainlandBlockType block = data.GetBlockName(blockId);
    const BlockLevelVisualsMapping* visuals = levels.GetVisualsForBlockType(block);
    ASSERT_TRUE(visuals) << EnumName(block);
    EXPECT_TRUE(Sprite::Exists(visuals->Background) && Sprite::Exists(visuals->Path)) << EnumName(block);
    EXPECT_NO_THROW(factory.BlockConfig(block));
    for (const int mine : data.MainlandMineIdsOfBlock(blockId)) {
      const MainlandDifficulty difficulty = data.GetDifficultyType(mine);
      EXPECT_TRUE(factory.SuperMineEntryConfig.MinesSprite(block, data.GetMineOrder(mine), difficulty)) << mine;
      EXPECT_TRUE(levels.MineOpen(difficulty) && levels.MineActive(difficulty) && levels.MineClosed(difficulty));
      EXPECT_TRUE(levels.GetGemLayerForMineDifficulty(difficulty));
    }
  }
  EXPECT_FALSE(levels.GetVisualsForBlockType(MainlandBlockType::MysticCanyon));
  EXPECT_THROW(factory.SuperMineEntryConfig.MinesSprite(MainlandBlockType::Coast, 5, MainlandDifficulty::Easy),
               ArgumentOutOfRangeError);
  EXPECT_EQ(factory.SuperMineEntryConfig.GetEndButtonSpriteBasedOnCompletion(false).Name(), "ui/button_red");
}

// In a super mine, the gem counters show only while gems fly to them; they must be found before the flight starts.
// The green gems' bar is found all along: it waits see-through, and slides in with the flight.
TEST_F(MainlandViewsTest, GemsAboutToFlyFindTheirCountersThatToastAndHideAgain) {
  UseSavegame("mainland_last_easy_mine.json");
  BuyMainland();
  // The ice gems' counter is there once a mine that pays them is unlocked.
  auto& mainland = Resolve<IMainlandSystemStateModel>();
  ASSERT_TRUE(mainland.UnlockMine(Resolve<IMainlandData>().GetFirstMineOfDifficulty(MainlandDifficulty::Medium, 1)));
  const auto& targets = Resolve<IParticleTargetService>();
  ASSERT_FALSE(targets.GetTarget(HudResourceType::IceGem));
  EXPECT_TRUE(targets.GetTarget(HudResourceType::RegularGem));
  GlobalBus().Publish<RevealGemCountersCommand>();
  EXPECT_TRUE(targets.GetTarget(HudResourceType::IceGem));
  Wait(1);
  EXPECT_FALSE(targets.GetTarget(HudResourceType::IceGem));
  EXPECT_TRUE(targets.GetTarget(HudResourceType::RegularGem));
}

TEST_F(MainlandViewsTest, TheHudCountsOnlyTheGemsThatTheHighestUnlockedSuperMineShows) {
  BuyMainland();
  const auto& data = Resolve<IMainlandData>();
  const auto& hud = Resolve<ResourceHudValues>();
  const auto shown = [&hud](HudResourceType gem) { return hud.Visibility(gem)->Value(); };
  const auto onScreen = [](bool visible, std::string_view counter) {
    return std::string(visible ? "see " : "no ") + "TopRow/" + std::string(counter) + "/Group/Amount\n";
  };

  struct Case {
    int Highest;
    bool Ice, Fire;
  };
  for (const Case c : {Case{data.OrderedSuperMinesIds().front(), false, false},
                       Case{data.GetFirstMineOfDifficulty(MainlandDifficulty::Medium, 1), true, false},
                       Case{data.GetFirstMineOfDifficulty(MainlandDifficulty::Easy, 2), true, true}}) {
    SCOPED_TRACE(c.Highest);
    GlobalBus().Publish(OnCheatHighestUnlockedSuperMine{c.Highest});
    EXPECT_TRUE(shown(HudResourceType::RegularGem));
    EXPECT_EQ(shown(HudResourceType::IceGem), c.Ice);
    EXPECT_EQ(shown(HudResourceType::FireGem), c.Fire);
    // The super managers' strip, whose super cash counter is always there.
    GlobalBus().Publish(OpenSuperManagersPanelCommand{});
    Play("wait 1\n" + onScreen(true, "RegularGem") + onScreen(c.Ice, "IceGem") + onScreen(c.Fire, "FireGem") +
         onScreen(true, "SuperCash") + "back\nwait 1");
  }
  for (const HudResourceType other : {HudResourceType::SuperCash, HudResourceType::RegularShards,
                                      HudResourceType::ActiveCash, HudResourceType::SkillRegular}) {
    EXPECT_FALSE(hud.Visibility(other).has_value()) << EnumName(other);
  }
}

TEST_F(MainlandViewsTest, ATierCardSaysWhatItAsks) {
  Play("ready");
  auto& packages = Resolve<IViewFactory<RewardPackageView>>();
  RewardPackageView& card = packages.Instantiate();
  const auto title = [&card] { return card.GetNode().Find("Requirement")->Get<Label>()->Text(); };
  card.SetTitles(7, 1, 100);
  EXPECT_EQ(title(), "Mine Shaft 7");
  card.SetTitles(7, 25, 100);
  EXPECT_EQ(title(), "Mine Shaft 7 Level 25");
  card.SetTitles(30, 800, RewardPackageView::MaxedOutCombinedLevels);
  EXPECT_EQ(title(), "Bring everything to the highest level.");
}

}  // namespace
}  // namespace lw
