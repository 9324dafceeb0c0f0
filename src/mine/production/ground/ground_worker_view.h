#pragma once

#include <optional>
#include <string>

#include "domain/mine_states.h"
#include "engine/assets/sprite.h"
#include "engine/ui/view.h"
#include "mine/production/visuals/worker_tint.h"

namespace lw {

class Label;
class OrePileView;
class SkeletalAnimator;
class TimedBarView;

// A ground worker with his cart. He starts at the warehouse.
class GroundWorkerView final : public View, public ITintableWorkerView {
 public:
  // Later workers are further back and darker; `offset` keeps them from walking in each other's steps.
  GroundWorkerView(int index, float offset, Sprite ore);

  void SetAnimationAccordingToState(GroundWorkerState state);
  // He dresses as the warehouse's active card says.
  void SetSkin(const std::string& skin);
  void SetWalkSpeed(double speed);
  void WalkToRefinery(double seconds) { WalkToPosition(refineryPositionX_, seconds); }
  void WalkToBase(double seconds) { WalkToPosition(basePositionX_, seconds); }

  // The label and the heap show the load; while it is being moved, a bar runs and the heap changes.
  void SetGold(double amount, double capacity);
  void LoadGold(double seconds, double amount, double capacity);
  void UnloadGold(double seconds);
  void UpdateLoadAnimationLength(double seconds);

  // Of workers who walk together, only the one in front should show his label and bar.
  bool FiguresOverlap(const GroundWorkerView& other) const;
  void SetFiguresCovered(bool covered);

  // Something other than the mine's ore in the cart, which also colours the label; or the ore again.
  void SetTransportResourceSprite(std::optional<Sprite> special);
  void SetColorTint(Color tint) override;
  void SetIdle(bool shines) { idleEffect_.SetActive(shines); }
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }

 private:
  void WalkToPosition(float x, double seconds);

  SkeletalAnimator& animator_;
  OrePileView& pile_;
  TimedBarView& bar_;
  Label& goldText_;
  Node& figures_ = Child("Figures");
  // The warehouse asks in every frame; what it asked last spares reading the figures again.
  std::optional<bool> figuresCovered_;
  Node& idleEffect_ = Child("IdleEffect");
  Node& tutorialArrow_ = Child("WorkerArrow");

  float basePositionX_ = GetNode().Position().X;
  float refineryPositionX_ = Data().Float("refinery-x");
  float walkBaseSpeed_ = Data().Float("walk-base-speed");
  float walkSpeedFactor_ = Data().Float("walk-speed-factor");
  float offset_;
  float shade_;
  Sprite ore_;
  SerialDisposable walk_;
};

}  // namespace lw
