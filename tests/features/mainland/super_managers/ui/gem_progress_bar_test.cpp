/*
 * Checks the gems' progress bar from two sides. One test adds the bar to the map's configuration,
 * opens the map and compares the bar with the gems owned; the other gives a toaster's strategy a
 * view that only notes its moves, and starts and lands particle flights by hand. Both play the
 * game to ready first, because they need its models, stage and event bus.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/stage.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/gem_progress_bar.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "map/model/map_events.h"
#include "mine/economy/gems.h"
#include "support/game_test.h"
#include "ui/feedback/particle_events.h"
#include "ui/hud/resource_hud_model.h"
#include "ui/hud/resource_progress.h"

namespace lw {
namespace {

class GemProgressBarTest : public GameTest {
 protected:
  GemProgressBarTest() { UseSavegame("two_mines_super_managers.json"); }

  // The map's bar with the gems towards the next hire below it: a row of the content, as a designer would add it.
  void AddGemsBarToTheMap() {
    // Taken by reference, so the row lands in the resolved configuration itself; the test adds it
    // before it opens the map.
    for (ResourceHudBarConfig& bar : Resolve<ResourceHudConfig>().Bars) {
      if (bar.BarType != ResourceBarType::Map) continue;
      bar.ResourceConfigs.push_back({.Resource = HudResourceType::RegularGem,
                                     .IsProgressBar = true,
                                     .ComparisonResource = HudResourceType::SuperManagerPurchaseCost});
    }
  }
  // Looks the bar up anew on each call and dereferences it unchecked, so the map must already be
  // open.
  static ResourceProgressView& Bar() {
    return *Stage::Get().Find("ProgressBars/RegularGem")->Get<ResourceProgressView>();
  }
};

TEST_F(GemProgressBarTest, TheGemsBarFillsTowardsTheNextHireAndOnlyAFullOneOpensTheSuperManagers) {
  Play("ready");
  AddGemsBarToTheMap();
  const double cost = Resolve<ISuperManagerUnlockModel>().NextUnlockCost().Value();
  // With a cost of 0, half the cost and the full cost would be the same amount.
  ASSERT_GT(cost, 0);
  Resolve<IGemCurrencyModel>().GetGems(GemType::RegularGem).Set(cost / 2);
  int opened = 0;
  GlobalBus().OnEvent<OpenSuperManagersPanelCommand>().Subscribe(Resolve<IDisposer>(), [&opened] { ++opened; });

  GlobalBus().Publish(OpenMapCommand{MapFocus::ActiveMine});
  Play("wait 1");
  EXPECT_DOUBLE_EQ(Bar().Progress(), 0.5);
  EXPECT_FALSE(Bar().GoToButton.Interactable());

  // No wait follows: the open bar has to take the new balance at once, going from 0.5 to 1.
  Resolve<IGemCurrencyModel>().GetGems(GemType::RegularGem).Set(cost);
  EXPECT_DOUBLE_EQ(Bar().Progress(), 1);
  Play("tap ProgressBars/RegularGem/Toaster/GoTo");
  EXPECT_EQ(opened, 1);
}

// What a toaster's strategy does to its view.
class ToastingView final : public IResourceView {
 public:
  Button& GoTo() override { return button_; }
  void SetVisible(bool) override {}
  void SetGoToShopButtonVisible(bool) override {}
  void SetTutorialArrowActive(bool) override {}
  void SetVisibleGroup(bool) override {}
  void SetBoosted(bool) override {}
  void ToastIn(IDisposer&) override { moves.push_back("in"); }
  void ToastOut(IDisposer&, bool immediately) override { moves.push_back(immediately ? "out at once" : "out"); }

  std::vector<std::string> moves;

 private:
  // The button hangs on the stage's persistent node, so a view can only be made once the stage is
  // there.
  Button& button_ = Stage::Get().Persistent().AddChild("Button").Add<Button>();
};

TEST_F(GemProgressBarTest, AToasterStaysInWhileGemsFlyAndLeavesHalfASecondAfterTheLastHasLanded) {
  Play("ready");
  ToastingView view;
  CompositeDisposable lifecycle;
  GemHudProgressBarSubscriptionStrategy strategy(GlobalBus());
  strategy.SetupSubscriptions(lifecycle, view,
                              {.Resource = HudResourceType::RegularGem,
                               .Toaster = true,
                               .IsProgressBar = true,
                               .ComparisonResource = HudResourceType::SuperManagerPurchaseCost});
  // Returns the flight that was published, so that the test can end it later through
  // OnAllParticlesHit.
  const auto fly = [](ParticleType type) {
    PlayBufferedParticleAttractorAnimation flight;
    flight.Flight.ParticleType = type;
    GlobalBus().Publish(flight);
    return flight.Flight;
  };
  // Setting up the subscriptions already moves the toaster out, without animation.
  EXPECT_EQ(view.moves, std::vector<std::string>{"out at once"});

  const PlayParticleAttractorAnimationEvent first = fly(ParticleType::Gems);
  // Cash is not this bar's resource, so its flight adds no "in" to the moves.
  fly(ParticleType::Cash);
  first.OnAllParticlesHit.OnNext({});
  Wait(0.3);
  const PlayParticleAttractorAnimationEvent second = fly(ParticleType::Gems);
  // The first flight landed 0.8 seconds ago by now, but the second began 0.3 seconds after that
  // landing, within the half second, and so held back the "out".
  Wait(0.5);
  EXPECT_EQ(view.moves, (std::vector<std::string>{"out at once", "in", "in"}));

  second.OnAllParticlesHit.OnNext({});
  // After 0.4 seconds the toaster still stays; 0.2 more make 0.6, past the half second, and it
  // leaves.
  Wait(0.4);
  EXPECT_EQ(view.moves.size(), 3u);
  Wait(0.2);
  EXPECT_EQ(view.moves, (std::vector<std::string>{"out at once", "in", "in", "out"}));
  // Ends the subscriptions while the strategy and the view they serve still exist.
  lifecycle.Dispose();
}

}  // namespace
}  // namespace lw
