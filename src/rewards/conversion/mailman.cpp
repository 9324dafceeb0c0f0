/*
 * Runs a loop of waiting, walking and waiting again over one view. StartCycle hides the figure and
 * sets a random wait, Show plays three clips, and the end of the last clip starts the next round.
 * isRunning_ spans wait and walk, so a tier change in between starts no second loop.
 */
#include "rewards/conversion/mailman.h"

#include "engine/core/random.h"
#include "engine/reactive/timers.h"
#include "framework/events/ui_events.h"
#include "rewards/conversion/conversion_ad.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

MailmanController::MailmanController(MailmanView& view, const MailmanConfig& config, ITutorialModel& tutorial,
                                     IViewContextFactory<ConversionAdPanelInstaller>& panels, IEventBus& bus,
                                     IDisposer& disposer)
    : view_(view), config_(config) {
  disposer.OnDisposal([this] { wait_.Dispose(); });
  Hide();
  view.AnimatorUI.GetCharacter().OnClipEnd().Subscribe(disposer, [this](const std::string& clip) {
    if (clip != LastClip) return;
    isRunning_ = false;
    StartCycle(false);
  });
  tutorial.CurrentTier().SkipLatestValueOnSubscribe().Subscribe(disposer, [this, &tutorial] {
    if (tutorial.AdBoostUnlocked()) StartCycle(false);
  });
  // isRunning_ stays true after a tap, which holds off tier changes while the panel is open;
  // therefore the closing event has to start the cycle with overrideRunning.
  view.MailmanBtn.OnClick().Subscribe(disposer, [this, &panels] {
    Hide();
    panels.Create();
  });
  bus.OnEvent<CloseMailmanPopupEvent>().Subscribe(disposer, [this] { StartCycle(true); });
  bus.OnEvent<MailmanCommand>().Subscribe(disposer, [this] {
    // Drops a pending wait, which would otherwise call Show again in the middle of this walk.
    wait_.Clear();
    isRunning_ = true;
    Show();
  });
}

void MailmanController::StartCycle(bool overrideRunning) {
  if (isRunning_ && !overrideRunning) return;
  isRunning_ = true;
  Hide();
  const int seconds = Random::Range(config_.MinSecondsToAppear, config_.MaxSecondsToAppear);
  After(wait_, seconds, [this] { Show(); });
}

void MailmanController::Show() {
  SkeletalAnimator& animator = view_.AnimatorUI;
  view_.SetActive(true);
  animator.SetAnimation("1_Enter", false);
  for (const char* clip : {"2_man", "3_Coin", LastClip}) animator.AddAnimation(clip, false, 0);
}

}  // namespace lw
