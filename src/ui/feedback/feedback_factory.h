#pragma once

#include <deque>

#include "framework/lifetime/base_classes.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

// The queue of reward popups. What still waits when the game scene is reloaded is dropped.
class GenericFeedbackFactory final : public Implements<AbstractController, IGenericFeedbackFactory> {
 public:
  LW_INJECT(GenericFeedbackFactory(IViewContextFactory<GenericFeedbackPanelInstaller>& popups, Container& level))
      : popups_(popups), level_(level) {}

  void ShowFeedbackForMineUnlocked(int mineId) override;
  void ShowFeedbackForContinentUnlocked(ContinentType continentType) override;
  void ShowFeedbackForPrestige(int mineId, IPrestigeModel& selectedPrestigeModel) override;
  void ShowFeedbackForCollectBoostTutorial(CollectBoostTutorialType type) override;
  void ShowFeedbackMapMineCollect(std::vector<CollectAllIdleCashEvent> cachedEvents) override;
  void ShowFeedbackForBoostCollect(std::string boostElement) override;

  // The strategy must last as long as the game scene.
  void Enqueue(IFeedbackStrategy& strategy);

 private:
  void TryDequeue();

  IViewContextFactory<GenericFeedbackPanelInstaller>& popups_;
  Container& level_;
  std::deque<IFeedbackStrategy*> feedbackQueue_;
  bool feedbackInProgress_ = false;
};

}  // namespace lw
