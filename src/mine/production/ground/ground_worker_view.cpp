/*
 * Shows a worker as a figure, a heap in his cart, a label and a bar. Walks and changes of the heap
 * run by themselves over the seconds the caller gives. The worker's offset is added to both ends
 * of his path, and his shade is worked into whatever tint he is given, so both last through later
 * calls.
 */
#include "mine/production/ground/ground_worker_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/node_tweens.h"
#include "engine/ui/label.h"
#include "mine/production/visuals/ore_pile.h"
#include "mine/production/visuals/timed_bar.h"
#include "ui/widgets/skeletal_animator.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {

GroundWorkerView::GroundWorkerView(int index, float offset, Sprite ore)
    : animator_(Attach<SkeletalAnimator>("Figure")),
      pile_(Attach<OrePileView>("Pile")),
      bar_(Attach<TimedBarView>("Bar")),
      goldText_(Child<Label>("Gold")),
      offset_(offset),
      shade_(1 - Data().Float("shade-per-worker") * static_cast<float>(index)),
      ore_(ore) {
  // The base position was read before this moves the node, so the offset is not counted twice:
  // from 200 with an offset of 30 he starts at 230, and WalkToBase brings him back to 230.
  GetNode().SetX(basePositionX_ + offset);
  GetNode().SetOrder(-index * Data().Int("orders-per-worker"));
  // White sent through the shade leaves just the shade. At 0.1 per worker, the one with index 3 is
  // drawn at 0.7 of full brightness.
  SetColorTint(VTLColor::White);
  SetTransportResourceSprite(std::nullopt);
}

void GroundWorkerView::SetAnimationAccordingToState(GroundWorkerState state) {
  // The state's name is also the animation's name, so renaming a state means renaming its
  // animation.
  animator_.Play(std::string(EnumName(state)));
  // Otherwise the pace of the last walk would carry over into loading or waiting.
  animator_.SetTimeScale(1);
}

void GroundWorkerView::SetSkin(const std::string& skin) {
  animator_.SetSkin(skin);
}

void GroundWorkerView::SetWalkSpeed(double speed) {
  // Below the base speed he still walks at the base; only what is above it is scaled. With a base
  // of 1 and a factor of 0.5, a speed of 3 gives 2, and a speed of 0.4 gives 1.
  animator_.SetTimeScale(walkBaseSpeed_ + std::max(static_cast<float>(speed) - walkBaseSpeed_, 0.f) * walkSpeedFactor_);
}

void GroundWorkerView::WalkToPosition(float x, double seconds) {
  bar_.Stop();
  TweenMoveX(walk_, GetNode(), offset_ + x, seconds).SetEase(Ease::Linear);
}

void GroundWorkerView::SetGold(double amount, double capacity) {
  goldText_.GetNode().SetActive(amount > 0);
  goldText_.SetText(NumberFormatter::MoneyMinifyFormat(amount));
  pile_.SetFillAmount(amount, capacity);
}

void GroundWorkerView::LoadGold(double seconds, double amount, double capacity) {
  bar_.Run(seconds);
  pile_.SetFillAmount(amount, capacity, seconds);
}

void GroundWorkerView::UnloadGold(double seconds) {
  bar_.Run(seconds);
  pile_.SetFillAmount(0, 0, seconds);
}

void GroundWorkerView::UpdateLoadAnimationLength(double seconds) {
  bar_.Retime(seconds);
}

bool GroundWorkerView::FiguresOverlap(const GroundWorkerView& other) const {
  // A worker who shows neither label nor bar covers nobody. One who is covered himself still
  // counts, because covering changes the alpha and not whether these nodes are active.
  const bool showsAny = goldText_.GetNode().IsActiveSelf() || bar_.GetNode().IsActiveSelf();
  return showsAny && std::abs(GetNode().Position().X - other.GetNode().Position().X) < figures_.Size().X;
}

void GroundWorkerView::SetFiguresCovered(bool covered) {
  // Nothing is remembered at first, which differs from both true and false, so the first call sets
  // the alpha in either case.
  if (std::exchange(figuresCovered_, covered) != covered) figures_.SetAlpha(covered ? 0 : 1);
}

void GroundWorkerView::SetTransportResourceSprite(std::optional<Sprite> special) {
  pile_.SetSprite(special.value_or(ore_));
  goldText_.SetColor(special ? VTLColor::Yellow : VTLColor::White);
}

void GroundWorkerView::SetColorTint(Color tint) {
  animator_.SetColorTint({tint.R * shade_, tint.G * shade_, tint.B * shade_, tint.A});
}

}  // namespace lw
