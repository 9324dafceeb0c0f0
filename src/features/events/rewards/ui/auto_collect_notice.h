#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "features/events/rewards/event_rewards_events.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class IPanelQueueService;
class Label;

// content/views/events/auto_collect_notice.xml: rewards of an ended event or season were granted without a claim.
class RewardsAutoCollectInfoPanelView final : public PanelView {
 public:
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");

  // The headline and the text of the source, followed by what was collected, a line each; throws
  // ArgumentOutOfRangeError ("value") for another source.
  void SetRewardSource(RewardSource value, const std::vector<std::string>& collected = {});
  // A tap on the close button or beside the panel closes it only while this holds.
  bool ClosableByTap = false;

 private:
  void OnCloseTapped() override {
    if (ClosableByTap) ClosePanelWithAnimation();
  }

  Label& description_ = Child<Label>("Description");
};

// Tells the player, at the next free moment of the popup queue, that unclaimed rewards were granted. A later
// collection before that moment replaces the earlier one. It is made before the game scene's event data is taken in,
// so a collection during the build is announced too.
class RewardsAutoCollectInfoPanelController final : public LegacyLazyPanelController<RewardsAutoCollectInfoPanelView> {
 public:
  LW_INJECT(RewardsAutoCollectInfoPanelController(ViewMaker<RewardsAutoCollectInfoPanelView> createView,
                                                  IPanelQueueService& queue, Lazy<IConsumableItemModelPool> items));

 private:
  bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent&) override { return false; }
  void OnPanelClosed() override;
  void Show(const RewardsAutoCollectedEvent& collected);
  // "2x 30 Super Cash", a line for each item, in the order collected.
  std::vector<std::string> CollectedLines(const std::vector<int>& consumableIds) const;

  IPanelQueueService& queue_;
  // The items are bound after this controller, which must hear a collection during the build.
  Lazy<IConsumableItemModelPool> items_;
  CompositeDisposable& waiting_;
  CompositeDisposable& showing_;
};

}  // namespace lw
