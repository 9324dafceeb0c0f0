#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/animation/particle_emitter.h"
#include "engine/core/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/lucky_games/ui/super_cash_balance.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/captioned_button.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// The arithmetic of the wheel's turns.
namespace LuckyWheelHelper {
inline constexpr int DegreesInACircle = 360;
// a mod b in 0..b-1, also for a negative a.
constexpr int PositiveMod(int a, int b) {
  return ((a % b) + b) % b;
}
}  // namespace LuckyWheelHelper

// content/views/lucky_games/wheel_panel.xml, one of the twelve slots of the face.
class LuckyWheelSlotView final : public View {
 public:
  Image& Background = Child<Image>("Background");
  Image& Reward = Child<Image>("Reward");
  Label& Amount = Child<Label>("Amount");
  // How long a boost or instant cash lasts; empty for the other kinds.
  Label& Duration = Child<Label>("Duration");

  // "x2" from two on, nothing below.
  void SetAmount(int amount);
};

// One milestone of the track below the wheel.
class LuckyWheelBonusSlotView final : public View {
 public:
  Node& TooltipAnchor = Child("TooltipAnchor");
  VtlButton& Button = Child<VtlButton>("Button");
  Image& Background = Child<Image>("Button/Background");
  Image& Reward = Child<Image>("Button/Reward");
  Label& Spins = Child<Label>("Button/Spins");
  Label& Duration = Child<Label>("Button/Duration");
  Label& Amount = Child<Label>("Button/Amount");
  Node& Collected = Child("Button/Collected");
};

// A wheel of the cart that stands beside the wheel: two pictures that take turns, and the dust that it throws while
// the wheel turns. The pictures are its data-first and data-second.
class LuckyCartWheel final : public View {
 public:
  // Shows the other picture.
  void SwapWheels();
  void ParticleFx(bool play);

 private:
  Image& image_ = Child<Image>("Image");
  ParticleEmitter& dust_ = Child<ParticleEmitter>("Dust");
  bool second_ = false;
};

// The ring of lights on the rim. It follows the wheel in steps of one slot and ticks at every slot that passes the
// pointer; the light of the slot under the pointer flashes when a turn ends.
class LuckyWheelHighlightAndSoundFx final : public View {
 public:
  LuckyWheelHighlightAndSoundFx(Node& spinner, Image& mainHighlight) : spinner_(spinner), main_(mainHighlight) {}

  // All lights come on for a turn; the slot's light goes out.
  void TurnOnLightFx();
  // The lights dim, and the slot's light blinks six times, each fade taking `frequency` seconds.
  void FlashMainSlot(float frequency);
  // Puts the ring on the step of the spinner's angle; a new step ticks.
  void FollowRotation(float degrees);

 private:
  static constexpr float StepDegrees = 30;

  void Start() override;
  void Update(float deltaSeconds) override;
  void OnDestroy() override;
  void FadeLights(float alpha);

  Node& spinner_;
  Image& main_;
  std::vector<Node*> lights_;
  CompositeDisposable lightFades_;
  SerialDisposable mainFade_;
  float followed_ = 0;
  int step_ = -1;
};

// One of the wheel's two buy buttons: the price in force, and the full one struck through beside it while a discount
// runs.
class LuckyWheelSpinButtonView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("");

  // An empty full price hides it with its stroke.
  void SetPrice(const std::string& price, const std::string& fullPrice);

 private:
  Label& price_ = Child<Label>("Price");
  Label& full_ = Child<Label>("Full");
  Node& stroke_ = Child("Full/Stroke");
};

// content/views/lucky_games/wheel_panel.xml: the turning face with its slots and lights, the spin counter and its bar,
// the milestone track, the two buy buttons with their prices, the odds and the skip control of a ten-spin. Behind the
// wheel a pattern scrolls, at a speed that rises while the wheel turns.
class LuckyWheelPanelView final : public PanelView {
 public:
  LuckyWheelPanelView();

  Node& Spinner = Child("Body/Wheel/Spinner");
  Node& Glow = Child("Body/Wheel/Glow");
  ParticleEmitter& SpinnerFx = Child<ParticleEmitter>("Body/Wheel/SpinnerFx");
  VtlButton& InfoButton = Child<VtlButton>("Body/Wheel/InfoButton");
  VtlButton& SpinBonusButton = Child<VtlButton>("Body/SpinBonus");
  Node& SpinBonusTooltipAnchor = Child("Body/SpinBonus/TooltipAnchor");
  Label& SpinCounter = Child<Label>("Body/SpinBonus/Counter/Count");
  Image& CounterFill = Child<Image>("Body/SpinBonus/Counter/Bar/Clip/Fill");
  LuckyWheelSpinButtonView& Single = Attach<LuckyWheelSpinButtonView>("Body/Lower/Buttons/Single");
  LuckyWheelSpinButtonView& Ten = Attach<LuckyWheelSpinButtonView>("Body/Lower/Buttons/Ten");
  Button& SkipOverlay = Child<Button>("Body/Wheel/SkipOverlay");
  VtlButton& SkipButton = Child<VtlButton>("Body/Wheel/Skip");
  VtlButton& CloseButton = Child<VtlButton>("btn_close");
  LuckyWheelHighlightAndSoundFx& Highlight;

  const std::vector<LuckyWheelSlotView*>& Slots() const { return slots_; }
  const std::vector<LuckyWheelBonusSlotView*>& BonusSlots() const { return bonusSlots_; }
  const std::vector<LuckyCartWheel*>& CartWheels() const { return cartWheels_; }
  void SetSpinCount(int count) { SpinCounter.SetText(std::to_string(count)); }

  // The layer over the track and the buttons: its darkness, reached in `seconds`, and whether it takes the taps.
  void SetDarkenLayer(float alpha, double seconds, bool blocks);
  void SetDarkenLayerForRewardOverlay() { SetDarkenLayer(0.75F, 0.2, true); }
  void SetDarkenLayerInvisible(bool blocks) { SetDarkenLayer(0, 0.2, blocks); }
  // The speed of the pattern behind the wheel, reached in half a second.
  void SetAnimationSpeed(float speed);

 private:
  void Start() override;
  void Update(float deltaSeconds) override;
  void OnDestroy() override;
  // Moves the tiled pattern by the timer, within one tile.
  void SetTimer(float timer);

  Image& darken_ = Child<Image>("Body/Lower/Darken");
  Node& pattern_ = Child("Body/Wheel/Backdrop/Pattern");
  std::vector<LuckyWheelSlotView*> slots_;
  std::vector<LuckyWheelBonusSlotView*> bonusSlots_;
  std::vector<LuckyCartWheel*> cartWheels_;
  float animationTimer_ = 0;
  float animationSpeed_ = 0;
  SerialDisposable darkenFade_;
  SerialDisposable speedChange_;
};

// content/views/lucky_games/wheel_confirm.xml: the question, the answer button and the super cash held.
class LuckyWheelConfirmView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;
  Label& Confirmation = Child<Label>("Confirmation");
  VtlButton& ConfirmButton = Child<VtlButton>("Buttons/Confirm");
  Label& ConfirmText = Child<Label>("Buttons/Confirm/Caption");
  Label& SuperCashAmount = Child<Label>("Balance/Amount");
};

// One cell of the ten rewards.
class LuckyWheelRewardItemView final : public View {
 public:
  Image& Frame = Child<Image>("Frame");
  Image& Background = Child<Image>("Frame/Background");
  Image& Reward = Child<Image>("Frame/Reward");
  Node& Rays = Child("Rays");
  Label& Amount = Child<Label>("Frame/Amount");
  Label& Duration = Child<Label>("Frame/Duration");
};

// One won reward, large: its picture on rays of its rarity's colour with the rarity's particles, the amount, the
// rarity's word and what the reward does.
class LuckyWheelSingleRewardView final : public View {
 public:
  Image& Rays = Child<Image>("Rays");
  Image& Reward = Child<Image>("Reward");
  Label& Amount = Child<Label>("Amount");
  Label& Description = Child<Label>("Description");

  // The rarity's word in two colours: filled with the gradient's lower colour, edged in the rarity's.
  void SetRarity(const std::string& text, Color color, Color gradientLow);
  // Puts a new instance of the effect's template under the particle parent, in place of the one before.
  void SetParticleFx(const std::string& effect);

 private:
  Node& particleParent_ = Child("ParticleParent");
  Label& rarity_ = Child<Label>("Rarity");
};

// content/views/lucky_games/wheel_rewards.xml: one reward large with its rarity and description, or the ten of a
// ten-spin; spin again with its price, the super cash held.
class LuckyWheelRewardOverlayView final : public PanelView {
 public:
  LuckyWheelRewardOverlayView();
  std::vector<std::type_index> ParentViewTypes() const override;

  Label& Headline = Child<Label>("Headline");
  LuckyWheelSingleRewardView& Single = Attach<LuckyWheelSingleRewardView>("Single");
  Node& TenGroup = Child("Ten");
  CaptionedButton& SpinAgainButton = Attach<CaptionedButton>("Buttons/SpinAgain", "Price");
  VtlButton& OkButton = Child<VtlButton>("Buttons/Ok");
  VtlButton& ShareButton = Child<VtlButton>("Buttons/ShareButton");
  VtlButton& CloseButton = Child<VtlButton>("btn_close");
  SuperCashBalanceView& Balance = Attach<SuperCashBalanceView>("Balance");
  Image& Flash = Child<Image>("Flash");

  const std::vector<LuckyWheelRewardItemView*>& Items() const { return items_; }

 private:
  std::vector<LuckyWheelRewardItemView*> items_;
};

// content/views/lucky_games/wheel_cart.xml: the cart at the mine's entrance, with the wheel on it and the time left.
class LuckyWheelEntranceView final : public View {
 public:
  VtlButton& OpenLuckyWheelButton = Child<VtlButton>("Open");
  Node& CartWheel = Child("Open/Cart/Wheel");
  Label& TimeLeftText = Child<Label>("Open/Clock/Time");

  void TimeLeft(std::int64_t seconds);

 private:
  void Start() override;
  void TurnWheel();
};

}  // namespace lw
