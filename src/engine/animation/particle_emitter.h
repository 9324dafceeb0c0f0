#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/random.h"
#include "engine/scene/graphic.h"

namespace lw {

struct ParticleSettings {
  // Each particle draws its own value from such a span.
  struct Span {
    float Min = 0;
    float Max = 0;
  };

  Sprite Picture;
  bool Additive = false;

  // A run gives `Burst` particles at its start, and `Rate` a second for its duration.
  int Burst = 0;
  float Rate = 0;
  float Duration = 1;
  bool Loops = false;
  bool PlaysWhenEnabled = true;

  Span Life{1, 1};
  Span Speed;
  // 0 is to the right, 90 up.
  Span Angle{0, 360};
  Span Width{16, 16};
  // Degrees a second.
  Span Spin;
  Vec2 Gravity;

  // By the end of its life a particle has grown by this factor, and changed from one colour to the other.
  float EndScale = 1;
  Color StartColor;
  Color EndColor{1, 1, 1, 0};
};

// Throws sprites from anywhere in its node's rectangle; they move with the node. A particle's place follows from its
// age, so nothing is worked out for those that are not drawn, and off screen a looping emitter stands still.
class ParticleEmitter final : public Graphic {
 public:
  explicit ParticleEmitter(const ParticleSettings& settings);

  // Play starts a run. After Stop the living particles play out; Clear removes them.
  void Play();
  void Stop() { emitting_ = false; }
  void Clear() { particles_.clear(); }
  void Emit(int count);

  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  void SetSprite(Sprite sprite) { settings_.Picture = sprite; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  Rect Bounds() const override;

 private:
  struct Particle {
    Vec2 Origin;
    Vec2 Velocity;
    float Life = 0;
    float Width = 0;
    float Spin = 0;
    float Age = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnVisibilityChanged(bool onScreen) override;
  void Update(float deltaSeconds) override;
  void Draw(DrawList& list) override;

  void EmitFor(float seconds);
  float Pick(ParticleSettings::Span span) { return random_.Range(span.Min, span.Max); }

  // What placing, updating and drawing an emitter without particles read lies first, since a frame finds it in main
  // memory: the settings are read only while there are particles.
  std::vector<Particle> particles_;
  // How far a particle may get from the node's rectangle, which follows from the settings alone.
  float reach_ = 0;
  float runTime_ = 0;
  float owed_ = 0;
  float timeScale_ = 1;
  bool emitting_ = false;
  // What IsOnScreen would say, as the stage last reported it.
  bool onScreen_ = false;
  ParticleSettings settings_;
  RandomSource random_;
};

}  // namespace lw
