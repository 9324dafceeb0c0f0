#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/social/expeditions/expedition_models.h"
#include "features/social/expeditions/ui/expedition_views.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "map/model/map_events.h"

namespace lw {

class ExpeditionSystemStateModel;
class ExpeditionTutorialModel;
class IConnectionService;
class IConsumableSpriteService;
class IExpeditionCapModel;
class IPremiumVisualsService;
class ITutorialModel;
struct ExpeditionConfig;

// Lays out an expedition's rewards: the last few of a rare one hidden, some before them shown by their kind, the
// rest in full with what they bring.
class ExpeditionRewardIcons final {
 public:
  LW_INJECT(ExpeditionRewardIcons(IViewFactory<ExpeditionRewardIconView>& icons,
                                  const IConsumableSpriteService& sprites, const ExpeditionConfig& config));

  void Create(Node& layout, const std::vector<ExpeditionRewardModel>& rewards, ExpeditionRarity rarity) const;

 private:
  // Answers whether the words beneath the picture count the reward already, so that the picture needs no count.
  bool SetUpDetails(ExpeditionRewardIconView& icon, const ExpeditionRewardModel& reward) const;

  IViewFactory<ExpeditionRewardIconView>& icons_;
  const IConsumableSpriteService& sprites_;
  const ExpeditionConfig& config_;
};

// The trail and the troop of the panel: one walker, walking while an expedition runs.
class ExpeditionPanelAnimationManager final {
 public:
  ExpeditionPanelAnimationManager(ExpeditionPanelView& view,
                                  IViewFactory<ExpeditionAnimatedBackgroundView>& backgrounds,
                                  ExpeditionSystemStateModel& state, IViewFactory<ExpeditionWalkerAnimation>& walkers,
                                  IDisposer& disposer);

  bool IsPlaying() const { return isPlaying_; }
  void PlayWalkingAnimation(bool play);
  void SetWorkerAmount(int amount);

 private:
  void AddWalker();
  void RemoveWorker();

  ExpeditionPanelView& view_;
  ExpeditionAnimatedBackgroundView& background_;
  IViewFactory<ExpeditionWalkerAnimation>& walkerFactory_;
  std::vector<ExpeditionWalkerAnimation*> walkers_;
  bool isPlaying_ = true;
};

// What both kinds of item share: their view, made under the parent, and the subscriptions that end with it.
class ExpeditionItemController {
 public:
  virtual ~ExpeditionItemController() = default;
  ExpeditionView& View() const { return view_; }
  // Ends the item's subscriptions and takes its view away.
  void DestroyExpeditionView();

 protected:
  explicit ExpeditionItemController(ExpeditionView& view);
  IDisposer& Subscriptions() { return subscriptions_; }

 private:
  ExpeditionView& view_;
  CompositeDisposable subscriptions_;
};

// The running expedition: its rewards, its time and its bar, and Collect once it has ended.
class ActiveExpeditionController final : public ExpeditionItemController {
 public:
  LW_ENUM(ActiveExpeditionState, Participating = 0, CanInviteFriends = 1, CanCollectRewards = 2);

  ActiveExpeditionController(ExpeditionView& view, ExpeditionPtr model, ExpeditionSystemStateModel& state,
                             const ExpeditionRewardIcons& icons, ExpeditionPanelAnimationManager& animation,
                             ITutorialModel& tutorial, bool fromSavegame, const ExpeditionConfig& config,
                             const IPremiumVisualsService& visuals, IEventBus& bus);

  void CollectRewards();

 private:
  // The players' names, coloured anew whenever the season changes.
  void ShowParticipants(const IPremiumVisualsService& visuals);
  void SetUpConditions();
  void SetUpCollectButton();
  void UpdateTimer(std::int64_t seconds);

  ExpeditionPtr model_;
  ExpeditionSystemStateModel& state_;
  ExpeditionPanelAnimationManager& animation_;
  ITutorialModel& tutorial_;
  IEventBus& bus_;
  ReactiveProperty<bool> rewardsCollected_;
  ReactiveCommand<> collect_;
};

// A ticket that can be started.
class StartableExpeditionController final : public ExpeditionItemController {
 public:
  StartableExpeditionController(ExpeditionView& view, ExpeditionTicketPtr ticket, ExpeditionSystemStateModel& state,
                                const ExpeditionRewardIcons& icons, const ExpeditionTutorialModel& tutorial,
                                const ExpeditionConfig& config, IEventBus& bus);

  const ExpeditionTicketPtr& Ticket() const { return ticket_; }
  void StartExpedition();

 private:
  ExpeditionTicketPtr ticket_;
  ExpeditionSystemStateModel& state_;
  IEventBus& bus_;
};

// Makes the items and the reload buttons of the panels.
class ExpeditionItems final {
 public:
  LW_INJECT(ExpeditionItems(IViewFactory<ExpeditionView>& views, IViewFactory<ExpeditionRoundButtonView>& reloads,
                            const ExpeditionRewardIcons& icons, ExpeditionSystemStateModel& state,
                            ITutorialModel& tutorial, const ExpeditionTutorialModel& expeditionTutorial,
                            const ExpeditionConfig& config, const IPremiumVisualsService& visuals, IEventBus& bus));

  std::unique_ptr<ActiveExpeditionController> CreateActive(Node& parent, ExpeditionPtr model,
                                                           ExpeditionPanelAnimationManager& animation,
                                                           bool fromSavegame) const;
  std::unique_ptr<StartableExpeditionController> CreateStartable(Node& parent, ExpeditionTicketPtr ticket) const;
  // Enabled while the state is not being fetched; a tap asks for it again.
  void CreateReloadButton(Node& parent, IDisposer& owner) const;

 private:
  IViewFactory<ExpeditionView>& views_;
  IViewFactory<ExpeditionRoundButtonView>& reloads_;
  const ExpeditionRewardIcons& icons_;
  ExpeditionSystemStateModel& state_;
  ITutorialModel& tutorial_;
  const ExpeditionTutorialModel& expeditionTutorial_;
  const ExpeditionConfig& config_;
  const IPremiumVisualsService& visuals_;
  IEventBus& bus_;
};

// The expeditions panel. Its view is made at the first opening; closing it returns to where it was opened from.
class ExpeditionPanelController final : public LegacyLazyPanelController<ExpeditionPanelView> {
 public:
  LW_INJECT(ExpeditionPanelController(ViewMaker<ExpeditionPanelView> createView, ExpeditionSystemStateModel& state,
                                      IExpeditionCapModel& cap, IConnectionService& connection,
                                      ExpeditionTutorialModel& expeditionTutorial, ITutorialModel& tutorial,
                                      const ExpeditionItems& items,
                                      IViewFactory<ExpeditionAnimatedBackgroundView>& backgrounds,
                                      IViewFactory<ExpeditionWalkerAnimation>& walkers));
  ~ExpeditionPanelController() override;

  void OpenExpeditionPanel(CloseToDestination destination);
  void CloseExpeditionPanel();

 private:
  void InitializeView() override;
  void OnBackButtonPressed() override { CloseExpeditionPanel(); }
  void FollowActiveExpedition();
  void FollowCapSign();
  std::string FormatRemainingSeconds(std::int64_t seconds) const;

  ExpeditionSystemStateModel& state_;
  IExpeditionCapModel& cap_;
  IConnectionService& connection_;
  ExpeditionTutorialModel& expeditionTutorial_;
  ITutorialModel& tutorial_;
  const ExpeditionItems& items_;
  IViewFactory<ExpeditionAnimatedBackgroundView>& backgrounds_;
  IViewFactory<ExpeditionWalkerAnimation>& walkers_;
  ICustomLifecycle& openPanelLifecycle_;
  std::unique_ptr<ExpeditionPanelAnimationManager> animation_;
  std::unique_ptr<ActiveExpeditionController> active_;
  CloseToDestination closeToDestination_ = CloseToDestination::Mine;
};

}  // namespace lw
