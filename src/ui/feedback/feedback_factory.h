#pragma once

#include <deque>

#include "engine/container/container.h"
#include "framework/lifetime/base_classes.h"
#include "framework/scenes/game_state.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

// Lets the feature that a kind of feedback belongs to make its popups, from its own wiring:
//
//   BindFeedbackStrategy<PrestigeFeedback, PrestigeFeedbackStrategy>(game);
//
// The strategy takes the request's record as a constructor argument. It is made at the request, in the game level, so
// it reads its models then; a request for a kind that nobody has bound throws, naming the record.
template <class Request, class Strategy>
void BindFeedbackStrategy(Container& game) {
  game.BindFactory<IFeedbackStrategy, Strategy, Request>();
}

// The queue of reward popups. A reward paid while the game scene is still being built, behind the loading screen,
// waits until the scene shows, so that the player sees it. What still waits when the game scene is reloaded is
// dropped.
class GenericFeedbackFactory final : public Implements<AbstractController, IGenericFeedbackFactory> {
 public:
  LW_INJECT(GenericFeedbackFactory(IViewContextFactory<GenericFeedbackPanelInstaller>& popups,
                                   IGameStateProvider& gameState, Container& level));

  void ShowFeedbackForMineUnlocked(int mineId) override;
  void ShowFeedbackForContinentUnlocked(ContinentType continentType) override;
  void ShowFeedbackForSuperManagerPromotion(int superManagerId, Action onPopupClosed) override;
  void ShowFeedbackForPrestige(int mineId, IPrestigeModel& selectedPrestigeModel) override;
  void ShowFeedbackForCollectBoostTutorial(CollectBoostTutorialType type) override;
  void ShowFeedbackForSkill(ISkillNodeModel& nodeModel, const SkillNodeConfig* nodeConfig, bool isUnlock) override;
  void ShowFeedbackMapMineCollect(std::vector<CollectAllIdleCashEvent> cachedEvents) override;
  void ShowFeedbackForBoostCollect(std::string boostElement) override;
  void ShowFeedbackForConsumable(IConsumable& consumable, std::string header, int amount, bool isDailyReward) override;
  void ShowFeedbackForConsumable(IConsumable& consumable, std::string header, int amount, Action onPopupClosed,
                                 bool isDailyReward) override;

  // The strategy must last as long as the game scene.
  void Enqueue(IFeedbackStrategy& strategy);

 private:
  template <class Request>
  void EnqueueStrategyFor(Request request);
  void TryDequeue();

  IViewContextFactory<GenericFeedbackPanelInstaller>& popups_;
  ReadOnlyProperty<bool> sceneShown_;
  Container& level_;
  std::deque<IFeedbackStrategy*> feedbackQueue_;
  bool feedbackInProgress_ = false;
};

}  // namespace lw
