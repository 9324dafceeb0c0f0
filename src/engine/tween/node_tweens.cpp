/*
 * Builds tweens that read a property of a node when they start and write it back at every step.
 * Most of the public functions pair a getter with a setter and pass them to TweenNodeTo, which
 * runs to a target value, or to TweenNodeAround, which runs through a list of offsets and returns
 * to rest. Punches and shakes differ just in how that list is made. The node is set as the tween's
 * target, so the tween is killed once the node is gone.
 */
#include "engine/tween/node_tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/numeric.h"
#include "engine/core/random.h"
#include "engine/scene/graphic.h"
#include "engine/scene/node.h"

namespace lw {
namespace {

// Plain function pointers suffice because the accessors capture nothing; the node is passed in at
// each call.
template <class T>
struct NodeValue {
  T (*Get)(const Node&);
  void (*Set)(Node&, T);
};

constexpr NodeValue<Vec2> NodePosition{[](const Node& node) { return node.Position(); },
                                       [](Node& node, Vec2 value) { node.SetPosition(value); }};
constexpr NodeValue<Vec2> NodeScale{[](const Node& node) { return node.Scale(); },
                                    [](Node& node, Vec2 value) { node.SetScale(value); }};
constexpr NodeValue<float> NodeRotation{[](const Node& node) { return node.Rotation(); },
                                        [](Node& node, float value) { node.SetRotation(value); }};

template <class T>
Tween TweenNodeTo(IDisposer& owner, Node& node, NodeValue<T> value, T to, double seconds) {
  // The starting value is read inside begin, not here, so a tween that waits in a sequence sets
  // out from where earlier parts left the node.
  const auto begin = [&node, value, to]() -> TweenStep {
    return [&node, value, to, from = value.Get(node)](double progress) {
      // At progress 1 the target is written as given, so no rounding from Lerp stays behind in the
      // node.
      value.Set(node, progress == 1 ? to : Lerp(from, to, static_cast<float>(progress)));
    };
  };
  // The step holds a bare reference to the node. The target is what stops the tween before a step
  // can touch a destroyed node.
  return TweenWith(owner, seconds, begin).SetTarget(node);
}

// Visits the offsets from the starting value in equal times, easing between them, and comes back.
template <class T>
Tween TweenNodeAround(IDisposer& owner, Node& node, NodeValue<T> value, std::vector<T> offsets, double seconds) {
  // With a zero at both ends there are at least two entries, so even an empty list leaves one leg
  // to play.
  offsets.insert(offsets.begin(), T{});
  offsets.push_back(T{});
  const auto begin = [&node, value, offsets]() -> TweenStep {
    return [&node, value, offsets, rest = value.Get(node)](double progress) {
      // An ease set later by the caller may overshoot; without the clamp, a negative place could
      // not be turned into an index. Three offsets make five entries and four legs, so progress
      // 0.6 gives place 2.4: leg 2, 0.4 of the way along.
      const double place = Clamp01(progress) * static_cast<double>(offsets.size() - 1);
      // At progress 1 the place equals the number of legs. Holding leg to the last one keeps leg +
      // 1 inside the list, and share becomes 1, which lands on the closing zero.
      const std::size_t leg = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
      const auto share = static_cast<float>(EaseValue(Ease::InOutSine, place - static_cast<double>(leg)));
      value.Set(node, rest + Lerp(offsets[leg], offsets[leg + 1], share));
    };
  };
  // Each leg is eased by itself, so the whole runs evenly. The default OutQuad would hurry the
  // first swings and drag out the last.
  return TweenWith(owner, seconds, begin).SetEase(Ease::Linear).SetTarget(node);
}

// Rounds down, so 10 a second over 0.35 seconds gives 3. The lower bound keeps Dying from dividing
// by zero, and the upper one limits the length of the offset list.
int SwingCount(int vibrato, double seconds) {
  return std::clamp(FloorToInt(vibrato * seconds), 1, 1000);
}

// Falls in even steps from 1: for a count of 5 it gives 1, 0.8, 0.6, 0.4 and 0.2. It stays above
// 0, as the return to rest is a leg of its own.
float Dying(int swing, int count) {
  return 1 - static_cast<float>(swing) / static_cast<float>(count);
}

template <class T>
std::vector<T> PunchOffsets(T amount, double seconds, PunchStyle style) {
  std::vector<T> offsets;
  for (int i = 0, count = SwingCount(style.Vibrato, seconds); i < count; ++i) {
    // Even swings go out and odd ones to the other side. Amount 0.3, three swings and elasticity
    // 0.5 give 0.3, -0.1 and 0.1; with elasticity 0 the odd ones stop at rest.
    offsets.push_back(amount * (Dying(i, count) * (i % 2 == 0 ? 1 : -Clamp01(style.Elasticity))));
  }
  return offsets;
}

std::vector<Vec2> ShakeOffsets(float strength, double seconds, ShakeStyle style, float firstDegrees) {
  std::vector<Vec2> offsets;
  // Two jerks at least, so that even a very short shake goes to both sides.
  for (int i = 0, count = std::max(SwingCount(style.Vibrato, seconds), 2); i < count; ++i) {
    const float miss = Random::Looks().Range(-style.Randomness, style.Randomness);
    // Half a turn is added per jerk: from 30 degrees the jerks aim at 30, 210 and 390, which is 30
    // again, each off by its own miss.
    const float angle = (firstDegrees + static_cast<float>(180 * i) + miss) * std::numbers::pi_v<float> / 180;
    offsets.push_back(Vec2{std::cos(angle), std::sin(angle)} * (strength * (style.FadeOut ? Dying(i, count) : 1)));
  }
  return offsets;
}

}  // namespace

Tween TweenMove(IDisposer& owner, Node& node, Vec2 to, double seconds) {
  return TweenNodeTo(owner, node, NodePosition, to, seconds);
}

Tween TweenMoveX(IDisposer& owner, Node& node, float to, double seconds) {
  // Writes through SetX rather than SetPosition, so the tween carries no Y that could overwrite
  // what a TweenMoveY is doing.
  const NodeValue<float> x{[](const Node& n) { return n.Position().X; }, [](Node& n, float value) { n.SetX(value); }};
  return TweenNodeTo(owner, node, x, to, seconds);
}

Tween TweenMoveY(IDisposer& owner, Node& node, float to, double seconds) {
  const NodeValue<float> y{[](const Node& n) { return n.Position().Y; }, [](Node& n, float value) { n.SetY(value); }};
  return TweenNodeTo(owner, node, y, to, seconds);
}

Tween TweenWorldMove(IDisposer& owner, Node& node, Vec2 to, double seconds) {
  const NodeValue<Vec2> position{[](const Node& n) { return n.WorldPosition(); },
                                 [](Node& n, Vec2 value) { n.SetWorldPosition(value); }};
  return TweenNodeTo(owner, node, position, to, seconds);
}

Tween TweenScale(IDisposer& owner, Node& node, Vec2 to, double seconds) {
  return TweenNodeTo(owner, node, NodeScale, to, seconds);
}

Tween TweenScale(IDisposer& owner, Node& node, float to, double seconds) {
  return TweenScale(owner, node, Vec2{to, to}, seconds);
}

Tween TweenSize(IDisposer& owner, Node& node, Vec2 to, double seconds) {
  const NodeValue<Vec2> size{[](const Node& n) { return n.Size(); }, [](Node& n, Vec2 value) { n.SetSize(value); }};
  return TweenNodeTo(owner, node, size, to, seconds);
}

Tween TweenRotate(IDisposer& owner, Node& node, float toDegrees, double seconds) {
  return TweenNodeTo(owner, node, NodeRotation, toDegrees, seconds);
}

Tween TweenFade(IDisposer& owner, Node& node, float to, double seconds) {
  const NodeValue<float> alpha{[](const Node& n) { return n.Alpha(); },
                               [](Node& n, float value) { n.SetAlpha(value); }};
  return TweenNodeTo(owner, node, alpha, to, seconds);
}

Tween TweenColor(IDisposer& owner, Graphic& graphic, Color to, double seconds) {
  // Colour belongs to the graphic and not to the node, so TweenNodeTo does not fit. The graphic is
  // held by handle, and its node serves as the target.
  const auto begin = [graphic = Handle<Graphic>(graphic), to]() -> TweenStep {
    return [graphic, to, from = graphic->GetColor()](double progress) {
      graphic->SetColor(progress == 1 ? to : Lerp(from, to, static_cast<float>(progress)));
    };
  };
  return TweenWith(owner, seconds, begin).SetTarget(graphic.GetNode());
}

Tween TweenPunchScale(IDisposer& owner, Node& node, float amount, double seconds, PunchStyle style) {
  return TweenNodeAround(owner, node, NodeScale, PunchOffsets(Vec2{amount, amount}, seconds, style), seconds);
}

Tween TweenShakePosition(IDisposer& owner, Node& node, float distance, double seconds, ShakeStyle style) {
  // Direction and jerks are drawn when the tween is made, not when it starts, so a looping shake
  // repeats the same path in each pass.
  const float direction = Random::Looks().Range(0.0f, 360.0f);
  return TweenNodeAround(owner, node, NodePosition, ShakeOffsets(distance, seconds, style, direction), seconds);
}

}  // namespace lw
