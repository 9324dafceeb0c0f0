#include "features/events/shop/event_decorations.h"

#include <gtest/gtest.h>

#include "items/decorations/decoration_views.h"
#include "support/event_fakes.h"
#include "support/game_test.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

class EventDecorations : public GameTest {};

// The event mine's warehouse, made beside the open mine's, shows the event's flag with its button; an event without a
// bundle shows nothing.
TEST_F(EventDecorations, AnEventMineShowsTheFlagThatItsEventSells) {
  Play("ready");
  FakeEvent event;
  event.Record.DecorationOfferId = 80004;
  FakeEventService events;
  events.Current = &event;
  auto& view = Instantiate<WarehouseDecorationsView>("decorations/warehouse", Resolve<HudView>().GetNode());
  GameLevel().Instantiate<EventMineWarehouseDecorationsController>(view, static_cast<IEventMineService&>(events));
  EXPECT_EQ(view.Decoration.Children().size(), 1u);
  EXPECT_TRUE(view.DecorationButton.GetNode().IsActiveSelf());

  event.Record.DecorationOfferId = 0;
  events.Change();
  EXPECT_TRUE(view.Decoration.Children().empty());
  EXPECT_FALSE(view.DecorationButton.GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace lw
