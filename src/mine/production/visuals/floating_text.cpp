/*
 * Plays short texts that either rise and fade by tween or pop by animator. Each start goes through
 * Show, which first drops whatever the view was doing, so a view plays one text at a time. Both
 * the tween and the wait for the animator live in sequence_, which is why one Clear ends either.
 * The multiple view hands out its children in turn, so once all are busy a new text cuts off the
 * one started longest ago.
 */
#include "mine/production/visuals/floating_text.h"

#include <cmath>
#include <numbers>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/label.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

Vec2 RandomPointInDisc(float radius) {
  // The square root spreads the points evenly over the area instead of crowding them at the
  // centre: for a radius of 10, a draw of 0.25 gives a distance of 5, and that inner disc is a
  // quarter of the whole.
  const float angle = Random::Looks().Range(0.0f, 2 * std::numbers::pi_v<float>);
  return Vec2{std::cos(angle), std::sin(angle)} * (radius * std::sqrt(Random::Looks().Range(0.0f, 1.0f)));
}

}  // namespace

FloatingTextView::FloatingTextView()
    : text_(Child<Label>("Text")), animator_(Child<Animator>("Text")), defaultPosition_(GetNode().Position()) {
  ResetText();
}

void FloatingTextView::PlayCounterAnimation(double amount, float spread, Color color) {
  // Starts from the stored position, as an earlier rise has left the node higher up.
  GetNode().SetPosition(defaultPosition_ + RandomPointInDisc(spread));
  PlayTextAnimation(NumberFormatter::MoneyMinifyFormat(amount), color);
}

void FloatingTextView::PlayTextAnimation(std::string text, Color color) {
  Show(std::move(text));
  text_.SetColor(color);

  const float floatTime = Data().Float("float-time");
  const float fadeTime = Data().Float("fade-time");
  // Measured from where the node is now, so callers must place it before they start the text.
  const float top = GetNode().Position().Y + Data().Float("float-distance");
  Sequence rise = TweenSequence(sequence_);
  // The rise lasts through the fade: with a float time of 1 and a fade time of 0.5, the text
  // climbs for 1.5 seconds and fades during the last 0.5.
  rise.Append(TweenMoveY(rise, GetNode(), top, floatTime + fadeTime))
      .Insert(floatTime, TweenFade(rise, GetNode(), 0, fadeTime))
      .OnComplete([this] { ResetText(); });
}

void FloatingTextView::PlayGroundWorkerUnloadedAnimation(double amount) {
  // The pop itself leaves the colour alone, and this view may still have that of an earlier text.
  text_.SetColor(VTLColor::White);
  PlayMultiplierBoostValueAnimation(NumberFormatter::MoneyMinifyFormat(amount));
}

void FloatingTextView::PlayMultiplierBoostValueAnimation(std::string text) {
  Show(std::move(text));
  animator_.SetTrigger("X1");
  // Held in sequence_ so that a newer text cancels the wait; otherwise the end of the old pop
  // would hide the new text.
  animator_.OnStateEnd().First([](const std::string& state) { return state == "Pop"; }).Subscribe(sequence_, [this] {
    ResetText();
  });
}

void FloatingTextView::ResetText() {
  sequence_.Clear();
  SetActive(false);
}

void FloatingTextView::Show(std::string text) {
  ResetText();
  text_.SetText(std::move(text));
  // An earlier fade may have left the node transparent.
  GetNode().SetAlpha(1);
  SetActive(true);
}

MultipleFloatingTextView::MultipleFloatingTextView() : Spread(Data().Float("spread")) {
  for (int count = Data().Int("count"); count > 0; --count) {
    textViews_.push_back(&Instantiate<FloatingTextView>("production/floating_text", GetNode()));
  }
}

void MultipleFloatingTextView::PlayWarehouseFloatingTextAnimation(double amount, bool adBoosted) {
  NextView().PlayCounterAnimation(amount, Spread, adBoosted ? Data().Colour("boosted-color") : VTLColor::White);
}

void MultipleFloatingTextView::PlayFloatingTextAnimation(double amount, Vec2 position) {
  FloatingTextView& view = NextView();
  view.GetNode().SetWorldPosition(position + RandomPointInDisc(Spread));
  view.PlayGroundWorkerUnloadedAnimation(amount);
}

void MultipleFloatingTextView::PlayFloatingTextAnimation(std::string text, Vec2 position) {
  FloatingTextView& view = NextView();
  // Only the horizontal place is scattered, so these texts all start at the height they were
  // given.
  view.GetNode().SetWorldPosition({position.X + RandomPointInDisc(Spread).X, position.Y});
  view.PlayTextAnimation(std::move(text), VTLColor::Green);
}

void MultipleFloatingTextView::PlayMultiplierTextAnimation(std::string text) {
  NextView().PlayMultiplierBoostValueAnimation(std::move(text));
}

FloatingTextView& MultipleFloatingTextView::NextView() {
  // Steps before it picks, so three views are used in the order 1, 2, 0, 1.
  nextViewIndex_ = (nextViewIndex_ + 1) % textViews_.size();
  return *textViews_[nextViewIndex_];
}

}  // namespace lw
