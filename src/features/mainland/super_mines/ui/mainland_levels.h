#pragma once

#include <string>

#include "domain/gem_type.h"
#include "engine/assets/sprite.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class FriendsProgressMarkers;
class IConsumableSpriteService;
class IEventBus;
class IGenericFeedbackFactory;
class IMainlandTutorialModel;
class IScreenFadingService;
class ITutorialArrows;
struct InterSceneStateModel;
struct MainlandFactoryConfig;
struct MainlandMineBlockLevelConfig;

// What the levels of one open mainland panel share: the input blocked while a celebration plays, and the home
// button's pulse when a tap asks to play the running mine first.
class MainlandMinePanelViewContextModel {
 public:
  ReactiveProperty<bool> BlockInput{false};
  Subject<> HomeButtonAlert;
};

// The unlock celebrations of the mainland panel: each plays once the player is back from the super mine that earned
// it, when no screen fade is playing.
class MainlandUnlockCelebrations {
 public:
  LW_INJECT(MainlandUnlockCelebrations(IScreenFadingService& fading, InterSceneStateModel& interScene));

  bool LevelPending() const;
  bool BlockPending() const;
  void LevelPlayed();
  void BlockPlayed();
  // At once while no fade plays, or when the running one ends; nothing once the owner has ended.
  void AfterFade(IDisposer& owner, Action action) const;

 private:
  IScreenFadingService& fading_;
  InterSceneStateModel& interScene_;
};

// Which level entries the player may tap, and where the tutorial's arrow stands on them.
class MainlandLevelGuide {
 public:
  LW_INJECT(MainlandLevelGuide(IMainlandSystemStateModel& mainland, IMainlandTutorialModel& tutorial,
                               ITutorialArrows& arrows));

  // While no super mine runs, or it is this level's, or the level can be bought.
  Observable<bool> Tappable(IMainlandLevelModel& level) const;
  // The arrow stands at the level that is the step to take: one bought and not yet opened, or the next one to buy
  // once its price is there (during the mainland's tutorial, before).
  void PointAtNextStep(IDisposer& owner, IMainlandLevelModel& level, Node& button) const;

 private:
  IMainlandSystemStateModel& mainland_;
  IMainlandTutorialModel& tutorial_;
  ITutorialArrows& arrows_;
};

// One gem of a level's rewards: its icon and amount, hidden at 0.
class MainlandGemRewardView final : public View {
 public:
  void SetAmount(double amount, GemType gem);

 private:
  Label& amount_ = Child<Label>("Amount");
};

// One super mine on the mainland panel: its number, picture, gems, padlock with price, and the buttons that buy,
// open and enter it. Even levels are mirrored, so that the entries alternate sides down the block.
class MainlandMineLevelView final : public View {
 public:
  VtlButton& ContextButton = Child<VtlButton>("Context");
  VtlButton& ReplayButton = Child<VtlButton>("Replay");
  VtlButton& WholeLevelButton = Child<VtlButton>("WholeLevel");
  // The marker of the friends who play this level hangs here.
  Node& FriendsProgressParent = Child("FriendsProgressParent");

  void SetMineLevelText(std::string text) { mineLevel_.SetText(std::move(text)); }
  void SetContextButtonText(std::string text) { contextText_.SetText(std::move(text)); }
  void SetContextButtonSprite(const Sprite& sprite) { contextImage_.SetSprite(sprite); }
  void SetBackgroundLayer(const Sprite& sprite) { background_.SetSprite(sprite); }
  void SetGemsLayer(const Sprite& sprite) { gemsLayer_.SetSprite(sprite); }
  void SetMineSprite(const Sprite& sprite) { mine_.SetSprite(sprite); }
  void ShowContextButton(bool shown) { ContextButton.GetNode().SetActive(shown); }
  void ShowReplayButton(bool shown) { ReplayButton.GetNode().SetActive(shown); }
  void ShowUnlockCost(bool shown) { unlockCost_.GetNode().SetActive(shown); }
  void SetUnlockCost(std::string text) { unlockCost_.SetText(std::move(text)); }
  void SetPadlockVisible(bool visible) { padlock_.SetActive(visible); }
  void SetRewardsCollected(bool collected);
  void SetGreenGems(double amount) { green_.SetAmount(amount, GemType::RegularGem); }
  void SetBlueGems(double amount) { blue_.SetAmount(amount, GemType::IceGem); }
  void SetRedGems(double amount) { red_.SetAmount(amount, GemType::FireGem); }
  void SetMineAndRewardOrientation(bool flipped);
  void SetGemsLayerOrientation(bool flipped) { gemsLayer_.SetFlipped(flipped); }
  void SetBlendingForImages(Color color);
  void SetReplayButtonIcon(bool active);
  // Disposing it completes the animation at once, so that the level is reset and onEnd runs all the same.
  Disposable AnimateLevelUnlock(Action onEnd, double unlockTime, double colorFadeInTime, double uiTime,
                                bool firstMineInBlock);

 private:
  void ResetAfterUnlock();

  Label& mineLevel_ = Child<Label>("LevelNumber/Text");
  Image& levelBackground_ = Child<Image>("LevelNumber");
  Label& contextText_ = Child<Label>("Context/Caption");
  Image& contextImage_ = Child<Image>("Context");
  Image& background_ = Child<Image>("Background");
  Image& gemsLayer_ = Child<Image>("GemsLayer");
  Image& mine_ = Child<Image>("Mine");
  Node& rewards_ = Child("Rewards");
  Node& padlock_ = Child("Padlock");
  Image& padlockClosed_ = Child<Image>("Padlock/Closed");
  Image& padlockOpened_ = Child<Image>("Padlock/Opened");
  Label& unlockCost_ = Child<Label>("UnlockCost");
  Node& replayIcon_ = Child("Replay/ReplayIcon");
  Node& objectivesIcon_ = Child("Replay/ObjectivesIcon");
  MainlandGemRewardView& green_ = Attach<MainlandGemRewardView>("Rewards/Green");
  MainlandGemRewardView& blue_ = Attach<MainlandGemRewardView>("Rewards/Blue");
  MainlandGemRewardView& red_ = Attach<MainlandGemRewardView>("Rewards/Red");
  Vec2 padlockRest_;
};

// Keeps one level entry in step with its level, and turns its taps into buying, opening and entering it. When the
// player comes back from completing the level before, the padlock breaks once.
class MainlandMineLevelController {
 public:
  LW_INJECT(MainlandMineLevelController(MainlandMineLevelView& view, IMainlandLevelModel& model, IMainlandData& data,
                                        const MainlandMineBlockLevelConfig& look,
                                        MainlandUnlockCelebrations& celebrations,
                                        MainlandMinePanelViewContextModel& panel, const MainlandLevelGuide& guide,
                                        IEventBus& bus, IDisposer& disposer));

 private:
  void ShowLook(MainlandDifficulty difficulty);
  void BindTaps(const MainlandLevelGuide& guide);
  void FollowState(MainlandDifficulty difficulty);
  void ShowContextButton(MainlandMineState state, bool affordable);
  void ShowLockedLook(MainlandMineState state);
  void Celebrate();
  void OnTap(MainlandMineState asState, bool interactable, bool wholeEntry);
  void OpenObjectives(bool interactable);
  void TryUnlock();
  std::string UnlockCostText(bool affordable) const;

  MainlandMineLevelView& view_;
  IMainlandLevelModel& model_;
  IMainlandData& data_;
  const MainlandMineBlockLevelConfig& look_;
  MainlandUnlockCelebrations& celebrations_;
  MainlandMinePanelViewContextModel& panel_;
  IEventBus& bus_;
  IDisposer& disposer_;
  CompositeDisposable& animations_;
  bool celebrated_ = false;
};

// A block's completion reward: its item, the level that unlocks it, and the claim button.
class MainlandBlockCompletionRewardView final : public View {
 public:
  VtlButton& ContextButton = Child<VtlButton>("Claim");

  void SetBlendingForImages(Color color);
  void ShowContextButton(bool shown) { ContextButton.GetNode().SetActive(shown); }
  void SetUnlockMessageVisible(bool visible);
  void SetUnlockMessage(std::string text) { unlockMessage_.SetText(std::move(text)); }
  void SetItemSprite(const Sprite& sprite) { item_.SetSprite(sprite); }
  void SetClaimed(bool claimed) { checkMark_.SetActive(claimed); }
  void SetItemDescription(std::string text) { description_.SetText(std::move(text)); }
  void SetActiveTimeVisible(bool visible) { activeTime_.SetActive(visible); }
  void SetBoostActiveTime(std::string text) { activeTimeText_.SetText(std::move(text)); }
  Disposable AnimateRewardUnlock(double unlockTime, double colorFadeInTime, double uiTime);

 private:
  Image& frame_ = Child<Image>("Frame");
  Image& item_ = Child<Image>("Item");
  Label& unlockMessage_ = Child<Label>("UnlockMessage");
  Label& description_ = Child<Label>("Description");
  Node& checkMark_ = Child("CheckMark");
  Node& activeTime_ = Child("ActiveTime");
  Label& activeTimeText_ = Child<Label>("ActiveTime/Text");
};

// Binds a block's reward to its view. The block's celebration plays once, and only while the reward waits to be
// claimed; the reward's popup shows only when the claim paid.
class MainlandBlockCompletionRewardController {
 public:
  LW_INJECT(MainlandBlockCompletionRewardController(
      MainlandBlockCompletionRewardView& view, IMainlandBlockCompletionRewardModel& model,
      const MainlandMineBlockLevelConfig& look, IConsumableSpriteService& sprites,
      MainlandUnlockCelebrations& celebrations, IGenericFeedbackFactory& feedback, IEventBus& bus,
      IDisposer& disposer));

 private:
  void Show(MainlandBlockCompletionRewardState state);
  void ShowItem();
  void Claim();

  MainlandBlockCompletionRewardView& view_;
  IMainlandBlockCompletionRewardModel& model_;
  const MainlandMineBlockLevelConfig& look_;
  IConsumableSpriteService& sprites_;
  MainlandUnlockCelebrations& celebrations_;
  IGenericFeedbackFactory& feedback_;
  IEventBus& bus_;
  IDisposer& disposer_;
  bool celebrated_ = false;
};

// One block of the mainland panel: its header art and name, its levels, and its completion reward.
class MainlandBlockView final : public View {
 public:
  Image& Header = Child<Image>("Header");
  Label& Title = Child<Label>("Header/Title");
  Node& Levels = Child("Levels");

  MainlandBlockCompletionRewardView& Reward = Attach<MainlandBlockCompletionRewardView>("Reward");

  // The header keeps its width and takes the height; its art moves up or down by the offset.
  void SetHeaderSize(float height) { Header.GetNode().SetHeight(height); }
  void SetHeaderBackgroundPosition(float offset) { Header.GetNode().SetY(offset); }
  // Tints the header's art and ribbon: grey while the block is locked.
  void SetOverlayColor(Color color);
  void SetPadlockVisible(bool visible) { padlock_.SetActive(visible); }
  // The padlock jumps, shakes and opens, then the block brightens. Disposing it completes the animation at once, so
  // that onEnd runs all the same.
  Disposable AnimateLevelUnlock(Action onEnd, double colorFadeInTime, double padlockTime);

 private:
  Image& ribbon_ = Child<Image>("Header/Ribbon");
  Node& padlock_ = Child("Header/Padlock");
  Image& padlockClosed_ = Child<Image>("Header/Padlock/Closed");
  Image& padlockOpened_ = Child<Image>("Header/Padlock/Opened");
  Color ribbonColor_ = ribbon_.GetColor();
};

// Gives a block of the mainland panel its header, art and name, and shows whether it is unlocked: grey with a padlock
// until it is. Coming back from the mine that opened it, its padlock breaks once the screen has faded in.
class MainlandBlockController {
 public:
  LW_INJECT(MainlandBlockController(MainlandBlockView& view, int blockId, IMainlandSystemStateModel& mainland,
                                    IMainlandData& data, const MainlandMineBlockLevelConfig& look,
                                    const MainlandFactoryConfig& factory, MainlandUnlockCelebrations& celebrations,
                                    FriendsProgressMarkers* friends, IDisposer& disposer));

  // The friends who play that level of the block, by it, for as long as the panel is open.
  void ShowFriendsProgress(MainlandMineLevelView& level, int mineId);

 private:
  void ShowHeader(int blockId, IMainlandData& data, const MainlandFactoryConfig& factory);
  void ShowUnlockState(bool unlocked, bool celebrate);

  MainlandBlockView& view_;
  const MainlandMineBlockLevelConfig& look_;
  MainlandUnlockCelebrations& celebrations_;
  FriendsProgressMarkers* friends_;
  std::vector<int> superMineIds_;
  IDisposer& disposer_;
  bool celebrated_ = false;
};

}  // namespace lw
