#include "features/events/badges/ui/event_badge_views.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/events_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

class EventBadgeViewsTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("map_first_mine.json");
    Play("ready");
  }

  // The Candy row of the badge list, opened from the map's building.
  Node& OpenCandyRow() {
    Play("wait 1\ntap MapButton\nwait 1.5\ntap EventBadges/Icon/Zoom/OpenButton\nwait 1.5");
    Node* rows = Stage::Get().Find("EventBadges/Rows");
    EXPECT_TRUE(rows);
    for (Node* row : rows->Children()) {
      const Node* name = row->Find("BadgeName");
      if (row->IsActiveSelf() && name && name->Get<Label>()->Text().starts_with("Candy")) return *row;
    }
    ADD_FAILURE() << "no Candy row";
    return *rows;
  }
};

// A row wears its badge's colours from the badges' configuration: the border stripe, the background and the text.
TEST_F(EventBadgeViewsTest, ARowWearsTheColoursOfItsBadge) {
  IEventDataModel* candy = Resolve<IEventMineService>().CurrentEvent();
  ASSERT_TRUE(candy);
  candy->UpdateUnlockedRewards(1, 0, EventBadgeType::Participation);
  Node& row = OpenCandyRow();

  const EventBadgeGraphics& look = Resolve<IEventBadgesConfig>().GetEventBadgeGraphic(EventBadgeType::Participation);
  const Node* border = row.Find("Border");
  ASSERT_TRUE(border);
  EXPECT_TRUE(border->IsActiveSelf());
  EXPECT_EQ(border->Get<Image>()->GetColor(), Color::Parse(look.BorderColor));
  EXPECT_EQ(row.Get<Image>()->GetColor(), Color::Parse(look.BackgroundColor));
  EXPECT_EQ(row.Find("BadgeText")->Get<Label>()->GetColor(), Color::Parse(look.TextColor));
  // Another badge has colours of its own, so the row did not keep the template's.
  EXPECT_NE(Color::Parse(look.BorderColor),
            Color::Parse(Resolve<IEventBadgesConfig>().GetEventBadgeGraphic(EventBadgeType::None).BorderColor));
}

}  // namespace
}  // namespace lw
