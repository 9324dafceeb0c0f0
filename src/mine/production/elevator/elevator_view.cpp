/*
 * Draws the elevator from values it is handed and decides nothing about the trip itself. Inject
 * supplies the mine's sprites and has to run before SetLevel, which uses the head house created
 * there. Both jumps and timed rides end in PlaceCabin, which derives rope and wheel from the
 * cabin's height, so the three stay in step.
 */
#include "mine/production/elevator/elevator_view.h"

#include <numbers>

#include "engine/animation/particle_emitter.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/visuals/ore_pile.h"
#include "mine/production/visuals/timed_bar.h"
#include "mine/production/visuals/upgradeable_visuals.h"
#include "ui/widgets/skeletal_animator.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

ElevatorBoyView::ElevatorBoyView()
    : button_(Child<Button>("")), animator_(Attach<SkeletalAnimator>("Figure")), idleEffect_(Child("IdleEffect")) {}

Observable<Unit> ElevatorBoyView::OnClick() const {
  return button_.OnClick();
}

void ElevatorBoyView::SetClickable(bool clickable) {
  button_.SetInteractable(clickable);
}

void ElevatorBoyView::SetWorking() {
  animator_.Play("Working");
}

void ElevatorBoyView::SetIdle() {
  animator_.Play("Waiting");
}

void ElevatorBoyView::SetSkin(const std::string& skin) {
  animator_.SetSkin(skin);
}

void ElevatorBoyView::SetColorTint(Color tint) {
  animator_.SetColorTint(tint);
}

ElevatorView::ElevatorView()
    : counter_(Child<Label>("Load")),
      pile_(Attach<OrePileView>("Pile")),
      bar_(Attach<TimedBarView>("Bar")),
      car_(Child<Image>("Back")),
      frame_(Child<Image>("Front")) {}

void ElevatorView::Inject(const ContinentResourceEntity& continent, const MineResourceEntity& ore) {
  headHouse_ =
      &Attach<UpgradableSprite>("HeadHouse", std::vector(continent.HeadHouse.begin(), continent.HeadHouse.end()));
  Child<Image>("Wheel").SetSprite(continent.ElevatorBigKog);
  Child<Image>("Rope").SetSprite(continent.ElevatorCable);
  mineCar_ = continent.ElevatorBackground;
  mineFrame_ = continent.ElevatorFrame;
  // Comes after the mine's own sprites are stored, since they are what the cabin shows without a
  // card.
  ShowCabin();

  pile_.SetSprite(ore.MineCorridorStash);
  unloadingOre_.Get<ParticleEmitter>()->SetSprite(ore.MineResourceSprite);
}

void ElevatorView::SetLevel(int level) {
  headHouse_->SetLevel(level);
}

void ElevatorView::SetCabin(const std::string& car, const std::string& frame) {
  cardCar_ = car;
  cardFrame_ = frame;
  ShowCabin();
}

// Car and frame fall back separately, so a card may replace just one of them.
void ElevatorView::ShowCabin() {
  car_.SetSprite(cardCar_.empty() ? mineCar_ : Sprite::Named(cardCar_));
  frame_.SetSprite(cardFrame_.empty() ? mineFrame_ : Sprite::Named(cardFrame_));
}

// Starts from wherever the cabin is now, so a new ride continues from the current height. The
// linear ease keeps the speed constant.
void ElevatorView::MoveCabin(float y, double seconds) {
  TweenValue(movement_, cabin_.Position().Y, y, seconds, [this](double now) { PlaceCabin(static_cast<float>(now)); })
      .SetEase(Ease::Linear)
      .SetTarget(GetNode());
}

// Heights below the top are negative: at -30, a rope of 50 grows to 80. The wheel turns once per
// circumference of rope, so with a width of 100 (circumference about 314) a height of -157 gives
// -180 degrees. Both follow from the height alone, so no error builds up over many rides.
void ElevatorView::PlaceCabin(float y) {
  cabin_.SetY(y);
  rope_.SetHeight(ropeLengthOnTop_ - y);
  wheel_.SetRotation(y / (std::numbers::pi_v<float> * wheel_.Size().X) * 360);
}

void ElevatorView::SetGoldAmount(double amount, double maximum) {
  counter_.SetText(NumberFormatter::MoneyMinifyFormat(amount));
  pile_.SetFillAmount(amount, maximum);
}

void ElevatorView::LoadGoldAnimation(double seconds, double amountAfter, double maximum) {
  bar_.Run(seconds);
  pile_.SetFillAmount(amountAfter, maximum, seconds);
}

void ElevatorView::UnloadGoldAnimation(double seconds) {
  bar_.Run(seconds);
  pile_.SetFillAmount(0, 0, seconds);
  unloadingOre_.SetActive(seconds > 0);
}

void ElevatorView::UpdateGoldAnimationLength(double seconds) {
  bar_.Retime(seconds);
}

// UnloadGoldAnimation starts the pouring ore but sets no end to it. It pours until this is called,
// or until an unloading of 0 seconds.
void ElevatorView::StopGoldAnimations() {
  bar_.Stop();
  unloadingOre_.SetActive(false);
}

}  // namespace lw
