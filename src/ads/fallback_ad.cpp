/*
 * Shows a timed panel in place of a video and pays when it closes. The command stores the paying
 * callback, restarts the countdown and opens the panel; the expiry then swaps the countdown for
 * the close button and the joke's setup for its punchline, while hints rotate on an interval. Work
 * that belongs to one opening hangs on whileOpen_, which is reset at both ends, and the bindings
 * of the view hang on the controller's own disposer.
 */
#include "ads/fallback_ad.h"

#include <algorithm>
#include <utility>

#include "engine/core/process_wide.h"
#include "engine/core/random.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/button.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"

namespace lw {

const FlavorText* FallbackAdConfig::GetFlavorText(FallbackAdContext context) const {
  const auto found = std::ranges::find(FlavorTexts, context, &FlavorText::Context);
  if (found != FlavorTexts.end()) return &*found;
  QORLogger::Error("Could not find Flavor Text for Context: {0}", context);
  return nullptr;
}

std::vector<std::string> FallbackAdConfig::GetRandomizedHints() const {
  std::vector<std::string> hints = Hints;
  // Shuffles the copy from the back, so the configured order stays. With three hints, left = 3
  // picks the hint for index 2 and left = 2 the one for index 1, which settles index 0.
  for (int left = static_cast<int>(hints.size()); left > 1; --left) {
    std::swap(hints[left - 1], hints[Random::Looks().Range(0, left)]);
  }
  return hints;
}

FallbackAdModel::Switches& FallbackAdModel::Cheats() {
  return ProcessWide<Switches>();
}

// timerExpired_ is derived from adTimer_, so adTimer_ has to stay declared before it. One second
// left is not expired yet, zero is.
FallbackAdModel::FallbackAdModel(const FallbackAdConfig& config, IDisposer& disposer)
    : config_(config),
      adTimer_(disposer),
      timerExpired_(TimeLeftSeconds().Select([](std::int64_t left) { return left < 1; }).ToReadOnlyProperty(disposer)) {
}

int FallbackAdModel::FallbackAdDuration() const {
  return Cheats().CheatOverrideFallbackAdDuration ? Cheats().CheatFallbackAdDuration : config_.FallbackAdDuration;
}

Observable<float> FallbackAdModel::TimeLeftNormalized() const {
  return TimeLeftSeconds().Select([this](std::int64_t left) {
    // With 15 of 30 seconds left this is 0.5. A duration of 0 is divided as 1, so the share stays
    // a number.
    return static_cast<float>(left) / static_cast<float>(std::max(1, FallbackAdDuration()));
  });
}

void FallbackAdView::SetTimerExpired(bool expired) {
  Child("Countdown").SetActive(!expired);
  CloseButton()->GetNode().SetActive(expired);
}

void FallbackAdView::ShowSetup(std::string text) {
  flavorText_.SetText(std::move(text));
  flavorText_.GetNode().SetAlpha(1);
  TweenFade(flavorTween_, flavorText_.GetNode(), Data().Float("pulse-max-fade"), Data().Float("pulse-time"))
      .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void FallbackAdView::ShowPunchline(std::string text) {
  Node& line = flavorText_.GetNode();
  const float fadeTime = Data().Float("fade-time");
  // The sequence takes the slot of the endless pulse and so ends it; otherwise both would drive
  // the same alpha. The text changes while the line is at alpha 0.
  Sequence swap = TweenSequence(flavorTween_);
  swap.SetTarget(line);
  swap.Append(TweenFade(swap, line, 0, fadeTime))
      .AppendCallback([this, text = std::move(text)] { flavorText_.SetText(text); })
      .AppendInterval(Data().Float("fade-out-pause-time"))
      .Append(TweenFade(swap, line, 1, fadeTime));
}

FallbackAdPanelController::FallbackAdPanelController(ViewMaker<FallbackAdView> createView, FallbackAdModel& model,
                                                     const FallbackAdConfig& config, ICustomLifecycle& whileOpen)
    : LegacyLazyPanelController(std::move(createView)), model_(model), config_(config), whileOpen_(whileOpen) {
  Subscribe<OpenFallbackAdCommand>([this](const OpenFallbackAdCommand& command) { Open(command); });
}

void FallbackAdPanelController::Open(const OpenFallbackAdCommand& command) {
  onFallbackAdWatchedCallback_ = command.OnFallbackAdWatchedCallback;
  whileOpen_.Reset();
  // The restart comes before the joke is told, since an expiry left from the last opening could
  // bring the punchline at once.
  model_.RestartTimer();
  OpenPanel();
  if (const FlavorText* joke = config_.GetFlavorText(command.FallbackAdContext)) TellJoke(*joke);
  RotateHints();
}

void FallbackAdPanelController::TellJoke(const FlavorText& joke) {
  Panel().ShowSetup(ScriptLocalization::Get(joke.FlavorSetup));
  model_.TimerExpired().IfTrue().Subscribe(
      whileOpen_, [this, &joke] { Panel().ShowPunchline(ScriptLocalization::Get(joke.FlavorPunchline)); });
}

void FallbackAdPanelController::RotateHints() {
  // Without hints the modulo below would divide by zero.
  if (config_.Hints.empty()) return;
  const auto showNext = [this, hints = config_.GetRandomizedHints(), shown = std::size_t{0}]() mutable {
    // Three hints come as 0, 1, 2, 0 and so on, in the order shuffled for this opening.
    Panel().SetHintText(ScriptLocalization::Get(hints[shown++ % hints.size()]));
  };
  Interval(config_.HintRotationTime).StartWith(0).Subscribe(whileOpen_, showNext);
}

void FallbackAdPanelController::InitializeView() {
  FallbackAdView& view = Panel();
  // These bindings must not hang on whileOpen_, whose reset at the next opening would end them.
  model_.TimerExpired().Subscribe(Disposer(), [&view](bool expired) { view.SetTimerExpired(expired); });
  model_.TimeLeftSeconds().Subscribe(Disposer(), [&view](std::int64_t seconds) { view.SetCounter(seconds); });
  model_.TimeLeftNormalized().Subscribe(Disposer(), [&view](float share) { view.SetProgressCircleFill(share); });
}

void FallbackAdPanelController::OnBackButtonPressed() {
  if (model_.TimerExpired().Value()) Panel().ClosePanelWithAnimation();
}

void FallbackAdPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  whileOpen_.Reset();
  // The callback is emptied before it runs, so a second close pays nothing, and a callback that
  // opens the panel again keeps its new one.
  if (const Action pay = std::exchange(onFallbackAdWatchedCallback_, {})) pay();
  Publish<EndPlayingFallbackAdEvent>();
}

}  // namespace lw
