/*
 * Turns a fill amount into one of a few heap sizes and tweens the node's scale to it.
 */
#include "mine/production/visuals/ore_pile.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/node_tweens.h"

namespace lw {

OrePileView::OrePileView() {
  GetNode().SetScale(0);
}

void OrePileView::SetFillAmount(double amount, double maximum, double seconds) {
  const int step = StepOf(amount, maximum, steps_);
  const float share = static_cast<float>(step) / static_cast<float>(steps_ - 1);
  const float scale = step < 0 ? 0 : std::lerp(scales_.X, scales_.Y, share);
  TweenScale(change_, GetNode(), scale, seconds).SetEase(step < 0 ? Ease::InQuad : Ease::OutQuad);
}

int OrePileView::StepOf(double amount, double maximum, int steps) {
  // Written as a negated test so that NaN also counts as no heap.
  if (!(amount > 0 && maximum > 0)) return -1;
  // With 8 steps, half full gives 4, and the cap keeps a full heap at 7 instead of 8.
  return static_cast<int>(std::min(amount / maximum * steps, steps - 1.0));
}

}  // namespace lw
