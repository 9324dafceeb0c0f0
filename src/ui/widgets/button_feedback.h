#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

// The companions of a button, each added by an attribute of its element.

namespace lw {

class Button;
class Image;

// `press`: the button swells about its centre while it is pressed.
class DefaultVtlButtonAnimator final : public Component {
 public:
  explicit DefaultVtlButtonAnimator(Button& button);

 private:
  void OnDisable() override;
  void SwellTo(double factor, double seconds);
  void SetSwell(double factor);

  double swell_ = 1;
  Vec2 restingScale_{1, 1};
  SerialDisposable tween_;
};

// `sound`: a refused click is always heard; an accepted one unless the feature plays a sound of its own.
class ButtonAudioPlayer final : public Component {
 public:
  ButtonAudioPlayer(Button& button, bool hasDefaultSound);
};

// `disabled-sprite`: the background while the button is not interactable.
class ButtonBackground final : public Component {
 public:
  ButtonBackground(Button& button, Image& image, Sprite disabled);

  // Changes the background that it has while it is interactable.
  void SetSprite(std::string_view name);

 private:
  void Show();

  Button& button_;
  Image& image_;
  Sprite normal_;
  Sprite disabled_;
};

// Gives a button another background for while it is interactable, whether or not it has one for the other case.
void SetButtonSprite(Button& button, std::string_view name);

}  // namespace lw
