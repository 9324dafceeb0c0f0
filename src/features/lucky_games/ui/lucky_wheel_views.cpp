/*
 * Moves, fades and fills the wheel's views on behalf of their controllers. The ring of lights and
 * the panel's pattern run by themselves through Update once Start has switched it on, the ring by
 * reading the spinner's angle and the pattern by adding up time. Fades and speed changes are kept
 * in disposable members, so that a new one can replace a running one and OnDestroy can end them.
 * The ring collects its lights in Start, so a fade asked for earlier would find none.
 */
#include "features/lucky_games/ui/lucky_wheel_views.h"

#include <cmath>

#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/random/weighted_random.h"

namespace lw {
namespace {

// Also the number of steps in a full circle: 12 steps of 30 degrees.
constexpr int LuckyWheelLightCount = 12;

}  // namespace

// A wheel slot shows the count as the bare number, apart from the factor that a boost's time says.
void LuckyWheelSlotView::SetAmount(int amount) {
  Amount.SetText(amount >= 2 ? std::to_string(amount) : std::string());
}

void LuckyCartWheel::SwapWheels() {
  second_ = !second_;
  image_.SetSprite(Data().Text(second_ ? "second" : "first"));
}

void LuckyCartWheel::ParticleFx(bool play) {
  if (play) {
    dust_.Play();
  } else {
    dust_.Stop();
  }
}

void LuckyWheelHighlightAndSoundFx::Start() {
  for (int i = 1; i <= LuckyWheelLightCount; ++i) lights_.push_back(&Child("Light" + std::to_string(i)));
  // The ring starts on the wheel's step without a tick.
  followed_ = spinner_.Rotation();
  step_ = -1;
  FollowRotation(followed_);
  SetUpdating(true);
}

void LuckyWheelHighlightAndSoundFx::Update(float /*deltaSeconds*/) {
  const float angle = spinner_.Rotation();
  if (angle == followed_) return;
  followed_ = angle;
  FollowRotation(angle);
}

void LuckyWheelHighlightAndSoundFx::FollowRotation(float degrees) {
  // Rounds to the nearest slot and wraps into 1 to 12. 95 degrees give n = 2, step 3 and a ring at
  // 90; 0 gives n = -1, step 12 and 360; -40 gives n = -2, step 11 and 330.
  const auto n = static_cast<int>(std::nearbyint(degrees / StepDegrees - 1));
  const int step = LuckyWheelHelper::PositiveMod(n, LuckyWheelLightCount) + 1;
  GetNode().SetRotation(static_cast<float>(step) * StepDegrees);
  if (step == step_) return;
  // One tick for each change seen, not for each slot crossed: a frame that jumps from step 1 to
  // step 4 ticks once. The -1 marks a ring that has no step yet.
  if (step_ != -1) SoundService::PlaySfxChangeTab();
  step_ = step;
}

void LuckyWheelHighlightAndSoundFx::OnDestroy() {
  lightFades_.Dispose();
  mainFade_.Dispose();
}

void LuckyWheelHighlightAndSoundFx::FadeLights(float alpha) {
  // The composite gathers fades instead of replacing them, so the old ones must go first or they
  // would pull the same lights towards another alpha.
  lightFades_.Clear();
  for (Node* light : lights_) TweenFade(lightFades_, *light, alpha, 0.6);
}

void LuckyWheelHighlightAndSoundFx::TurnOnLightFx() {
  FadeLights(1);
  // The blinking ends before the alpha is set; a blink still running would light the slot again.
  mainFade_.Clear();
  main_.GetNode().SetAlpha(0);
}

void LuckyWheelHighlightAndSoundFx::FlashMainSlot(float frequency) {
  FadeLights(0.35F);
  // Catches up with the spinner's last angle at once, since this frame's Update may not have run
  // yet.
  FollowRotation(spinner_.Rotation());
  mainFade_.Clear();
  Node& main = main_.GetNode();
  main.SetAlpha(0);
  Sequence blinks = TweenSequence(mainFade_);
  // Even fades go up to 1 and odd ones down to 0, so six fades make three blinks. `frequency` is a
  // duration: at 0.2 the whole takes 1.2 seconds.
  for (int fade = 0; fade < 6; ++fade) {
    blinks.Append(TweenFade(blinks, main, fade % 2 == 0 ? 1.0F : 0.0F, frequency).SetEase(Ease::InOutQuad));
  }
  blinks.AppendCallback([&main] { main.SetAlpha(0); });
}

LuckyWheelPanelView::LuckyWheelPanelView()
    : Highlight(Attach<LuckyWheelHighlightAndSoundFx>("Body/Wheel/Ring", Child("Body/Wheel/Spinner"),
                                                      Child<Image>("Body/Wheel/MainHighlight"))) {
  // Node names count from 1 and the vectors from 0, so Slot1 is Slots()[0]; the bonus slots are
  // shifted in the same way.
  for (int i = 1; i <= 12; ++i)
    slots_.push_back(&Attach<LuckyWheelSlotView>("Body/Wheel/Spinner/Slot" + std::to_string(i)));
  for (int i = 1; i <= 4; ++i)
    bonusSlots_.push_back(&Attach<LuckyWheelBonusSlotView>("Body/Lower/Track/Bonus" + std::to_string(i)));
  cartWheels_.push_back(&Attach<LuckyCartWheel>("Body/Wheel/CartLeft"));
  cartWheels_.push_back(&Attach<LuckyCartWheel>("Body/Wheel/CartRight"));
}

void LuckyWheelPanelView::Start() {
  SetUpdating(true);
}

void LuckyWheelPanelView::Update(float deltaSeconds) {
  // Adding up speed times time keeps the pattern continuous when the speed changes; multiplying
  // the total time by the new speed would make it jump.
  animationTimer_ += animationSpeed_ * deltaSeconds;
  SetTimer(animationTimer_);
}

// The pattern is one tile larger than its window on every side, so a shift within a tile never shows its edge.
void LuckyWheelPanelView::SetTimer(float timer) {
  constexpr float Tile = 64;
  // A timer of 2.25 gives 144, which leaves a shift of 16 and a position of -48 on both axes.
  const float shift = std::fmod(timer * Tile, Tile);
  pattern_.SetPosition(Vec2{-Tile + shift, -Tile + shift});
}

void LuckyWheelPanelView::OnDestroy() {
  darkenFade_.Dispose();
  speedChange_.Dispose();
}

void LuckyWheelPanelView::SetAnimationSpeed(float speed) {
  // Starts from the speed of the moment, so a change that interrupts another goes on without a
  // jump.
  TweenValue(speedChange_, animationSpeed_, speed, 0.5,
             [this](double value) { animationSpeed_ = static_cast<float>(value); });
}

void LuckyWheelPanelView::SetDarkenLayer(float alpha, double seconds, bool blocks) {
  // It takes the taps for as long as it is active.
  Node& darken = darken_.GetNode();
  // Blocking begins before the fade, while unblocking waits for its end: with `blocks` false and
  // 0.2 seconds, an active layer still takes taps for those 0.2 seconds.
  if (blocks) darken.SetActive(true);
  TweenFade(darkenFade_, darken, alpha, seconds).OnComplete([&darken, blocks] {
    if (!blocks) darken.SetActive(false);
  });
}

void LuckyWheelSpinButtonView::SetPrice(const std::string& price, const std::string& fullPrice) {
  price_.SetText(price);
  full_.SetText(fullPrice);
  full_.GetNode().SetActive(!fullPrice.empty());
  stroke_.SetActive(!fullPrice.empty());
}

LuckyWheelRewardOverlayView::LuckyWheelRewardOverlayView() {
  for (int i = 1; i <= 10; ++i) items_.push_back(&Attach<LuckyWheelRewardItemView>("Ten/Item" + std::to_string(i)));
}

void LuckyWheelSingleRewardView::SetRarity(const std::string& text, Color color, Color gradientLow) {
  rarity_.SetText(text);
  rarity_.SetColor(gradientLow);
  // The edge is the rarity's colour at 45 percent brightness, so a channel of 0.8 becomes 0.36,
  // and it is opaque whatever the colour's own alpha.
  rarity_.SetOutline(3, Color{color.R * 0.45F, color.G * 0.45F, color.B * 0.45F, 1});
}

void LuckyWheelSingleRewardView::SetParticleFx(const std::string& effect) {
  for (Node* child : particleParent_.Children()) child->Destroy();
  // An empty name only clears the effect before it.
  if (!effect.empty()) BuildTemplate(effect, particleParent_);
}

// Both open over the wheel, which stays open beneath them.
std::vector<std::type_index> LuckyWheelConfirmView::ParentViewTypes() const {
  return {typeid(LuckyWheelPanelView)};
}

std::vector<std::type_index> LuckyWheelRewardOverlayView::ParentViewTypes() const {
  return {typeid(LuckyWheelPanelView)};
}

void LuckyWheelEntranceView::TimeLeft(std::int64_t seconds) {
  TimeLeftText.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

void LuckyWheelEntranceView::Start() {
  TurnWheel();
}

// Three turns now and then, a rest of 10 to 19 seconds apart.
void LuckyWheelEntranceView::TurnWheel() {
  // Minus 1080 from the present angle is three whole turns, so the wheel comes to rest in the pose
  // it started from.
  TweenRotate(*this, CartWheel, CartWheel.Rotation() - 1080, 2.5).SetEase(Ease::InOutQuart).OnComplete([this] {
    // ChooseIndex(10) picks from 0 to 9. The rest is counted from the end of a turn, so two turns
    // do not overlap.
    After(*this, 10 + static_cast<int>(detail::ChooseIndex(10)), [this] { TurnWheel(); });
  });
}

}  // namespace lw
