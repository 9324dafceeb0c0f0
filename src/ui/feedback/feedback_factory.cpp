#include "ui/feedback/feedback_factory.h"

#include "ui/feedback/feedback_strategies.h"

namespace lw {

void GenericFeedbackFactory::ShowFeedbackForMineUnlocked(int mineId) {
  Enqueue(level_.Instantiate<MineUnlockedFeedbackStrategy>(mineId));
}

void GenericFeedbackFactory::ShowFeedbackForContinentUnlocked(ContinentType continentType) {
  Enqueue(level_.Instantiate<ContinentUnlockedFeedbackStrategy>(continentType));
}

void GenericFeedbackFactory::ShowFeedbackForPrestige(int mineId, IPrestigeModel& selectedPrestigeModel) {
  Enqueue(level_.Instantiate<PrestigeFeedbackStrategy>(mineId, selectedPrestigeModel));
}

void GenericFeedbackFactory::ShowFeedbackForCollectBoostTutorial(CollectBoostTutorialType type) {
  Enqueue(level_.Instantiate<CollectBoostTutorialFeedbackStrategy>(type));
}

void GenericFeedbackFactory::ShowFeedbackMapMineCollect(std::vector<CollectAllIdleCashEvent> cachedEvents) {
  Enqueue(level_.Instantiate<MapMineCollectFeedbackStrategy>(std::move(cachedEvents)));
}

void GenericFeedbackFactory::ShowFeedbackForBoostCollect(std::string boostElement) {
  Enqueue(level_.Instantiate<AdBoostCollectFeedbackStrategy>(std::move(boostElement)));
}

void GenericFeedbackFactory::Enqueue(IFeedbackStrategy& strategy) {
  feedbackQueue_.push_back(&strategy);
  TryDequeue();
}

void GenericFeedbackFactory::TryDequeue() {
  if (feedbackQueue_.empty() || feedbackInProgress_ || IsDisposed() || level_.IsDisposed()) return;

  feedbackInProgress_ = true;
  FeedbackStrategies next{{feedbackQueue_.front()}};
  feedbackQueue_.pop_front();
  popups_.Create(std::move(next)).OnDisposal([this] {
    feedbackInProgress_ = false;
    TryDequeue();
  });
}

}  // namespace lw
