#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/callback.h"
#include "engine/core/geometry.h"
#include "engine/reactive/property.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "ui/feedback/transform_target_interfaces.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/reward_face_view.h"
#include "ui/widgets/vtl_button.h"

// Small popups that features fill with their own texts: a feature's pitch with its main reward, its time left and a
// button that leads there; a picture with a headline, a description and one button; a feature's announcement with a
// ribbon and its dates; and the question whether to end a special mine before its objectives are done.

namespace lw {

class IInterstitialOfferInteractionModel;
class IUiClockPool;
enum class SuperCashInteractionType : int;  // analytics/purchase_interaction.h

// What the promotional popup shows, and what its buttons do. Empty texts and sprites are left out.
struct GenericInterstitialVto {
  std::string Header;
  std::string OneLiner;
  std::string MainRewardName;
  std::string Banner;
  Sprite MainRewardSprite;
  Sprite HeaderSprite;
  Sprite BackgroundSprite;
  Color MainRewardRaysColor;
  // Takes the place of the default background and its elements.
  std::optional<Sprite> FullBackground;
  // The feature's time left: the popup shows it, and closes when it runs out.
  std::optional<ReadOnlyProperty<std::int64_t>> SecondsRemainingToEnd;
  Callback<void()> OnClickAction;
  // Where the popup flies as it closes.
  TransformTargetType TargetType = TransformTargetType::None;
  // The feature whose purchase funnel ends when the player closes the popup, by its button or the back key, rather
  // than playing.
  std::optional<SuperCashInteractionType> FeatureType;
};

class GenericInterstitialPanelView final : public PanelView {
 public:
  void SetHeaderText(std::string text);
  void SetOneLinerText(std::string text) { oneLiner_.SetText(std::move(text)); }
  void SetHeaderSprite(const Sprite& sprite);
  void SetBackgroundSprite(const Sprite& sprite);
  // Shows the picture in place of the default elements, or those without one.
  void SetFullBackground(const std::optional<Sprite>& sprite);

  RewardFaceView& MainReward = Attach<RewardFaceView>("MainReward");
  CountdownView& Countdown = Attach<CountdownView>("Countdown");
  VtlButton& PlayButton = Child<VtlButton>("PlayButton");

 private:
  Node& defaultElements_ = Child("DefaultBackground");
  Image& backgroundImage_ = Child<Image>("DefaultBackground/Background");
  Image& headerImage_ = Child<Image>("DefaultBackground/HeaderPicture");
  Image& fullBackground_ = Child<Image>("FullBackground");
  Label& oneLiner_ = Child<Label>("OneLiner");
};

// Fills the popup once it shows; its countdown closes it at 0, also when it opens at 0. Playing closes it at once and
// then runs the caller's action.
class GenericInterstitialPanelController final : public Implements<IInitializable> {
 public:
  LW_INJECT(GenericInterstitialPanelController(GenericInterstitialPanelView& view, const GenericInterstitialVto& popup,
                                               IUiClockPool& clocks, const ITransformTargetService& targets,
                                               IInterstitialOfferInteractionModel& funnel, IDisposer& disposer))
      : view_(view), popup_(popup), clocks_(clocks), targets_(targets), funnel_(funnel), disposer_(disposer) {}

  void Initialize() override;

 private:
  void SetupClock(const ReadOnlyProperty<std::int64_t>& secondsLeft);
  void UpdatePanelTimer(std::int64_t secondsLeft);
  void EndFunnelOnDismissal(SuperCashInteractionType feature);
  void Fill();

  GenericInterstitialPanelView& view_;
  const GenericInterstitialVto& popup_;
  IUiClockPool& clocks_;
  const ITransformTargetService& targets_;
  IInterstitialOfferInteractionModel& funnel_;
  IDisposer& disposer_;
};

class GenericInterstitialPanelInstaller final : public UiViewInstaller<GenericInterstitialPanelView> {
 public:
  using Arguments = TypeList<GenericInterstitialVto>;

 private:
  void Install(Container& context) override { context.BindSingle<GenericInterstitialPanelController>(); }
};

// What the simple popup shows, and what its button does.
struct SimpleInterstitialVto {
  std::string Header;
  std::string Description;
  Sprite HeaderSprite;
  Sprite BackgroundSprite;
  Callback<void()> OnClickAction;
  bool AutoCloseOnClick = true;
};

class SimpleInterstitialPanelView final : public PanelView {
 public:
  void SetHeaderSprite(const Sprite& sprite) { headerImage_.SetSprite(sprite); }
  void SetBackgroundSprite(const Sprite& sprite) { backgroundImage_.SetSprite(sprite); }
  void SetHeaderText(std::string text);
  void SetDescriptionText(std::string text) { description_.SetText(std::move(text)); }

  VtlButton& ContextButton = Child<VtlButton>("ContextButton");

 private:
  Image& backgroundImage_ = Child<Image>("Background");
  Image& headerImage_ = Child<Image>("HeaderPicture");
  Label& description_ = Child<Label>("Description");
};

// The button runs the caller's action, after closing the popup at once when it asks so.
class SimpleInterstitialPanelController final {
 public:
  LW_INJECT(SimpleInterstitialPanelController(SimpleInterstitialPanelView& view, const SimpleInterstitialVto& popup,
                                              IDisposer& disposer));
};

class SimpleInterstitialPanelInstaller final
    : public ControllerInstaller<SimpleInterstitialPanelView, SimpleInterstitialPanelController,
                                 SimpleInterstitialVto> {};

// What a feature's announcement shows, and what its button does.
struct FeatureAnnouncementVto {
  std::string DescriptionText;
  std::string PanelHeadline;
  std::string RibbonText;
  std::string TimeLeft;
  std::string TimeLeftHeadline;
  Sprite CharacterImage;
  Callback<void()> OnButtonClickCallback;
};

class FeatureAnnouncementPanelView final : public PanelView {
 public:
  void SetTimeLeft(std::string text) { timeLeft_.SetText(std::move(text)); }
  void SetTimeHeadlineText(std::string text) { timeHeadline_.SetText(std::move(text)); }
  void SetRibbonText(std::string text) { ribbon_.SetText(std::move(text)); }
  void SetDescriptionText(std::string text) { description_.SetText(std::move(text)); }
  // Without a picture the frame behind it stays empty rather than grey.
  void SetCharacterImage(const Sprite& sprite);

  VtlButton& CallToActionButton = Child<VtlButton>("CallToActionButton");
  Label& ButtonText = Child<Label>("CallToActionButton/Caption");

 private:
  Label& description_ = Child<Label>("Description");
  Label& timeLeft_ = Child<Label>("Time/TimeLeft");
  Label& timeHeadline_ = Child<Label>("Time/TimeHeadline");
  Label& ribbon_ = Child<Label>("Picture/Ribbon/Text");
  Image& character_ = Child<Image>("Picture/Character");
};

// Fills the announcement from its value object; the button runs the caller's action after the panel has closed.
class FeatureAnnouncementPanelController final {
 public:
  LW_INJECT(FeatureAnnouncementPanelController(FeatureAnnouncementPanelView& view,
                                               const FeatureAnnouncementVto& announcement, IDisposer& disposer));
};

class FeatureAnnouncementPanelInstaller final
    : public ControllerInstaller<FeatureAnnouncementPanelView, FeatureAnnouncementPanelController,
                                 FeatureAnnouncementVto> {};

// The question before a special mine ends with objectives still open.
struct PrematureEndConfirmationVto {
  std::string ExplanationText;
  std::string PanelHeader;
  Callback<void()> OnConfirm;
};

class PrematureEndConfirmationView final : public PanelView {
 public:
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");
  Label& ExplanationText = Child<Label>("Explanation");
};

// Confirming runs OnConfirm and closes; every other way out closes without it.
class PrematureEndConfirmationController final {
 public:
  LW_INJECT(PrematureEndConfirmationController(PrematureEndConfirmationView& view,
                                               const PrematureEndConfirmationVto& question, IDisposer& disposer));
};

class PreamtureEndConfirmationInstaller final
    : public ControllerInstaller<PrematureEndConfirmationView, PrematureEndConfirmationController,
                                 PrematureEndConfirmationVto> {};

}  // namespace lw
