/*
 * Grants item tickets through the backend in a running game and follows them through the popup,
 * using recorded bus events to check what is reported and when the particles fly.
 */
#include <gtest/gtest.h>

#include "backend/features/item_tickets.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "rewards/gifts/targeted_gifts.h"
#include "support/game_test.h"
#include "ui/feedback/particle_events.h"

namespace lw {
namespace {

// A gift of boosts from the server: the popup tells analytics what it shows, and again what was collected; once the
// popup has closed, the boosts fly to the HUD's item button.
TEST_F(GameTest, TargetedGiftsReportTheirTicketsAndFlyToTheItemButton) {
  UseSavegame("decorations_fourth_mine.json");
  Play("ready\nwait 3");
  std::vector<TargetedGiftsImpressionEvent> impressions;
  std::vector<PlayParticleAttractorAnimationEvent> flights;
  CompositeDisposable disposer;
  auto& bus = Resolve<IEventBus>();
  bus.OnEvent<TargetedGiftsImpressionEvent>().Subscribe(
      disposer, [&](const TargetedGiftsImpressionEvent& event) { impressions.push_back(event); });
  bool closedBeforeFlight = false;
  bus.OnEvent<PlayParticleAttractorAnimationEvent>().Subscribe(
      disposer, [&](const PlayParticleAttractorAnimationEvent& event) { flights.push_back(event); });
  // Notes at the moment of closing whether a flight had already begun. The flag starts as false,
  // so it also fails the test if the popup never closes.
  ForPanel<TargetedGiftsCollectionPanelView>(bus.OnEvent<ClosePanelEvent>()).Subscribe(disposer, [&] {
    closedBeforeFlight = flights.empty();
  });

  Resolve<IItemTicketBackend>().GrantItemTickets({{.ItemId = 1, .Amount = 3}}).Handle(disposer, [] {});
  Play("wait 3\nsee \"A gift for you!\"");
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_FALSE(impressions[0].IsRedeemed);
  EXPECT_EQ(impressions[0].Metadata.at("itemTickets"), R"([{"TicketId":"granted-1","ConsumableId":1,"Amount":3}])");

  Play("tap CollectButton\nwait 2");
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_TRUE(impressions[1].IsRedeemed);
  EXPECT_EQ(impressions[1].Metadata, impressions[0].Metadata);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_TRUE(closedBeforeFlight);
  EXPECT_EQ(flights[0].ParticleType, ParticleType::Other);
  // One particle for each boost granted: the ticket's Amount is 3.
  EXPECT_EQ(flights[0].Particles, 3);
  EXPECT_NE(flights[0].Destination.Get(), nullptr);
  // Ends the subscriptions while the locals that their lambdas capture by reference still exist;
  // closedBeforeFlight is declared after disposer and would otherwise go first.
  disposer.Dispose();
}

}  // namespace
}  // namespace lw
