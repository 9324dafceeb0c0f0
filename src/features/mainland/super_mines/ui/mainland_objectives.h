#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "ui/objectives/mine_objectives_views.h"
#include "ui/objectives/reward_notification.h"
#include "ui/popups/feature_popups.h"
#include "ui/popups/popup_banner.h"
#include "ui/widgets/reward_package_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventBus;
class IMainlandData;
class IMainlandMineCompletionModel;
class IMainlandMineEntryModel;
class IMainlandMineRewardModel;
class IMainlandMineSelectModel;
class IMainlandMineSelectModels;
class IMainlandRewardModelContainer;
class IMainlandSystemStateModel;
class IMineIdentifierData;
class IParticleTargetService;
class IMainlandTutorialModel;
struct MainlandFactoryConfig;
struct SuperMineEntryConfig;
struct MineSavegame;
struct ResourceHudConfig;

// Makes the cards of a super mine's tiers: the title of what each asks, a line per gem it pays, its state and its
// info button. The cards and what keeps them current end with `owner`.
class MainlandRewardPackages {
 public:
  LW_INJECT(MainlandRewardPackages(IViewFactory<RewardPackageView>& packages,
                                   IViewFactory<EventRewardTextLineView>& lines, IMainlandData& data,
                                   IMainlandSystemStateModel& mainland, const MainlandFactoryConfig& factory,
                                   IEventBus& bus))
      : packages_(packages), lines_(lines), data_(data), mainland_(mainland), factory_(factory), bus_(bus) {}

  std::vector<Node*> Create(Node& layout, IMainlandRewardModelContainer& tiers, IDisposer& owner);
  // Fills a card for one tier: what it opens (the gem offer, the next level or difficulty) and its gems, whose lines
  // follow the gem bonus.
  void Fill(RewardPackageView& package, IMainlandMineRewardModel& tier, IDisposer& owner);

  // Whether the tier names the gem offer that its mine opens: the last mine of its difficulty in a block that shows it.
  bool ShouldAddRewardOffer(const IMainlandMineRewardModel& tier) const;

 private:
  void AddUnlockLines(RewardPackageView& package, const IMainlandMineRewardModel& tier, IDisposer& owner);
  void AddLine(RewardPackageView& package, std::string text, IDisposer& owner);

  IViewFactory<RewardPackageView>& packages_;
  IViewFactory<EventRewardTextLineView>& lines_;
  IMainlandData& data_;
  IMainlandSystemStateModel& mainland_;
  const MainlandFactoryConfig& factory_;
  IEventBus& bus_;
};

// The gem offer of a block, with the gems chest's icon.
std::string CreateOfferRewardString(const std::string& blockName);
// The unlock icon before a text: a level, or a block with a difficulty.
std::string GetFormattedMineUnlockString(const std::string& text);

// The text of one gem line of a tier: the gem's icon and "{0} Gems".
std::string MainlandRewardLineText(GemType gem, double amount);
// The info banner of a tier's card.
std::string MainlandRewardInfoText(const IMineRewardModel& tier);

// The objectives of a super mine over the mainland panel: its tiers and gems, Start for a mine not being played,
// Enter and End for the one being played.
class MainlandObjectivePanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;

  VtlButton& EnterMineButton = Child<VtlButton>("EnterButton");
  VtlButton& StartMineButton = Child<VtlButton>("StartButton");
  VtlButton& EndMineButton = Child<VtlButton>("EndButton");
  Node& RewardsLayout = Child("Rewards");
  Label& ObjectivesDescriptionText = Child<Label>("Gems");
  Label& ObjectivesDescription2Text = Child<Label>("NextLevel");
  Image& MineImage = Child<Image>("MineImage");
  Node& StartMineTutorialArrow = Child("StartButton/Arrow");
  Node& EndMineTutorialArrow = Child("EndButton/Arrow");

  void ShowShineEffect(bool shown) { Child("EndButton/Shine").SetActive(shown); }
  void SwitchToMineStartLayout(bool anotherMineActive);
  void SwitchToMineEnterLayout();
};

// Ends the super mine being played: at once when all its tiers are reached, else after asking.
class MainlandMineEnding {
 public:
  LW_INJECT(MainlandMineEnding(IMainlandMineCompletionModel& completion,
                               IViewContextFactory<PreamtureEndConfirmationInstaller>& confirmation,
                               IDisposer& disposer))
      : completion_(completion), confirmation_(confirmation), disposer_(disposer) {}

  void End(IMainlandRewardModelContainer& tiers);

 private:
  IMainlandMineCompletionModel& completion_;
  IViewContextFactory<PreamtureEndConfirmationInstaller>& confirmation_;
  IDisposer& disposer_;
  SubContext question_;
};

// What the objectives panel shows of a super mine besides its tiers: its picture, the End button's face and the next
// level that its tiers open.
class SuperMineObjectiveLooks {
 public:
  LW_INJECT(SuperMineObjectiveLooks(IMainlandData& data, IMainlandSystemStateModel& mainland,
                                    const MainlandFactoryConfig& factory));

  Sprite MineSprite(IMainlandMineSelectModel& mine) const;
  // The End button turns green once every tier is reached.
  void ShowEndButton(VtlButton& end, bool allReached) const;
  // The unlock icon and the next level's name, where the tiers award a star and the next super mine; else empty.
  std::string NextLevelText(IMainlandMineSelectModel& mine) const;

 private:
  IMainlandData& data_;
  IMainlandSystemStateModel& mainland_;
  const SuperMineEntryConfig& entries_;
};

class MainlandObjectivePanelController final : public LegacyLazyPanelController<MainlandObjectivePanelView> {
 public:
  LW_INJECT(MainlandObjectivePanelController(ViewMaker<MainlandObjectivePanelView> createView,
                                             IMainlandSystemStateModel& mainland, const SuperMineObjectiveLooks& looks,
                                             IMainlandMineSelectModels& selects, IMainlandMineEntryModel& entry,
                                             MainlandMineEnding& ending, MainlandRewardPackages& packages,
                                             IMainlandTutorialModel& tutorial, IEventBus& bus));

 private:
  void InitializeView() override;
  void Select(int mineId);
  void UpdateButtons();
  std::string GemDescription() const;
  bool IsSelectedActive() const;

  IMainlandSystemStateModel& mainland_;
  const SuperMineObjectiveLooks& looks_;
  IMainlandMineSelectModels& selects_;
  IMainlandMineEntryModel& entry_;
  MainlandMineEnding& ending_;
  MainlandRewardPackages& packages_;
  IMainlandTutorialModel& tutorial_;
  IEventBus& bus_;
  IMainlandMineSelectModel* selected_ = nullptr;
  SerialDisposable& cards_;
};

// The objectives of the super mine being played, from its HUD: its tiers and End.
class MineObjectivesInMinePanelView final : public PanelView {
 public:
  VtlButton& EndMineButton = Child<VtlButton>("EndButton");
  Node& RewardsLayout = Child("Rewards");
  Label& ObjectivesDescriptionText = Child<Label>("Description");
  Node& TutorialArrow = Child("EndButton/Arrow");
};

class MainlandObjectivesInMinePanelController final : public LegacyLazyPanelController<MineObjectivesInMinePanelView> {
 public:
  LW_INJECT(MainlandObjectivesInMinePanelController(ViewMaker<MineObjectivesInMinePanelView> createView,
                                                    IMainlandMineSelectModel& mine, IMainlandSystemStateModel& mainland,
                                                    MainlandMineEnding& ending, MainlandRewardPackages& packages,
                                                    IMainlandTutorialModel& tutorial,
                                                    const MainlandFactoryConfig& factory, IEventBus& bus));

 private:
  void InitializeView() override;

  IMainlandMineSelectModel& mine_;
  IMainlandSystemStateModel& mainland_;
  MainlandMineEnding& ending_;
  MainlandRewardPackages& packages_;
  IMainlandTutorialModel& tutorial_;
  const SuperMineEntryConfig& entries_;
  IEventBus& bus_;
};

class MainlandObjectivesCompletedPanelController final
    : public LegacyLazyPanelController<MineObjectivesCompletedPanelView> {
 public:
  LW_INJECT(MainlandObjectivesCompletedPanelController(ViewMaker<MineObjectivesCompletedPanelView> createView,
                                                       RewardNotificationController& notification,
                                                       IMainlandMineCompletionModel& completion,
                                                       IMainlandTutorialModel& tutorial));

 private:
  void InitializeView() override;
  void Open();

  IMainlandMineCompletionModel& completion_;
  IMainlandTutorialModel& tutorial_;
};

// Shows the card of each tier of the super mine reached, in place of any that shows, while its gems fly to their
// counters.
class SuperMineRewardNotifications final : public AbstractController {
 public:
  LW_INJECT(SuperMineRewardNotifications(RewardNotificationController& notification, MainlandRewardPackages& packages,
                                         IParticleTargetService& targets, const ResourceHudConfig& hud));

 private:
  void FlyGems(EventRewardNotificationView& view, double amount, GemType gem);

  IParticleTargetService& targets_;
  const ResourceHudConfig& hud_;
};

// The objectives button on the HUD of a special mine, with the super mine's level name.
class MineObjectivesHudView final : public View {
 public:
  VtlButton& ObjectivesButton = Child<VtlButton>("ObjectivesButton");

  void SetMineName(std::string name) { Child<Label>("NameBox/Text").SetText(std::move(name)); }
  void SetVisible(bool visible) { SetActive(visible); }
  void SetMineNameVisible(bool visible) { Child("NameBox").SetActive(visible); }
  void SetTutorialArrowVisible(bool visible) { Child("ObjectivesButton/Arrow").SetActive(visible); }
};

// Shows the objectives button in the special mines: the super mines' objectives, the event's tiers.
class MineObjectivesHudController final : public AbstractController {
 public:
  LW_INJECT(MineObjectivesHudController(MineObjectivesHudView& view, const MineSavegame& mine,
                                        const IMineIdentifierData& mines, IMainlandSystemStateModel& mainland,
                                        IMainlandTutorialModel& tutorial));
};

}  // namespace lw
