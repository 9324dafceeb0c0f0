/*
 * Turns the share of time gone into the share of the way covered. EaseValue pins both ends and
 * works out family and variant from the enum's number. EaseIn has one curve per family, and the
 * Out and InOut forms are mirrored from it.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace lw {
namespace {

double BounceOut(double t) {
  constexpr double Gravity = 7.5625;
  constexpr double Span = 2.75;
  // Every arc ends at height 1, so the pieces join: at t = 2 / 2.75 the second gives 0.25 + 0.75.
  const auto arc = [t](double apex, double height) { return Gravity * std::pow(t - apex / Span, 2) + height; };
  if (t < 1 / Span) return arc(0, 0);
  if (t < 2 / Span) return arc(1.5, 0.75);
  if (t < 2.5 / Span) return arc(2.25, 0.9375);
  return arc(2.625, 0.984375);
}

double EaseIn(Ease family, double t) {
  using std::numbers::pi;
  constexpr double Overshoot = 1.70158;
  switch (family) {
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return std::pow(t, 4);
    case Ease::InQuint: return std::pow(t, 5);
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::InElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / 0.3);
    case Ease::InBack: return t * t * ((Overshoot + 1) * t - Overshoot);
    default: return 1 - BounceOut(1 - t);
  }
}

}  // namespace

double EaseValue(Ease ease, double progress) {
  // Put this way round, the test turns NaN into 0 too.
  if (!(progress > 0)) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Linear) return progress;

  // OutQuad is 5, so variant is 1 and family 4, InQuad; progress 0.25 gives 1 - 0.75 * 0.75 =
  // 0.4375.
  const int variant = (static_cast<int>(ease) - 1) % 3;
  const auto family = static_cast<Ease>(static_cast<int>(ease) - variant);
  if (variant == 0) return EaseIn(family, progress);
  if (variant == 1) return 1 - EaseIn(family, 1 - progress);
  return progress < 0.5 ? EaseIn(family, 2 * progress) / 2 : 1 - EaseIn(family, 2 - 2 * progress) / 2;
}

}  // namespace lw
