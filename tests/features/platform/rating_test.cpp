#include <gtest/gtest.h>

#include "domain/hud_resource_type.h"
#include "engine/ui/image.h"
#include "framework/events/event_bus.h"
#include "support/game_test.h"
#include "support/recorder.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"

namespace lw {
namespace {

// The first mine has six shafts: the seventh opens the prompt that pays.
class RatingPrompt : public GameTest {
 protected:
  RatingPrompt() { UseSavegame("platform_six_shafts.json"); }
};

// The prompt's super cash is paid as it opens and flies, half a second later, from its text to the HUD's counter,
// which holds the amount back until the particles land.
TEST_F(RatingPrompt, TheRewardFliesToTheSuperCashCounterAfterItsDelay) {
  Play("ready\nwait 1\ntap ScrollToBottom\nwait 1");
  Recorder<PlayBufferedParticleAttractorAnimation> flights(
      Resolve<IEventBus>().OnEvent<PlayBufferedParticleAttractorAnimation>());
  Play("tap BuildShaft\nwait 0.2");

  ASSERT_EQ(flights.Values.size(), 1u);
  const PlayBufferedParticleAttractorAnimation& flight = flights.Values[0];
  EXPECT_EQ(flight.Amount, 200);
  EXPECT_EQ(flight.ParticleReleaseDelay, 0.5);
  EXPECT_EQ(flight.Flight.ParticleType, ParticleType::SuperCash);
  const Image* counter = Resolve<IParticleTargetService>().GetTarget(HudResourceType::SuperCash);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(flight.Flight.Destination.Get(), &counter->GetNode());
  EXPECT_EQ(flight.Flight.Source.Get()->Name(), "RewardText");
  Play("see \"200 Super Cash\"\nstate /Data/Resources/SuperCash == 700");
}

}  // namespace
}  // namespace lw
