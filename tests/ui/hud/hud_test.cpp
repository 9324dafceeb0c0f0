#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_view.h"
#include "map/model/map_events.h"
#include "mine/economy/boosts.h"
#include "mine/economy/cash_model.h"
#include "shop/shop_events.h"
#include "support/game_test.h"
#include "support/mine_test.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/hud/carousel_model.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/resource_bar.h"
#include "ui/hud/resource_hud_model.h"
#include "ui/hud/resource_progress.h"

namespace lw {
namespace {

using HudTest = ArrangedMineTest;

TEST_F(HudTest, APanelBringsItsBarWithOnlyTheUnlockedCashAndHandsBackOnClosing) {
  Arrange(3);
  auto& panel = Instantiate<PanelView>("parts/panel", Stage::Get().Persistent());
  panel.GetNode().Add<PanelResourceBar>(ResourceBarType::Map);
  GlobalBus().OnEvent<ResourceHudRequestCloseCommand>().Subscribe(panel, [&](ResourceHudRequestCloseCommand command) {
    if (command.Is(ResourceBarType::Map)) GlobalBus().Publish(ClosePanelEvent{&panel});
  });

  GlobalBus().Publish(OpenPanelEvent{&panel});
  Play(R"(see RegularCash
          no IceCash
          no ActiveCash
          tap CloseBar
          see ActiveCash
          no RegularCash
          no CloseBar)");
}

TEST_F(HudTest, TheHudStaysCoveredUntilTheLastOfStackedPanelsCloses) {
  Arrange(3);
  const Node& hud = *Stage::Get().Find("MineRoot/Hud");
  auto& first = Instantiate<PanelView>("parts/panel", Stage::Get().Persistent());
  auto& second = Instantiate<PanelView>("parts/panel", Stage::Get().Persistent());
  ASSERT_FALSE(hud.IgnoresPointer());
  GlobalBus().Publish(OpenPanelEvent{&first});
  GlobalBus().Publish(OpenPanelEvent{&second});
  EXPECT_TRUE(hud.IgnoresPointer());
  GlobalBus().Publish(ClosePanelEvent{&second});
  EXPECT_TRUE(hud.IgnoresPointer());
  GlobalBus().Publish(ClosePanelEvent{&first});
  EXPECT_FALSE(hud.IgnoresPointer());
  GlobalBus().Publish(OpenPanelEvent{&first});
  EXPECT_TRUE(hud.IgnoresPointer());
}

TEST_F(HudTest, AProgressBarShowsItsAmountAgainstItsGoalAndCanBePressedOnceFull) {
  Play("ready");
  auto& bar = Instantiate<ResourceProgressView>("hud/progress", Stage::Get().Persistent());
  struct Case {
    double Amount;
    double Goal;
    HudResourceType Type;
    std::string Text;
    double Fill;
    bool Full;
  };
  // Without a goal the amount stands alone, and the bar is full.
  for (const Case& c : {Case{30, 40, HudResourceType::RegularGem, "30/40", 0.75, false},
                        Case{0, 40, HudResourceType::RegularGem, "0/40", 0, false},
                        Case{45, 40, HudResourceType::RegularGem, "45/40", 1, true},
                        Case{580, 0, HudResourceType::RegularGem, "580", 1, true},
                        Case{1500, 3000, HudResourceType::SuperCash, "1 500/3 000", 0.5, false}}) {
    SCOPED_TRACE(c.Text);
    ResourceProgressController::UpdateDisplayedProgress(bar, c.Amount, c.Goal, c.Type);
    EXPECT_EQ(bar.ProgressText(), c.Text);
    EXPECT_DOUBLE_EQ(bar.Progress(), c.Fill);
    EXPECT_EQ(bar.GoToButton.Interactable(), c.Full);
    EXPECT_EQ(bar.GetNode().Find("Shine")->IsActiveSelf(), c.Full);
    EXPECT_EQ(bar.ComparisonIcon.GetNode().IsActiveSelf(), c.Goal != 0);
  }
}

// The window's rect of a node.
Rect OnWindow(const Node& node) {
  return Stage::Get().GetScreen().ToWindow().Apply(node.ScreenRect());
}

// Six bubbles and the offers at once: four bubbles and "+2" stand in the band under the counters, where the mine is
// not drawn. "+2" opens the other two in the band, and each bubble keeps its own show rule: as they hide, the fold
// counts down and goes.
TEST_F(HudTest, TheBubbleRowFoldsAboveFourAndStandsInTheBandAboveTheMine) {
  Arrange(3);
  HudView& hud = Resolve<HudView>();
  for (const char* name : {"PerformPrestige", "HrPopUpHud", "DailyRewardHud", "EventMineIntroductionHud",
                           "EventSeasonHud", "MainlandReengagement"}) {
    hud.Bubble(name).SetVisible(true);
  }
  Play("wait 0.5");
  const Rect band = OnWindow(*Stage::Get().Find("MineRoot/Hud/Band"));
  int inRow = 0;
  for (Node* bubble : hud.HudBubblesLayoutGroup.Children()) {
    if (!bubble->IsActiveSelf()) continue;
    const bool isOffers = bubble == &hud.WidgetParent;
    if (!isOffers) ++inRow;
    const Rect shown = OnWindow(isOffers ? *bubble : *bubble->Find("Button"));
    SCOPED_TRACE(bubble->Name());
    EXPECT_GE(shown.Min.Y, band.Min.Y);
    EXPECT_LE(shown.Max.Y, band.Max.Y);
  }
  EXPECT_EQ(inRow, 5);
  Play(R"(see "+2"
          see EventMineIntroductionHud/Button
          no MainlandReengagement/Button
          tap MoreBubbles/Button
          wait 0.2
          see EventSeasonHud/Button
          see MainlandReengagement/Button)");
  hud.Bubble("MainlandReengagement").SetVisible(false);
  Play("wait 0.2\nsee \"+1\"\nsee EventSeasonHud/Button");
  hud.Bubble("EventSeasonHud").SetVisible(false);
  Play("wait 0.2\nno MoreBubbles/Button\nsee EventMineIntroductionHud/Button");
  // A special mine's objectives leave the row room for two.
  Node& objectives = *Stage::Get().Find("MineRoot/Hud/Floating/MineObjectives");
  objectives.SetActive(true);
  Play("wait 0.2\nsee \"+2\"");
  objectives.SetActive(false);
  Play("wait 0.2\nno MoreBubbles/Button");
}

// The HUD's buttons of a `screen` listing, in window pixels: the frontmost things, which nothing covers. Those of
// the band and the bar as well as the bubbles, the "+n" row's among them.
struct ListedButton {
  std::string Path;
  Rect Area;
};
std::vector<ListedButton> ListedHudButtons(const std::string& listing) {
  std::vector<ListedButton> buttons;
  std::istringstream lines(listing);
  std::string kind;
  float x = 0, y = 0, w = 0, h = 0;
  std::string path;
  while (lines >> kind) {
    if (kind == "button" && lines >> x >> y >> w >> h >> path && path.find("/MineRoot/Hud/") != std::string::npos)
      buttons.push_back({path, Rect::FromCenter({x, y}, {w, h})});
    std::getline(lines, path);
  }
  return buttons;
}

// What the player taps and reads of the mine itself: its buttons (the cabin, the shafts' crates, managers and level
// buttons, the warehouse) and its texts (the cabin's load among them), each as much of it as shows between the band and
// the bottom bar, which cover the mine's edges as the window's edge would.
std::vector<std::pair<std::string, Rect>> TheMinesOwn(const Rect& band, const Rect& bar) {
  const Node& mine = *Stage::Get().Find("MineRoot");
  const Node& hud = *Stage::Get().Find("MineRoot/Hud");
  std::vector<std::pair<std::string, Rect>> items;
  const auto inHud = [&hud](const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
      if (at == &hud) return true;
    }
    return false;
  };
  const auto add = [&](const Node& node) {
    if (!node.IsActiveInHierarchy() || inHud(node)) return;
    const Rect area = OnWindow(node);
    const Rect seen{{area.Min.X, std::max(area.Min.Y, band.Max.Y)}, {area.Max.X, std::min(area.Max.Y, bar.Min.Y)}};
    if (!seen.IsEmpty()) items.emplace_back(node.Name(), seen);
  };
  // The cabin and its load, whether or not the cabin can be tapped and carries anything just now.
  for (const char* part : {"MineRoot/Elevator/Hoist/Cabin/Operator", "MineRoot/Elevator/Hoist/Cabin/Load"})
    add(*Stage::Get().Find(part));
  for (const Button* button : mine.GetAllInChildren<Button>()) add(button->GetNode());
  for (const Label* label : mine.GetAllInChildren<Label>()) {
    if (!label->Text().empty()) add(label->GetNode());
  }
  return items;
}

// Whatever the column of old covered: no button of the HUD, the bubbles and their "+n" row, the shops, the expeditions
// and the scroll buttons among them, covers anything of the mine, and each is a thumb's size whole in a portrait
// window; on a late game and a new one, at three window sizes, with the cabin anywhere on its way and the mine
// scrolled, the row open or not.
TEST_F(GameTest, NoHudButtonCoversAnythingOfTheMine) {
  const struct {
    const char* Save;
    int Width;
    int Height;
  } games[] = {{"everything.json", 540, 960},
               {"everything.json", 720, 1600},
               {"everything.json", 1280, 720},
               {"island_inside_dark_shores.json", 540, 960},
               {nullptr, 540, 960}};
  for (const auto& game : games) {
    SCOPED_TRACE(std::string(game.Save ? game.Save : "a new game") + " at " + std::to_string(game.Width) + "x" +
                 std::to_string(game.Height));
    // Each game on a folder of its own: the stand-in server would otherwise hold the last game's progress.
    for (const auto& file : std::filesystem::directory_iterator(dataFolder_.Path())) std::filesystem::remove_all(file);
    if (game.Save) UseSavegame(game.Save);
    options_.EngineSetup.Width = game.Width;
    options_.EngineSetup.Height = game.Height;
    Play("ready\nwait 2");
    for (int tries = 0; OpenPanels() > 0 && tries < 6; ++tries) Play("back\nwait 1");
    const Rect band = OnWindow(*Stage::Get().Find("MineRoot/Hud/Band"));
    const Rect bar = OnWindow(*Stage::Get().Find("MineRoot/Hud/Bar"));
    int bubbles = 0;
    std::set<std::string> seen;
    // The cabin's whole way down and up again, at the mine's top and scrolled down.
    std::vector<std::string> moments(16, "wait 0.6");
    moments.insert(moments.begin() + 8, "tap MoreBubbles/Button\nwait 0.5");
    moments.insert(moments.end(), {"drag 270 700 270 300\nwait 1", "drag 270 700 270 300\nwait 1"});
    moments.insert(moments.end(), 12, "wait 0.6");
    for (const std::string& moment : moments) {
      // "+n" shows only while bubbles fold; a new game has none.
      if (moment.starts_with("tap") && Play("screen").find("MoreBubbles/Button") == std::string::npos) continue;
      const std::vector<ListedButton> shown = ListedHudButtons(Play(moment + "\nscreen"));
      const std::vector<std::pair<std::string, Rect>> mine = TheMinesOwn(band, bar);
      for (const ListedButton& button : shown) {
        seen.insert(button.Path.substr(button.Path.find("/Hud/") + 5));
        if (button.Path.find("/Bubbles/") != std::string::npos) ++bubbles;
        // A landscape window draws the whole HUD smaller; the carousel's arrows are small beside its offer.
        if (game.Height >= 960 && button.Path.find("/Carousel/Navigation/") == std::string::npos) {
          EXPECT_GE(button.Area.Width(), 36) << button.Path;
          EXPECT_GE(button.Area.Height(), 36) << button.Path;
        }
        for (const auto& [name, area] : mine)
          EXPECT_FALSE(button.Area.Overlaps(area)) << button.Path << " covers " << name;
        // Nor does a button beside the bubbles meet another; the bubbles of the row swing into each other's room, and
        // the "+n" row opens over them.
        if (button.Path.find("/Bubbles/") != std::string::npos) continue;
        for (const ListedButton& other : shown) {
          if (&other == &button || other.Path.find("/MoreBubbles/List/") != std::string::npos) continue;
          EXPECT_FALSE(button.Area.Overlaps(other.Area)) << button.Path << " meets " << other.Path;
        }
      }
    }
    // A new game shows no bubbles yet.
    if (game.Save) {
      EXPECT_GT(bubbles, 0);
    }
    if (game.Save && std::string_view(game.Save) == "everything.json") {
      for (const char* button :
           {"Floating/ExpeditionsPlace/ExpeditionButton/Button", "Bar/ScrollToTop", "Bar/ScrollToBottom"})
        EXPECT_TRUE(seen.contains(button)) << button;
    }
    Restart();
  }
}

TEST_F(HudTest, AGemCounterLeadsToTheShopsGems) {
  Arrange(3);
  auto& panel = Instantiate<PanelView>("parts/panel", Stage::Get().Persistent());
  panel.GetNode().Add<PanelResourceBar>(ResourceBarType::SuperManager);
  std::vector<ShopCategoryType> opened;
  GlobalBus().OnEvent<OpenShopCommand>().Subscribe(
      panel, [&](const OpenShopCommand& open) { opened.push_back(open.ShopCategoryType); });

  GlobalBus().Publish(OpenPanelEvent{&panel});
  // The green gems' counter, which the first super mine already shows.
  Play("tap RegularGem/Group/GoTo");
  EXPECT_THAT(opened, testing::ElementsAre(ShopCategoryType::Gems));
}

TEST_F(HudTest, APreviewCounterAnnouncesItsCashInSmallerLettersAndNeverANumber) {
  Play("ready");
  for (CashViewConfig& look : Resolve<ResourceHudConfig>().CashViews) {
    look.IsPreview = look.Currencies == HudResourceType::RegularCash;
  }
  Resolve<ICashModel>().ActiveCash().Set(900);
  GlobalBus().Publish(OpenMapCommand{MapFocus::ActiveMine});
  Play(R"(wait 1
          see "Coming Soon"
          no "900")");
  EXPECT_EQ(Stage::Get().Find("RegularCash/Amount")->Get<Label>()->Text(), "     <size=80%>Coming Soon</size>");
}

TEST_F(HudTest, FeaturesFindTheirPlacesByNameAndAMissingPlaceIsNamed) {
  Arrange(3);
  const HudView& hud = Resolve<HudView>();
  EXPECT_TRUE(hud.Place("AdBoostPlace").Find("AdBoost"));
  EXPECT_EQ(&hud.Bubble("PerformPrestige"), &hud.Bubble("PerformPrestige"));

  const auto failureOf = [&hud](auto ask) -> std::string {
    try {
      ask(hud);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "no failure";
  };
  using testing::AllOf;
  using testing::HasSubstr;
  EXPECT_THAT(failureOf([](const HudView& view) { view.Place("LampPlace"); }),
              AllOf(HasSubstr("views/hud/mine.xml"), HasSubstr("no place named 'LampPlace'")));
  // A bubble is one of the column, not any node that happens to bear the name.
  EXPECT_THAT(failureOf([](const HudView& view) { view.Bubble("SettingsButton"); }),
              HasSubstr("no bubble in its column named 'SettingsButton'"));
}

TEST_F(HudTest, TheCashCounterShowsABoostWhileItRuns) {
  Play("ready\nno Chip");
  Resolve<ICurrentProductionBoostProvider>().AddBoost(BoostFactory::CreateAdBuffSavegame(65, 2));
  Play(R"(see "2x  1m 5s"
          away 70
          wait 1.1
          no Chip)");
}

TEST_F(HudTest, TheCarouselTakesTapsAndIgnoresItsArrowsWhileItSlides) {
  // After the mystery calendar's week, which would put its own entry into the carousel.
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 2, 2, 10);
  Arrange(10);
  Play("no Carousel");
  ASSERT_TRUE(Resolve<ITutorialModel>().ShouldShowWidgetOffer().Value());
  std::string tapped;
  for (const char name : {'a', 'b', 'c'}) {
    Resolve<WidgetPool>().AvailableWidgetPayloads.Add(
        std::make_shared<WidgetPayload>(WidgetPayload{.Picture = Sprite::Named("icons/gift"),
                                                      .RemainingSeconds = ReactiveProperty<std::int64_t>(3700),
                                                      .OnClickAction = [&tapped, name] { tapped += name; }}));
  }
  Play(R"(see "1h 1m"
          tap Widget
          tap Navigation/Previous
          no "1h 1m"
          tap Navigation/Previous
          wait 1.1
          see "1h 1m"
          tap Widget)");
  EXPECT_EQ(tapped, "ac");
}

}  // namespace
}  // namespace lw
