/*
 * Turns each feedback request into a strategy and shows the strategies one popup at a time, first
 * come, first served. A request's arguments are packed into a record whose type selects the
 * factory in the level container, and the new strategy joins a queue of plain pointers. TryDequeue
 * is the one place where a popup opens. It runs after each new entry, when the scene shows, and
 * when a popup's context is disposed of, so every change that could let the queue advance leads
 * back to it.
 */
#include "ui/feedback/feedback_factory.h"

#include <utility>

namespace lw {

GenericFeedbackFactory::GenericFeedbackFactory(IViewContextFactory<GenericFeedbackPanelInstaller>& popups,
                                               IGameStateProvider& gameState, Container& level)
    : popups_(popups), sceneShown_(gameState.Initialized()), level_(level) {
  // Starts the queue for requests that came before the scene was shown. Without this they would
  // wait until another request happened to call TryDequeue.
  sceneShown_.IfTrue().Subscribe(Disposer(), [this] { TryDequeue(); });
}

template <class Request>
void GenericFeedbackFactory::EnqueueStrategyFor(Request request) {
  // The strategy is made before the queue is touched, so if creation throws, the queue stays as it
  // was.
  Enqueue(level_.Resolve<Factory<IFeedbackStrategy(Request)>>().Create(std::move(request)));
}

void GenericFeedbackFactory::ShowFeedbackForMineUnlocked(int mineId) {
  EnqueueStrategyFor(MineUnlockedFeedback{mineId});
}

void GenericFeedbackFactory::ShowFeedbackForContinentUnlocked(ContinentType continentType) {
  EnqueueStrategyFor(ContinentUnlockedFeedback{continentType});
}

void GenericFeedbackFactory::ShowFeedbackForSuperManagerPromotion(int superManagerId, Action onPopupClosed) {
  EnqueueStrategyFor(SuperManagerPromotionFeedback{superManagerId, std::move(onPopupClosed)});
}

void GenericFeedbackFactory::ShowFeedbackForPrestige(int mineId, IPrestigeModel& selectedPrestigeModel) {
  EnqueueStrategyFor(PrestigeFeedback{mineId, selectedPrestigeModel});
}

void GenericFeedbackFactory::ShowFeedbackForCollectBoostTutorial(CollectBoostTutorialType type) {
  EnqueueStrategyFor(CollectBoostTutorialFeedback{type});
}

void GenericFeedbackFactory::ShowFeedbackForSkill(ISkillNodeModel& nodeModel, const SkillNodeConfig* nodeConfig,
                                                  bool isUnlock) {
  EnqueueStrategyFor(SkillFeedback{nodeModel, nodeConfig, isUnlock});
}

void GenericFeedbackFactory::ShowFeedbackMapMineCollect(std::vector<CollectAllIdleCashEvent> cachedEvents) {
  EnqueueStrategyFor(MapMineCollectFeedback{std::move(cachedEvents)});
}

void GenericFeedbackFactory::ShowFeedbackForBoostCollect(std::string boostElement) {
  EnqueueStrategyFor(BoostCollectFeedback{std::move(boostElement)});
}

void GenericFeedbackFactory::ShowFeedbackForConsumable(IConsumable& consumable, std::string header, int amount,
                                                       bool isDailyReward) {
  // The empty Action stands for having no callback, so both overloads build the same record.
  ShowFeedbackForConsumable(consumable, std::move(header), amount, Action{}, isDailyReward);
}

void GenericFeedbackFactory::ShowFeedbackForConsumable(IConsumable& consumable, std::string header, int amount,
                                                       Action onPopupClosed, bool isDailyReward) {
  EnqueueStrategyFor(ConsumableFeedback{.Consumable = consumable,
                                        .Header = std::move(header),
                                        .Amount = amount,
                                        .OnPopupClosed = std::move(onPopupClosed),
                                        .IsDailyReward = isDailyReward});
}

void GenericFeedbackFactory::Enqueue(IFeedbackStrategy& strategy) {
  feedbackQueue_.push_back(&strategy);
  TryDequeue();
}

void GenericFeedbackFactory::TryDequeue() {
  // The disposal tests matter during teardown: a popup that ends then still runs its OnDisposal
  // callback, which would otherwise open the next popup in a level that is going away.
  if (feedbackQueue_.empty() || feedbackInProgress_ || !sceneShown_.Value() || IsDisposed() || level_.IsDisposed()) {
    return;
  }

  // Set before Create, so that a request made while the popup is being built only queues up and
  // does not open a second one.
  feedbackInProgress_ = true;
  FeedbackStrategies next{{feedbackQueue_.front()}};
  feedbackQueue_.pop_front();
  // With A, B and C requested in a row, A opens at once while B and C wait; A's disposal then
  // opens B. The flag must be cleared first, or TryDequeue would return early and the queue would
  // stall.
  popups_.Create(std::move(next)).OnDisposal([this] {
    feedbackInProgress_ = false;
    TryDequeue();
  });
}

}  // namespace lw
