#pragma once

#include "engine/container/inject.h"
#include "engine/core/handle.h"
#include "framework/views/view_pool.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

class CollectibleView;
struct CollectionConfig;
struct GenericFeedbackConfig;

// One card of a chest opening in the reward popup: "New gear unlocked!" or "Leveled Up" over the card with its level
// and parts, which shrinks away when the popup moves on.
class CollectibleFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(CollectibleFeedbackStrategy(CollectibleFeedback request, IViewPool<CollectibleView>& views,
                                        const CollectionConfig& config, const GenericFeedbackConfig& feedback))
      : card_(request.Collectible),
        isLeveledUp_(request.IsLeveledUp),
        views_(views),
        config_(config),
        feedback_(feedback) {}

  FeedbackVto GetFeedbackVto() const override;
  void ShowFeedback(Node& item) override;
  void CloseFeedback() override;
  const ICollectible& Collectible() const { return card_; }

 private:
  ICollectible& card_;
  bool isLeveledUp_;
  IViewPool<CollectibleView>& views_;
  const CollectionConfig& config_;
  const GenericFeedbackConfig& feedback_;
  Handle<CollectibleView> view_;
};

}  // namespace lw
