#pragma once

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/view.h"

namespace lw {

class IEventBus;

// A strip of colour that flashes and fades.
class ExceptionDisplayView final : public View {
 public:
  void ShowException();
  void StopAnimation();

 private:
  void Bind() override { StopAnimation(); }

  Node& exception_ = Child("ExceptionFlash");
  float fadeDuration_ = Data().Float("fade-seconds");
  SerialDisposable fade_;
};

// Flashes when an error or an exception is logged, so that none goes unnoticed behind the window.
class ExceptionDisplayController final {
 public:
  LW_INJECT(ExceptionDisplayController(ExceptionDisplayView& view, IEventBus& bus, IDisposer& disposer));

  bool ShouldShowExceptions = true;
  bool ShouldShowErrors = true;
};

}  // namespace lw
