#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/random.h"
#include "engine/ui/view.h"

namespace lw {

// Lets the images below it drift to the left while the sky is on screen. One that has left comes back from the right,
// at another height and speed.
class BackgroundCloudsView final : public View {
 public:
  explicit BackgroundCloudsView(Sprite cloud);

 private:
  struct CloudMovement {
    Node* Cloud = nullptr;
    float Speed = 0;
  };

  void Update(float deltaSeconds) override;
  float Pick(Vec2 span) { return random_.Range(span.X, span.Y); }

  float limit_ = Data().Float("limit");
  Vec2 heights_ = Data().Pair("heights");
  Vec2 speeds_ = Data().Pair("speeds");
  // Its own, seeded from the looks' chance, so that the sky moves nothing of the game's luck.
  RandomSource random_{Random::Looks().Next()};
  std::vector<CloudMovement> clouds_;
};

}  // namespace lw
