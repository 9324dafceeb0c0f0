#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "engine/tween/ease.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class AbstractManageableModel;

// Part of each area's worker configuration.
struct WorkerTintAnimationConfig {
  float BlinkTime = 0.5f;  // from white to the tint and back
  std::string TintColor = "#ff0000";
  Ease EaseIn = Ease::InOutSine;
  Ease EaseOut = Ease::InOutSine;
  LW_FIELDS(BlinkTime, TintColor, EaseIn, EaseOut)
};

class ITintableWorkerView {
 public:
  virtual ~ITintableWorkerView() = default;
  virtual void SetColorTint(Color tint) = 0;
};

// Lets a worker blink while an effect that tints workers runs on his area, and a miner also while he holds a stash.
class WorkerTintAnimationController final : public AbstractController {
 public:
  WorkerTintAnimationController(const AbstractManageableModel& area, ITintableWorkerView& view,
                                const WorkerTintAnimationConfig& config,
                                const ReadOnlyProperty<double>& stash = ReadOnlyProperty<double>::Constant(0));

 private:
  void OnDispose() override { blink_.Dispose(); }
  void StartBlinking();
  void StopBlinking();

  ITintableWorkerView& view_;
  const WorkerTintAnimationConfig& config_;
  SerialDisposable blink_;
};

}  // namespace lw
