#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_manager_upgrade_panel.h"
#include "features/mainland/super_managers/ui/super_managers_panel.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "managers/area/manager_events.h"
#include "managers/views/manager_config.h"
#include "managers/views/manager_portrait_view.h"
#include "managers/views/manager_stat.h"
#include "mine/economy/mine_resources.h"
#include "support/game_test.h"

namespace lw {
namespace {

Node* FindShown(std::string_view path) {
  for (Node* scene : Stage::Get().Scenes())
    if (Node* found = scene->Find(path); found && found->IsActiveInHierarchy()) return found;
  return nullptr;
}

Image& ImageOf(Node& root, std::string_view path) {
  Node* node = root.Find(path);
  if (!node || !node->Get<Image>()) throw KeyNotFoundError(std::string("no image ") + std::string(path));
  return *node->Get<Image>();
}

struct SlotLook {
  bool Shown;
  std::string Sprite;
  bool Lit;
};

std::vector<SlotLook> Slots(ManagerPortraitView& portrait) {
  std::vector<SlotLook> slots;
  for (int n = 1; n <= ManagerPortraitView::PassiveSlotCount; ++n) {
    const Image& image = portrait.GetEffectImage(n);
    slots.push_back(
        {portrait.GetEffectIcon(n).IsActiveInHierarchy(), image.GetSprite().Name(), image.GreyscaleAmount() == 0});
  }
  return slots;
}

void ExpectSlots(ManagerPortraitView& portrait, const std::vector<SlotLook>& expected) {
  const std::vector<SlotLook> slots = Slots(portrait);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(slots[i].Shown, expected[i].Shown) << "slot " << i + 1;
    EXPECT_EQ(slots[i].Sprite, expected[i].Sprite) << "slot " << i + 1;
    if (expected[i].Shown) {
      EXPECT_EQ(slots[i].Lit, expected[i].Lit) << "slot " << i + 1;
    }
  }
}

class SuperManagerPortraitTest : public GameTest {
 protected:
  SuperManagerPortraitTest() { UseSavegame("two_mines_super_managers.json"); }

  ISuperManagerModel& Hire(int id) {
    Resolve<ISuperManagerUnlockModel>().CreateNewSuperManager(id, false, 1);
    Play("wait 0.5\ntap KeepButton\nwait 1");
    return *Resolve<ISuperManagerProvider>().GetSuperManager(id);
  }
};

// Two passives on a portrait of three slots: the third is empty and hidden, and only the unlocked one is lit.
TEST_F(SuperManagerPortraitTest, EachPassiveHasASlotLitOnceUnlockedAndTheAreaItsIcon) {
  Play("ready");
  auto& portrait = Instantiate<ManagerPortraitView>("managers/portrait", Stage::Get().Persistent());
  portrait.SetStats(Sprite::Named(SuperManagerPortrait(Resolve<ISuperManagerData>(), 10001)),
                    Sprite::Named("ui/portrait_frame_rare"), Sprite::Named("icons/elevator"));
  const std::vector<Sprite> two{Sprite::Named("icons/idle_cash"), Sprite::Named("icons/barrier")};
  portrait.SetEffectIcons(two);
  portrait.SetUnlockedPassivesCount(1);
  ExpectSlots(portrait, {{true, "icons/idle_cash", true}, {true, "icons/barrier", false}, {false, "", false}});
  EXPECT_EQ(&portrait.GetEffectImage(1), &ImageOf(portrait.GetNode(), "Passive1/Effect"));
  Image& region = ImageOf(portrait.GetNode(), "RegionIcon");
  EXPECT_TRUE(region.GetNode().IsActiveInHierarchy());
  EXPECT_EQ(region.GetSprite().Name(), "icons/elevator");

  // Reused for a normal manager, it shows none of it.
  portrait.SetStats(Sprite::Named("icons/manager"), Sprite::Named("ui/portrait_frame_junior"), std::nullopt);
  ExpectSlots(portrait, {{false, "", false}, {false, "", false}, {false, "", false}});
  EXPECT_FALSE(region.GetNode().IsActiveInHierarchy());
}

// A portrait breathes and takes the pointer until it is told to keep still, as the reassign panel tells its own.
TEST_F(SuperManagerPortraitTest, APortraitBreathesUntilItsAnimationIsTurnedOff) {
  Play("ready");
  auto& portrait = Instantiate<ManagerPortraitView>("managers/portrait", Stage::Get().Persistent());
  Node& picture = *portrait.GetNode().Find("Picture");
  // A breath now and then, after a rest.
  Wait(3.4);
  EXPECT_GT(picture.Scale().X, 1.f);

  portrait.SetHasAnimation(false);
  Wait(3.4);
  EXPECT_EQ(picture.Scale().X, 1.f);
  EXPECT_TRUE(picture.IgnoresPointer());

  portrait.SetHasAnimation(true);
  Wait(3.4);
  EXPECT_GT(picture.Scale().X, 1.f);
  EXPECT_FALSE(picture.IgnoresPointer());
}

// The game fills the portraits of the collection and of the upgrade panel from the model: its passives' icons from the
// icon configuration, lit as its promotions unlock them, and its area's icon.
TEST_F(SuperManagerPortraitTest, TheCollectionAndTheUpgradePanelLightThePassivesAsPromotionsUnlockThem) {
  Play("ready");
  ISuperManagerModel& model = Hire(10001);
  const auto& icons = Resolve<ManagerIconConfig>();
  std::vector<std::string> names;
  for (const IPassiveEffect* passive : model.PassiveEffects()) names.push_back(EnumName(passive->Type()));
  const std::vector<std::string> expected = icons.GetSuperManagerPassiveEffectIcons(names);
  ASSERT_EQ(expected.size(), 3u);
  dynamic_cast<ICheatSuperManagerModel&>(model).SetLevelAndPromotion(15, false);
  ASSERT_EQ(model.UnlockedPassivesCount().Value(), 1);

  GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{model.Id()});
  Wait(1);
  Node* panel = FindShown("SuperManagerUpgradePanel");
  ASSERT_NE(panel, nullptr);
  auto& portrait = *panel->Find("Portrait")->Get<ManagerPortraitView>();
  ExpectSlots(portrait, {{true, expected[0], true}, {true, expected[1], false}, {true, expected[2], false}});
  EXPECT_EQ(ImageOf(portrait.GetNode(), "RegionIcon").GetSprite().Name(),
            icons.GetSuperManagerRegionIcon(model.Area()));

  dynamic_cast<ICheatSuperManagerModel&>(model).SetLevelAndPromotion(25, false);
  ExpectSlots(portrait, {{true, expected[0], true}, {true, expected[1], true}, {true, expected[2], false}});
}

// The manager list of the super manager's area shows its row with the same portrait.
TEST_F(SuperManagerPortraitTest, AManagerRowShowsTheSuperManagersPassivesAndArea) {
  Play("ready");
  ISuperManagerModel& model = Hire(10004);  // a shaft's
  dynamic_cast<ICheatSuperManagerModel&>(model).SetLevelAndPromotion(15, false);
  GlobalBus().Publish(OpenManagerInfopanelEvent{ManagerArea::Corridor, 1});
  Wait(1);
  ManagerPortraitView* row = nullptr;
  for (Node* scene : Stage::Get().Scenes())
    for (ManagerPortraitView* portrait : scene->GetAllInChildren<ManagerPortraitView>())
      if (portrait->GetNode().IsActiveInHierarchy() && portrait->GetEffectIcon(1).IsActiveInHierarchy()) row = portrait;
  ASSERT_NE(row, nullptr) << Play("screen");
  const std::vector<SlotLook> slots = Slots(*row);
  EXPECT_TRUE(slots[0].Lit);
  EXPECT_FALSE(slots[1].Lit);
  EXPECT_EQ(ImageOf(row->GetNode(), "RegionIcon").GetSprite().Name(), "icons/shaft");
  // Its rank reads in the one colour of super managers in the mine, whatever its rarity.
  const Label* rank = row->GetNode().Parent()->Find("Rank")->Get<Label>();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->Text(), model.Manager().RankText(Resolve<SuperManagerRarityConfig>().GetRarityTextColorHexCode()));
}

struct EventLook final : IEventMineLook {
  const ContinentResourceEntity* EventContinent() const override { return nullptr; }
  const MineResourceEntity* EventOre() const override { return ore; }
  const MineResourceEntity* ore = nullptr;
};

// The marker of one who works in the event mine shows the current event's ore, and the default until its content is
// there; another mine shows its own ore.
TEST_F(SuperManagerPortraitTest, TheMarkerOfAnEventMineShowsTheEventsOwnOre) {
  Play("ready");
  const auto& mines = Resolve<IMineIdentifierData>();
  const int eventMine = mines.EventMineId();
  EventLook look;
  EXPECT_EQ(MineMarkerIcon(mines, nullptr, eventMine).Name(), DefaultEventMineIcon().Name());
  EXPECT_EQ(MineMarkerIcon(mines, &look, eventMine).Name(), DefaultEventMineIcon().Name());
  MineResourceEntity ore = MineResourceEntity::Load(MineResource::Event);
  ore.Icon = Sprite::Named("icons/gift");
  look.ore = &ore;
  EXPECT_EQ(MineMarkerIcon(mines, &look, eventMine).Name(), "icons/gift");
  EXPECT_EQ(MineMarkerIcon(mines, &look, 1).Name(), MineResourceEntity::Load(mines.GetMineResource(1)).Icon.Name());
}

SuperManagerUpgradePanelView& ShownUpgradePanel() {
  Node* panel = FindShown("SuperManagerUpgradePanel");
  if (!panel || !panel->Get<SuperManagerUpgradePanelView>()) throw KeyNotFoundError("no upgrade panel shown");
  return *panel->Get<SuperManagerUpgradePanelView>();
}

// An owned super manager's panel shows its effect's icon, its one-liner and, paler over the bar, the share that the
// next level reaches; a preview shows the icon but neither the one-liner nor any way to go.
TEST_F(SuperManagerPortraitTest, TheUpgradePanelShowsTheEffectTheFlavourAndTheNextLevelsShare) {
  Play("ready");
  ISuperManagerModel& model = Hire(10001);
  dynamic_cast<ICheatSuperManagerModel&>(model).SetLevelAndPromotion(3, false);
  const auto& icons = Resolve<ManagerIconConfig>();
  GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{model.Id()});
  Wait(1);
  SuperManagerUpgradePanelView& view = ShownUpgradePanel();
  EXPECT_EQ(view.EffectImage.GetSprite().Name(), icons.GetSuperManagerEffectIcon(10001));
  EXPECT_TRUE(view.FlavorText.GetNode().IsActiveInHierarchy());
  EXPECT_DOUBLE_EQ(view.NextBoost.Bar.Progress(), model.GetProgressToNextPromotionAtLevel(3));
  EXPECT_DOUBLE_EQ(view.NextBoost.Preview.Progress(), model.GetProgressToNextPromotionAtLevel(4));
  EXPECT_GT(view.NextBoost.Preview.Progress(), view.NextBoost.Bar.Progress());
  model.UpgradeSuperManager().Execute();
  EXPECT_DOUBLE_EQ(view.NextBoost.Preview.Progress(), model.GetProgressToNextPromotionAtLevel(5));
  Play("back\nwait 1");

  GlobalBus().Publish(OpenSuperManagerPreviewUpgradePanelCommand{.ManagerId = 10002, .SuperManagerLevel = 1});
  Wait(1);
  EXPECT_EQ(view.EffectImage.GetSprite().Name(), icons.GetSuperManagerEffectIcon(10002));
  EXPECT_FALSE(view.FlavorText.GetNode().IsActiveInHierarchy());
  EXPECT_EQ(view.NextBoost.Preview.Progress(), 0);
}

int LitStars(Node& panel) {
  int lit = 0;
  for (int star = 1; star <= SuperManagerUpgradePanelView::StarCount; ++star)
    lit += panel.Find("Star" + std::to_string(star) + "/Lit")->IsActiveSelf() ? 1 : 0;
  return lit;
}

// At a promotion with the red gems, the promote button shines and the glow breathes; it stops with the promotion,
// and the new star lights only when the promotion's popup closes. Closing the panel puts the glow back at rest.
TEST_F(SuperManagerPortraitTest, TheGlowRunsWhileAPromotionIsReadyAndTheStarLightsAfterItsPopup) {
  Play("ready");
  ISuperManagerModel& model = Hire(10001);
  dynamic_cast<ICheatSuperManagerModel&>(model).SetLevelAndPromotion(10, false);
  ASSERT_TRUE(model.AtPromotion().Value());
  ASSERT_TRUE(model.CanBePromoted().Value());
  GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{model.Id()});
  Wait(0.5);
  SuperManagerUpgradePanelView& view = ShownUpgradePanel();
  Node& panel = view.GetNode();
  Node& glow = *panel.Find("BackgroundGlow");
  EXPECT_TRUE(view.IsPromotionGlowRunning());
  EXPECT_GT(glow.Scale().X, 1.f);
  EXPECT_TRUE(view.PromoteButtonShinyEffect.IsActiveInHierarchy());
  EXPECT_EQ(LitStars(panel), 0);

  model.PromoteSuperManager().Execute();
  EXPECT_FALSE(view.IsPromotionGlowRunning());
  EXPECT_EQ(glow.Scale().X, 1.f);
  Wait(1.5);
  EXPECT_EQ(LitStars(panel), 0) << "the star waits for the popup";
  Play("tap \"Tap to continue\"\nwait 0.2");
  EXPECT_EQ(LitStars(panel), 1);
  EXPECT_NE(panel.Find("Star1")->Scale().X, 1.f) << "the new star punches";

  view.SetupPrePromotionAnimations();
  Wait(0.3);
  Play("back\nwait 1");
  EXPECT_FALSE(view.IsPromotionGlowRunning());
  EXPECT_EQ(glow.Scale().X, 1.f);
}

// Every rarity's look reaches the panel: the dark grounds, the bright glow, the level band, the frame, the bar's
// pictures and the pattern, each as the rarity configuration names it.
TEST_F(SuperManagerPortraitTest, TheUpgradePanelTakesItsLookFromTheRarityConfiguration) {
  Play("ready");
  const auto& rarities = Resolve<SuperManagerRarityConfig>();
  const auto& data = Resolve<ISuperManagerData>();
  for (const SuperManagerRarity rarity : {SuperManagerRarity::Common, SuperManagerRarity::Rare,
                                          SuperManagerRarity::Epic, SuperManagerRarity::Legendary}) {
    int id = 0;
    for (const int each : data.GetSuperManagerIds())
      if (data.GetRarity(each) == rarity) id = each;
    ASSERT_NE(id, 0) << EnumName(rarity);
    GlobalBus().Publish(OpenSuperManagerPreviewUpgradePanelCommand{.ManagerId = id, .SuperManagerLevel = 1});
    Wait(1);
    Node* panel = FindShown("SuperManagerUpgradePanel");
    ASSERT_NE(panel, nullptr);
    const Color dark = rarities.GetColor(rarity, &SuperManagerRarityLook::UpgradePanelBackgroundDarkColor);
    for (const char* ground : {"TopBackground", "Footer", "EarlyAccessFooter", "IslandFooterBackground"})
      EXPECT_EQ(ImageOf(*panel, ground).GetColor(), dark) << EnumName(rarity) << " " << ground;
    EXPECT_EQ(ImageOf(*panel, "Gradient").GetColor(),
              rarities.GetColor(rarity, &SuperManagerRarityLook::UpgradePanelBackgroundBrightColor));
    EXPECT_EQ(ImageOf(*panel, "LevelBackground").GetColor(),
              rarities.GetColor(rarity, &SuperManagerRarityLook::UpgradePanelLevelBackground));
    EXPECT_EQ(ImageOf(*panel, "Portrait/Frame").GetSprite().Name(), rarities.GetFrameSprite(rarity));
    EXPECT_EQ(ImageOf(*panel, "ProgressGroup/Progress").GetSprite().Name(), rarities.GetProgressBarEmptySprite(rarity));
    EXPECT_EQ(ImageOf(*panel, "Progress/Fill").GetSprite().Name(), rarities.GetProgressBarFullSprite(rarity));
    EXPECT_EQ(ImageOf(*panel, "BackgroundPattern").GetSprite().Name(), rarities.GetBackgroundPattern(rarity));
    Play("back\nwait 1");
  }
}

}  // namespace
}  // namespace lw
