#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ads/video_events.h"
#include "engine/json/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;

// A joke in two terms.
struct FlavorText {
  FallbackAdContext Context = FallbackAdContext::CollectIdleCash;
  std::string FlavorSetup;
  std::string FlavorPunchline;
  LW_FIELDS(Context, FlavorSetup, FlavorPunchline)
};

// content/config/fallback_ad.json. Times are seconds.
struct FallbackAdConfig {
  // Null, with an error in the log, for a context without a joke.
  const FlavorText* GetFlavorText(FallbackAdContext context) const;
  std::vector<std::string> GetRandomizedHints() const;

  int FallbackAdDuration = 0;
  int HintRotationTime = 0;
  std::vector<FlavorText> FlavorTexts;
  std::vector<std::string> Hints;
  LW_FIELDS(FallbackAdDuration, HintRotationTime, FlavorTexts, Hints)
};

// The countdown of the fallback ad.
class FallbackAdModel {
 public:
  struct Switches {
    bool CheatOverrideFallbackAdDuration = false;
    int CheatFallbackAdDuration = 3;
  };
  static Switches& Cheats();

  LW_INJECT(FallbackAdModel(const FallbackAdConfig& config, IDisposer& disposer));

  int FallbackAdDuration() const;
  void RestartTimer() { adTimer_.Update(FallbackAdDuration()); }

  // In seconds, from 1 down to 0, and whether the time is up.
  ReadOnlyProperty<std::int64_t> TimeLeftSeconds() const { return adTimer_.TimeLeftSeconds(); }
  Observable<float> TimeLeftNormalized() const;
  ReadOnlyProperty<bool> TimerExpired() const { return timerExpired_; }

 private:
  const FallbackAdConfig& config_;
  CountdownTimer adTimer_;
  ReadOnlyProperty<bool> timerExpired_;
};

class FallbackAdView final : public PanelView {
 public:
  // The way out takes the place of the countdown.
  void SetTimerExpired(bool expired);
  void SetCounter(std::int64_t seconds) { counter_.SetText(std::to_string(seconds)); }
  void SetProgressCircleFill(float share) { progressCircle_.SetFill(share); }
  void SetHintText(std::string text) { hintText_.SetText(std::move(text)); }

  // The setup pulses until the punchline fades in over it.
  void ShowSetup(std::string text);
  void ShowPunchline(std::string text);

 private:
  Label& flavorText_ = Child<Label>("FlavorText");
  Label& hintText_ = Child<Label>("HintText");
  Label& counter_ = Child<Label>("Counter");
  Image& progressCircle_ = Child<Image>("ProgressCircle");
  SerialDisposable flavorTween_;
};

// Answers OpenFallbackAdCommand. The panel can only be closed once its time is up, and closing it pays.
class FallbackAdPanelController final : public LegacyLazyPanelController<FallbackAdView> {
 public:
  LW_INJECT(FallbackAdPanelController(ViewMaker<FallbackAdView> createView, FallbackAdModel& model,
                                      const FallbackAdConfig& config, ICustomLifecycle& whileOpen));

 private:
  void Open(const OpenFallbackAdCommand& command);
  void TellJoke(const FlavorText& joke);
  void RotateHints();

  void InitializeView() override;
  bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent&) override { return false; }
  void OnBackButtonPressed() override;
  void OnPanelClosed() override;

  FallbackAdModel& model_;
  const FallbackAdConfig& config_;
  ICustomLifecycle& whileOpen_;
  Action onFallbackAdWatchedCallback_;
};

}  // namespace lw
