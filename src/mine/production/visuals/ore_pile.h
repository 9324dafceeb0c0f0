#pragma once

#include "engine/ui/image.h"
#include "engine/ui/view.h"

namespace lw {

// A heap that grows in steps with what it holds, on an image: `data-steps="8" data-scales="0.3 0.7"`. It starts empty.
class OrePileView final : public View {
 public:
  OrePileView();

  void SetSprite(Sprite sprite) { image_.SetSprite(sprite); }
  // Grows or shrinks to that size over the seconds.
  void SetFillAmount(double amount, double maximum, double seconds = 0.15);

  // From 0 for the smallest heap to `steps` - 1 for a full one; -1 for none.
  static int StepOf(double amount, double maximum, int steps);

 private:
  Image& image_ = Child<Image>("");
  int steps_ = Data().Int("steps");
  Vec2 scales_ = Data().Pair("scales");
  SerialDisposable change_;
};

}  // namespace lw
