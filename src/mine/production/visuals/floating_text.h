#pragma once

#include <string>
#include <vector>

#include "engine/ui/view.h"

namespace lw {

class Animator;
class Label;

// An amount or a word that rises and fades, or pops up with an animation. It is invisible in between.
class FloatingTextView final : public View {
 public:
  FloatingTextView();

  // These rise and fade: an amount from within `spread` of the view's first position, a text from where the view is.
  void PlayCounterAnimation(double amount, float spread, Color color);
  void PlayTextAnimation(std::string text, Color color);
  // These pop up.
  void PlayGroundWorkerUnloadedAnimation(double amount);
  void PlayMultiplierBoostValueAnimation(std::string text);

  void ResetText();

 private:
  void OnDestroy() override { sequence_.Dispose(); }
  void Show(std::string text);

  Label& text_;
  Animator& animator_;
  Vec2 defaultPosition_;
  SerialDisposable sequence_;
};

// A fixed set of floating texts that take turns, so that several can be under way. Its template is
// "production/floating_texts". Positions are in the world.
class MultipleFloatingTextView final : public View {
 public:
  MultipleFloatingTextView();

  void PlayWarehouseFloatingTextAnimation(double amount, bool adBoosted);
  void PlayFloatingTextAnimation(double amount, Vec2 position);
  void PlayFloatingTextAnimation(std::string text, Vec2 position);
  void PlayMultiplierTextAnimation(std::string text);

  // How far from its place a text may start.
  float Spread;

 private:
  FloatingTextView& NextView();

  std::vector<FloatingTextView*> textViews_;
  std::size_t nextViewIndex_ = 0;
};

}  // namespace lw
