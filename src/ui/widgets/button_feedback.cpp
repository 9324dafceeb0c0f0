/*
 * Gives a button its swelling, its click sounds and its disabled background, each as a component
 * that listens to the button it was built with. The animator turns presses and releases into
 * tweens of one factor, swell_, which SetSwell alone applies to the node.
 */
#include "ui/widgets/button_feedback.h"

#include "engine/core/process_wide.h"
#include "engine/json/config.h"
#include "engine/json/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

struct DefaultVtlButtonAnimatorConfig {
  double DurationGetBigger = 0.05;
  double DurationGetSmaller = 0.05;
  double ScaledButtonSize = 1.1;
  LW_FIELDS(DurationGetBigger, DurationGetSmaller, ScaledButtonSize)
};

struct LoadedButtonAnimator {
  DefaultVtlButtonAnimatorConfig Config = LoadConfig<DefaultVtlButtonAnimatorConfig>("button_animator");
};

}  // namespace

DefaultVtlButtonAnimator::DefaultVtlButtonAnimator(Button& button) {
  button.Events().Subscribe(*this, [this](const ButtonEvent& event) {
    const auto& config = ProcessWide<LoadedButtonAnimator>().Config;
    if (event.What == ButtonEvent::Kind::Down && event.Interactable) {
      SwellTo(config.ScaledButtonSize, config.DurationGetBigger);
    } else if (event.What == ButtonEvent::Kind::Up) {
      // Runs whether or not the button is interactable, so one that was disabled during the press
      // still shrinks back.
      SwellTo(1, config.DurationGetSmaller);
    }
  });
}

void DefaultVtlButtonAnimator::OnDisable() {
  // The tween goes first, or a later step of it could swell the node again after the reset.
  tween_.Clear();
  SetSwell(1);
}

void DefaultVtlButtonAnimator::SwellTo(double factor, double seconds) {
  TweenValue(tween_, swell_, factor, seconds, [this](double swell) { SetSwell(swell); }).SetTarget(GetNode());
}

void DefaultVtlButtonAnimator::SetSwell(double factor) {
  if (factor == swell_) return;
  Node& node = GetNode();
  // Taken only when leaving rest, so a press during the shrinking does not mistake a swollen scale
  // for the resting one.
  if (swell_ == 1) restingScale_ = node.Scale();
  const Vec2 scale = restingScale_ * static_cast<float>(factor);
  const Vec2 growth = scale - node.Scale();
  const Vec2 centre = node.LocalRect().Center();
  // Moves the node back by what its centre would shift: with the centre at x = 50 and the scale
  // going from 1 to 1.1, x drops by 5.
  node.SetPosition(node.Position() - Vec2{centre.X * growth.X, centre.Y * growth.Y});
  node.SetScale(scale);
  swell_ = factor;
}

ButtonAudioPlayer::ButtonAudioPlayer(Button& button, bool hasDefaultSound) {
  button.On(ButtonEvent::Kind::Click, false).Subscribe(*this, [] { SoundService::PlaySfxButtonUnclickable(); });
  if (hasDefaultSound) button.OnClick().Subscribe(*this, [] { SoundService::PlaySfxButtonGeneral(); });
}

// The image's sprite at this moment becomes the normal one, so it has to be set beforehand.
ButtonBackground::ButtonBackground(Button& button, Image& image, Sprite disabled)
    : button_(button), image_(image), normal_(image.GetSprite()), disabled_(disabled) {
  button.IsInteractable().Subscribe(*this, [this] { Show(); });
}

void ButtonBackground::SetSprite(std::string_view name) {
  normal_ = Sprite::Named(name);
  Show();
}

void ButtonBackground::Show() {
  image_.SetSprite(button_.Interactable() ? normal_ : disabled_);
}

void SetButtonSprite(Button& button, std::string_view name) {
  // The sprite must go through the background component if there is one; set on the image
  // directly, it would be overwritten at the next Show.
  if (auto* background = button.GetNode().Get<ButtonBackground>()) return background->SetSprite(name);
  if (auto* image = button.GetNode().Get<Image>()) image->SetSprite(name);
}

}  // namespace lw
