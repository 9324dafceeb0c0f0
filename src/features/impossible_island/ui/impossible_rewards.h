#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "ui/objectives/mine_objectives_views.h"

// What a run of an island mine pays: the tiers' cards in its objectives panel, the panel that offers to end a
// completed run, and the popups of what an ended run brought.

namespace lw {

class IActiveImpossibleMineCompletionModel;
class IActiveImpossibleMineCompletionService;
class IActiveImpossibleMineProvider;
class IEventBus;
class IGameStateProvider;
class IImpossibleMineModel;
class IImpossibleMineRewardPopupPanelModel;
class IImpossibleMineRewardService;
class IImpossibleMinesContainer;
class IMineIdentifierData;
class ImpossibleMineObjectivesPanelView;
class RewardPackageView;
struct ActiveImpossibleMineEndData;
struct ImpossibleIslandConfig;

// One thing that a tier pays: its picture and its name.
class ImpossibleRewardLineView final : public View {
 public:
  Image& Icon = Child<Image>("Icon");
  Label& Text = Child<Label>("Text");
};

// Whether a tier, which asks for 4 - tier medals, is met by that many medals.
inline bool TierMetBy(int tier, int medals) {
  return tier >= 4 - medals;
}

// What a card's info button says, given what is known of the tier at the tap.
std::string ImpossibleRewardBannerText(int tier, bool claimed, bool running, bool reached, bool reachable);

// The cards of a mine's tiers in its objectives panel, the best tier at the top. Each shows what the tier asks, what
// it pays (the items, the next mine for finishing at all, and a medal), whether it was won before or by the running
// run, and is greyed once out of reach.
class ImpossibleMineRewardsController {
 public:
  LW_INJECT(ImpossibleMineRewardsController(
      ImpossibleMineObjectivesPanelView& panel, int mineId, IImpossibleMinesContainer& mines,
      IViewFactory<RewardPackageView>& packages, IViewFactory<ImpossibleRewardLineView>& lines,
      IImpossibleMineRewardService& rewards, const IMineIdentifierData& identifiers,
      IActiveImpossibleMineProvider& active, IActiveImpossibleMineCompletionService& completion,
      const ImpossibleIslandConfig& config, IEventBus& bus, IDisposer& disposer));

 private:
  void SetupRewardTier(Node& parent, int tier);
  void AddRewardLines(RewardPackageView& package, int tier);
  void AddLine(RewardPackageView& package, const Sprite& sprite, std::string text);
  std::string RewardText(int itemId, int amount) const;
  std::optional<int> NextMineId() const;

  IImpossibleMineModel& mine_;
  IViewFactory<RewardPackageView>& packages_;
  IViewFactory<ImpossibleRewardLineView>& lines_;
  IImpossibleMineRewardService& rewards_;
  const IMineIdentifierData& identifiers_;
  IActiveImpossibleMineProvider& active_;
  IActiveImpossibleMineCompletionService& completion_;
  const ImpossibleIslandConfig& config_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// Opens inside the running island mine once it is complete, when the scene is ready: end it now to claim the medals,
// or play on and end it later from the objectives.
class ImpossibleMineCompletionPanelController final
    : public LegacyLazyPanelController<MineObjectivesCompletedPanelView> {
 public:
  LW_INJECT(ImpossibleMineCompletionPanelController(ViewMaker<MineObjectivesCompletedPanelView> createView,
                                                    IActiveImpossibleMineCompletionModel& completed,
                                                    IActiveImpossibleMineCompletionService& completion,
                                                    IGameStateProvider& game));

 private:
  void InitializeView() override;
  void SetupAndOpenPanel();

  IActiveImpossibleMineCompletionService& completion_;
};

// After an ended run, one popup after another: the medals won, each item of the tiers won, and the mine it revealed.
// What a second run brings waits behind what still shows of the first.
class ImpossibleMineRewardPopupPanelController final : public LegacyLazyPanelController<MainlandMineRewardPopupView> {
 public:
  LW_INJECT(ImpossibleMineRewardPopupPanelController(ViewMaker<MainlandMineRewardPopupView> createView,
                                                     const ImpossibleIslandConfig& config,
                                                     IImpossibleMineRewardService& rewards,
                                                     IImpossibleMineRewardPopupPanelModel& popups));

  static std::string GetMedalText(int medals);

 private:
  void InitializeView() override;
  void InitializeValues(const ActiveImpossibleMineEndData& end);
  void ShowMedalsEarned(int medals);
  void ShowNextReward();
  void ShowReward(int rewardId);
  void ShowUnlockReward();
  void Show(const Sprite& sprite, std::string description);

  const ImpossibleIslandConfig& config_;
  IImpossibleMineRewardService& rewards_;
  std::deque<int> rewardIds_;
  std::optional<std::string> unlockNextMineName_;
};

}  // namespace lw
