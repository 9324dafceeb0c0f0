#include "ui/widgets/looping_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "engine/ui/attributes.h"
#include "engine/ui/element_registry.h"

namespace lw {
namespace {

// Poses its node by the time for which it has run, so it pauses while hidden and no reload of the scene stops it.
class LoopingEffect final : public Component {
 public:
  using Pose = Callback<void(Node& node, double seconds)>;

  explicit LoopingEffect(Pose pose) : pose_(std::move(pose)) {}

  // It rests in its first pose for so long before it starts to move.
  void SetDelay(double seconds) { delay_ = seconds; }

 private:
  void Start() override {
    pose_(GetNode(), 0);
    SetUpdating(true);
  }
  void Update(float deltaSeconds) override { pose_(GetNode(), std::max(0.0, (seconds_ += deltaSeconds) - delay_)); }

  Pose pose_;
  double seconds_ = 0;
  double delay_ = 0;
};

using EffectValues = std::vector<float>;

// From 0 to 1 and back to 0 while `cycles` grows by one.
float ThereAndBack(double cycles, Ease ease) {
  return static_cast<float>(EaseValue(ease, 1 - std::abs(2 * std::fmod(cycles, 1.0) - 1)));
}

// From 0 to 1 over `time`, where it stays for the pause before starting over.
double RepeatWithPause(double seconds, double time, double pause) {
  return seconds < 0 ? 0 : std::min(std::fmod(seconds, time + pause) / time, 1.0);
}

LoopingEffect::Pose RotateEndless(const Node& rest, const EffectValues& values) {
  return [first = rest.Rotation(), speed = values[0]](Node& node, double seconds) {
    node.SetRotation(first + static_cast<float>(std::fmod(speed * seconds, 360.0)));
  };
}

// Starts at a random moment, so that several copies swing out of step.
LoopingEffect::Pose TweenRotationLeftRight(const Node&, const EffectValues& values) {
  return [angle = values[0], time = values[1], head = Random::Looks().Value()](Node& node, double seconds) {
    node.SetRotation(std::lerp(angle, -angle, ThereAndBack((seconds / time + head) / 2, Ease::InOutSine)));
  };
}

LoopingEffect::Pose TweenUpDown(const Node& rest, const EffectValues& values) {
  return [first = rest.Position().Y, range = values[0], time = values[1]](Node& node, double seconds) {
    node.SetY(first + range * ThereAndBack(seconds / time, Ease::InOutSine));
  };
}

LoopingEffect::Pose TweenScaleLoop(const Node& rest, const EffectValues& values) {
  return [first = rest.Scale(), values](Node& node, double seconds) {
    const float swell = ThereAndBack(RepeatWithPause(seconds, values[1], values[2]), Ease::InOutSine);
    node.SetScale(first * std::lerp(1.0f, values[0], swell));
  };
}

LoopingEffect::Pose ImageFadeInOutAnimation(const Node&, const EffectValues& values) {
  return [values](Node& node, double seconds) {
    node.SetAlpha(std::lerp(values[0], values[1], static_cast<float>(std::sin(seconds * values[2]) + 1) / 2));
  };
}

// A glint that crosses its parent, from beyond one edge to beyond the other.
LoopingEffect::Pose TweenSweep(const Node&, const EffectValues& values) {
  return [values](Node& node, double seconds) {
    const float reach = node.Parent()->Size().X / 2 + node.Size().Length() / 2;
    const double progress = RepeatWithPause(seconds - values[1], values[0], values[2]);
    node.SetX(std::lerp(-reach, reach, static_cast<float>(progress)));
  };
}

}  // namespace

void StaggerLoopingEffects(const Node& node, int index) {
  constexpr double Step = 0.033;
  for (LoopingEffect* effect : node.GetAllInChildren<LoopingEffect>()) effect->SetDelay(index * Step);
}

void RegisterLoopingEffects(ElementRegistry& registry) {
  const auto add = [&registry](const char* name, std::size_t valueCount, auto makePose) {
    registry.AddAttribute(name, [=](Node& node, Attributes& attributes) {
      const EffectValues values = attributes.Numbers(name);
      if (values.size() != valueCount) attributes.Fail(name, "needs " + std::to_string(valueCount) + " numbers");
      node.Add<LoopingEffect>(makePose(node, values));
    });
  };
  add("rotate-endless", 1, RotateEndless);
  add("tween-swing", 2, TweenRotationLeftRight);
  add("tween-up-down", 2, TweenUpDown);
  add("tween-scale", 3, TweenScaleLoop);
  add("fade-in-out", 3, ImageFadeInOutAnimation);
  add("tween-sweep", 3, TweenSweep);
}

}  // namespace lw
