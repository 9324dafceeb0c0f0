#pragma once

#include "engine/ui/view.h"
#include "mine/production/miner/corridor_worker_config.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {

class ProgressbarView;
class SkeletalAnimator;
struct MineResourceEntity;

// A miner. He only notes when a walk or a spell of mining began, and shows its progress while he is on screen, so a
// miner who is out of sight costs nothing per frame and is in the right place when he comes back.
class CorridorWorkerView final : public View, public ITintableWorkerView {
 public:
  // He starts at the crate. The offset shifts all his places.
  CorridorWorkerView(const CorridorWorkerAnimConfig& config, const MineResourceEntity& ore, float offset);

  // What he does. `shareDug` says where the rock is.
  void Wait();
  void WalkToStones(double shareDug, double seconds, double speed);
  void WorkOnRocks(double seconds, bool empowered, bool showProgress);
  void WalkToStorage(double seconds, double speed);

  // What invites the first taps.
  void SetIdleEffectVisible(bool visible) { idleEffect_.SetActive(visible); }
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }

  // He dresses as the shaft's active card says, and moves with its rarity's clips.
  void SetLook(const WorkerLook& look);

  // Miners further back are darker and are drawn earlier; a tint comes on top of that.
  void SetDistance(float shade, int order);
  void SetColorTint(Color tint) override;

 private:
  void Update(float) override { ShowProgress(); }

  void Begin(CorridorWorkerState state, float timeScale, float targetX, double seconds, bool showProgress = false);
  float WalkingTimeScale(double speed) const;
  std::string AnimationName(CorridorWorkerState state) const;
  void ShowProgress();

  const CorridorWorkerAnimConfig& config_;
  SkeletalAnimator& animator_;
  WorkerLook look_;
  CorridorWorkerState state_ = CorridorWorkerState::Idle;
  ProgressbarView& miningProgress_;
  Node& transportResource_;
  Node& idleEffect_;
  Node& tutorialArrow_;

  bool onScreen_ = false;
  float offset_;
  Color distanceTint_;
  float fromX_, toX_;
  double startTime_ = 0, seconds_ = 0;
  bool showsMiningProgress_ = false;
  // The bar starts hidden.
  bool showsBar_ = false;
};

}  // namespace lw
