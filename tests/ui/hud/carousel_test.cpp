/*
 * Adds payloads to a pool and removes them, lets time pass, and checks which one the carousel's
 * model makes current. Each payload is shown for 5 seconds.
 */
#include "ui/hud/carousel_model.h"

#include "support/test_support.h"

namespace lw {
namespace {

class CarouselModelTest : public testing::Test {
 protected:
  // This runs before the members are destroyed, so what owner_ holds is released while model_ and
  // pool_ still exist.
  ~CarouselModelTest() override { owner_.Dispose(); }

  Widget Add(int priority) {
    const Widget widget = std::make_shared<WidgetPayload>(WidgetPayload{.DisplayDuration = 5, .Priority = priority});
    pool_.AvailableWidgetPayloads.Add(widget);
    return widget;
  }
  Widget Current() const { return model_.CurrentActiveWidget().Value(); }

  WidgetPool pool_;
  CompositeDisposable owner_;
  CarouselWidgetModel model_{pool_, owner_};
};

TEST_F(CarouselModelTest, RotatesByPriorityAndAgeAndShowsANewcomerAheadOfItNext) {
  const Widget first = Add(1);
  EXPECT_FALSE(model_.MultipleWidgetAvailable().Value());
  const Widget peer = Add(1);
  const Widget urgent = Add(9);
  for (const Widget& expected : {first, urgent, first, peer, urgent}) {
    EXPECT_EQ(Current(), expected);
    RunSeconds(5.05);
  }
  // The loop's last wait has already moved on from urgent to first, so two steps back pass urgent
  // and end at peer.
  model_.ShowPreviousWidget();
  model_.ShowPreviousWidget();
  EXPECT_EQ(Current(), peer);
}

TEST_F(CarouselModelTest, RemovingTheShownEntryShowsTheNextForItsFullTime) {
  const Widget first = Add(3), second = Add(2);
  Add(1);
  RunSeconds(4);
  pool_.AvailableWidgetPayloads.Remove(first);
  // Had the second entry inherited the first one's clock, it would have left after 1 second.
  RunSeconds(4.9);
  EXPECT_EQ(Current(), second);
  pool_.AvailableWidgetPayloads.Clear();
  EXPECT_EQ(Current(), nullptr);
}

}  // namespace
}  // namespace lw
