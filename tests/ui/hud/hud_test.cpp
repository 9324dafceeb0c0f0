#include <gmock/gmock.h>

#include "engine/core/errors.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_view.h"
#include "map/model/map_events.h"
#include "mine/economy/boosts.h"
#include "mine/economy/cash_model.h"
#include "shop/shop_events.h"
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

// Six bubbles and the offers at once: four bubbles and "+2" stand in the column, clear of the elevator's load and its
// manager with the mine scrolled to its top. "+2" opens the other two beside it, and each bubble keeps its own show
// rule: as they hide, the fold counts down and goes.
TEST_F(HudTest, TheBubbleColumnFoldsAboveFourAndLeavesTheElevatorsLoadAndItsManagerInSight) {
  Arrange(3);
  HudView& hud = Resolve<HudView>();
  for (const char* name : {"PerformPrestige", "HrPopUpHud", "DailyRewardHud", "EventMineIntroductionHud",
                           "EventSeasonHud", "MainlandReengagement"}) {
    hud.Bubble(name).SetVisible(true);
  }
  Play("wait 0.5");
  Node& elevator = *Stage::Get().Find("MineRoot/Elevator");
  const Rect load = elevator.Find("Cabin/Load")->ScreenRect();
  const Rect manager = elevator.Find("ManagerSlot")->ScreenRect();
  int inColumn = 0;
  for (Node* bubble : hud.HudBubblesLayoutGroup.Children()) {
    if (!bubble->IsActiveSelf()) continue;
    const bool isOffers = bubble == &hud.WidgetParent;
    if (!isOffers) ++inColumn;
    const Rect shown = isOffers ? bubble->ScreenRect() : bubble->Find("Button")->ScreenRect();
    SCOPED_TRACE(bubble->Name());
    // The load's amount is written from the middle of the cabin: one of up to 40 pixels stays clear.
    EXPECT_LE(shown.Max.X, load.Center().X - 20);
    EXPECT_FALSE(shown.Overlaps(manager));
  }
  EXPECT_EQ(inColumn, 5);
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
