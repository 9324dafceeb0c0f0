/*
 * Makes a strip of colour flash when an error is logged. The controller adds a sink to the logger
 * factory; the sink tests the level and the controller's two switches and then calls the view.
 * Reloading the game scene stops a flash that is under way.
 */
#include "devtools/diagnostics/exception_display.h"

#include "engine/tween/node_tweens.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The engine's messages reach the logger too. It reports an exception while that is being handled.
class FlashingLogSink final : public ILogger {
 public:
  FlashingLogSink(Handle<ExceptionDisplayController> controller, ExceptionDisplayView& view)
      : controller_(std::move(controller)), view_(view) {}

  bool LogEnabled(LogLevel level) const override { return level == LogLevel::Error || level == LogLevel::Critical; }

  void Log(LogLevel level, const std::string&, const std::exception* exception) override {
    // The logger factory shares ownership of the sink, which may outlive the controller and the
    // view, hence the test of both handles.
    if (!LogEnabled(level) || !controller_ || !view_) return;
    const bool isException = exception || std::current_exception();
    // A critical message without an exception follows ShouldShowErrors too.
    if (isException ? controller_->ShouldShowExceptions : controller_->ShouldShowErrors) view_->ShowException();
  }

 private:
  Handle<ExceptionDisplayController> controller_;
  Handle<ExceptionDisplayView> view_;
};

}  // namespace

void ExceptionDisplayView::ShowException() {
  exception_.SetAlpha(1);
  TweenFade(fade_, exception_, 0, fadeDuration_);
}

void ExceptionDisplayView::StopAnimation() {
  // The fade must end first, or it would go on changing the alpha that is set next.
  fade_.Clear();
  exception_.SetAlpha(0);
}

ExceptionDisplayController::ExceptionDisplayController(ExceptionDisplayView& view, IEventBus& bus,
                                                       IDisposer& disposer) {
  bus.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, [&view] { view.StopAnimation(); });
  QORLogger::Factory().AddLogger(
      std::make_shared<FlashingLogSink>(Handle<ExceptionDisplayController>::Until(disposer, *this), view));
}

}  // namespace lw
