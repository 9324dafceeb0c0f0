#pragma once

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/view.h"
#include "framework/contexts/view_context.h"
#include "ui/widgets/skeletal_animator.h"

namespace lw {

class ConversionAdPanelInstaller;
class ITutorialModel;

// content/config/mailman.json: how long he waits before each walk, in whole seconds, the maximum excluded.
struct MailmanConfig {
  int MinSecondsToAppear = 0;
  int MaxSecondsToAppear = 0;
  LW_FIELDS(MinSecondsToAppear, MaxSecondsToAppear)
};

// content/views/ads/mailman.xml, in the HUD's place "MailmanPlace": the figure and the button over him.
class MailmanView final : public View {
 public:
  SkeletalAnimator& AnimatorUI = Attach<SkeletalAnimator>("AnimatorUI");
  Button& MailmanBtn = Child<Button>("MailmanBtn");
};

// The mailman walks onto the HUD after a random wait, waves, shows a coin and walks off, and starts the next wait.
// A tap on him opens the gift's panel; the wait starts again when that panel closes, however it closes. He first
// comes at a change of shaft tier once the ad boost is unlocked, or at the developer tools' call.
class MailmanController {
 public:
  LW_INJECT(MailmanController(MailmanView& view, const MailmanConfig& config, ITutorialModel& tutorial,
                              IViewContextFactory<ConversionAdPanelInstaller>& panels, IEventBus& bus,
                              IDisposer& disposer));

  static constexpr auto LastClip = "4_outro";

 private:
  void StartCycle(bool overrideRunning);
  void Show();
  void Hide() { view_.SetActive(false); }

  MailmanView& view_;
  const MailmanConfig& config_;
  SerialDisposable wait_;
  bool isRunning_ = false;
};

}  // namespace lw
