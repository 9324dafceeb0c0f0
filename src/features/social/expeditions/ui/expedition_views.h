#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/view.h"
#include "features/social/expeditions/expedition_backend.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/skeletal_animator.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// The expeditions panel: the day's counter, the server's state, the trail with the troop, the running expedition and
// the way to the tickets. Its opening fetches the state, which stays fresh while it is open.
class ExpeditionPanelView final : public PanelView, public IExpeditionStatePanel {
 public:
  bool KeepsStateFresh() const override { return true; }

  Label& RemainingExpeditionsText = Child<Label>("RemainingExpeditions");
  Node& LoadingIcon = Child("LoadingIcon");
  Node& NoInternetIcon = Child("NoInternetIcon");
  Node& ReloadButtonParent = Child("ReloadButtonParent");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  Node& BackgroundTransform = Child("BackgroundTransform");
  Node& WalkerParent = Child("WalkerParent");
  Node& CapReachedSign = Child("CapReachedSign");
  Label& CapReachedText = Child<Label>("CapReachedText");
  Node& ShinyEffect = Child("ShinyEffect");
  Node& ActiveExpeditionParent = Child("ActiveExpeditionParent");
  Node& SelectionArea = Child("SelectionArea");
  VtlButton& ExpeditionsButton = Child<VtlButton>("ExpeditionsButton");
  Node& TutorialArrow = Child("ExpeditionsButton/TutorialArrow");
  Node& LockedView = Child("LockedView");

  // The places of the troop, the first walker's first.
  std::vector<Node*> WalkerSlots() const;
  void SetUnlockTier(int tier);

 private:
  Label& lockedText_ = Child<Label>("LockedText");
};

// One expedition: a ticket to start, or the running one.
class ExpeditionView final : public View {
 public:
  Label& TitleText = Child<Label>("TitleText");
  Image& HeadImage = Child<Image>("HeadImage");
  Image& BorderImage = Child<Image>("BorderImage");
  Image& RarityGem = Child<Image>("RarityGem");
  Node& RewardsLayout = Child("RewardsLayout");
  VtlButton& Button = Child<VtlButton>("Button");
  VtlButton& InviteFriendsButton = Child<VtlButton>("InviteFriendsButton");
  Node& TutorialArrow = Child("Button/TutorialArrow");

  void SetTitle(const std::string& title);
  void SetRarity(int rarity, Color color);
  void SetButtonText(const std::string& text);
  void SetPlayerCount(int count, int maximum);
  // The names of the expedition's players, each fading from its top colour to its bottom one. The row shows
  // as many as it has places for, and hides when there are none.
  struct ParticipantName {
    std::string Name;
    Color Top, Bottom;
  };
  void SetParticipants(const std::vector<ParticipantName>& participants);
  void SetJoinableActiveContentVisible(bool visible) { joinable_.SetActive(visible); }
  // "Done" below a second, else up to three units.
  void SetRemainingTime(std::int64_t seconds);
  // An empty bar at no progress, else at least the smallest visible share; the preview shows what the next join
  // would take off.
  void SetExpeditionProgressBar(double progress, bool withAnimation, double nextDiscount);
  // The floating "-" time of a join's reduction.
  void ShowReductionInSeconds(std::int64_t seconds);

  static constexpr double MinWidthSoProgressBarIsVisible = 0.12;

 private:
  Node& joinable_ = Child("JoinableActiveContentGroup");
  Label& remainingTime_ = Child<Label>("RemainingTime");
  Label& playerCount_ = Child<Label>("PlayerCount");
  Node& participants_ = Child("Participants");
  ProgressBar& progressBar_ = Child<ProgressBar>("ProgressBar");
  ProgressBar& previewBar_ = Child<ProgressBar>("PreviewBar");
  Label& reductionTime_ = Child<Label>("ReductionTime");
  Label& buttonText_ = Child<Label>("Button/Caption");
  SerialDisposable progressTween_;
  SerialDisposable reductionTween_;
  bool progressBarInitialized_ = false;
};

// One reward of an expedition.
class ExpeditionRewardIconView final : public View {
 public:
  void SetConsumableImage(const std::string& sprite, bool active);
  void SetCount(int amount);
  void SetHidden();
  void SetDescription(const std::string& text);
  void SetTime(const std::string& text);
  void SetIncreaseFactor(double factor);
  void SetDetailsVisible(bool visible) { details_.SetActive(visible); }

 private:
  Image& image_ = Child<Image>("ConsumableImage");
  Label& count_ = Child<Label>("Count");
  Node& hidden_ = Child("Hidden");
  Node& details_ = Child("Details");
  Label& amountText_ = Child<Label>("AmountText");
  Label& timeText_ = Child<Label>("TimeText");
  Label& descriptionText_ = Child<Label>("DescriptionText");
};

// The moving trail behind the troop.
class ExpeditionAnimatedBackgroundView final : public View {
 public:
  void StartAnimation();
  void StopAnimation();

 private:
  Animator& animator_ = Child<Animator>("");
};

LW_ENUM(ExpeditionCharacter, Manager = 0, Prof = 1, Corridor = 2, Elevator = 3, Ground = 4);

// One of the troop: walks while an expedition runs, and stands breathing while none does.
class ExpeditionWalkerAnimation final : public View {
 public:
  void SetWalking(bool walking);
  void SetCharacterType(ExpeditionCharacter character);
  void SetSortingOrder(int order);

 private:
  SkeletalAnimator& animator_ = Attach<SkeletalAnimator>("Figure");
  ExpeditionCharacter character_ = ExpeditionCharacter::Manager;
};

// The tickets to start, the reroll and the friends' expeditions. It opens over the expeditions panel.
class SelectExpeditionPanelView final : public PanelView,
                                        public IExpeditionStatePanel,
                                        public IExpeditionSelectionPanel {
 public:
  bool KeepsStateFresh() const override { return false; }
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(ExpeditionPanelView)}; }

  ScrollView& Scroll = Child<ScrollView>("Scroll");
  Node& ExpeditionsToStartLayoutGroup = Child("ExpeditionsToStartLayoutGroup");
  Node& ReloadButtonParent = Child("ReloadButtonParent");
  VtlButton& RerollButton = Child<VtlButton>("RerollButton");
  Node& ConnectToFacebookInfoBox = Child("ConnectToFacebookInfoBox");

  void SetExpeditionsToJoinVisible(bool visible);
  void SetRerollButtonText(const std::string& text);
  void SetRemainingExpeditions(const std::string& text);

 private:
  Node& joinTitle_ = Child("FriendsExpeditionTitle");
  Node& joinGroup_ = Child("ExpeditionsToJoinLayoutGroup");
  Node& noneToJoin_ = Child("NoExpeditionsToJoin");
  Label& rerollText_ = Child<Label>("RerollButton/Caption");
  Label& remaining_ = Child<Label>("RemainingExpeditions");
};

// Asks before the tickets are exchanged; it opens over the selection and closes neither.
class ExpeditionConfirmRerollPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");
};

class ExpeditionInfoPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(ExpeditionPanelView)}; }
  Label& ExpeditionInfoOne = Child<Label>("ExpeditionInfoOne");
};

// A round button of its own: the HUD's way to the expeditions, and the reload of their state.
class ExpeditionRoundButtonView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
};

}  // namespace lw
