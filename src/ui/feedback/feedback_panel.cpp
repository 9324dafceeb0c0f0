/*
 * Plays a list of feedbacks through one reward popup. SetNextFeedback is the whole cycle: it
 * closes the current feedback, takes the next strategy, arms the ways to move on, and fills the
 * view; with none left it closes the panel. The timers, taps and share offer of a feedback live in
 * whileShown_, which is cleared before the next one starts, so nothing armed for one feedback can
 * skip another.
 */
#include "ui/feedback/feedback_panel.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_emitter.h"
#include "engine/reactive/timers.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/events/event_bus.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

// So that the tap which earned a reward, repeated, does not dismiss it.
constexpr double TapGuardSeconds = 0.5;

}  // namespace

void GenericFeedbackPanelView::Show(const FeedbackVto& feedback) {
  Child("Header").SetActive(!feedback.Header.empty());
  Child<Label>("Header/Text").SetText(feedback.Header);
  Child("Footer").SetActive(!feedback.Footer.empty());
  Child<Label>("Footer/Text").SetText(feedback.Footer);
  ItemImageTransform.SetScale(feedback.ItemScale);
  Child<Image>("Item").SetSprite(feedback.ItemSprite);

  Child<Animator>("Stage").Restart();
  // One view serves all feedbacks of the list, so particles left from the previous burst are
  // removed before the new one plays.
  for (ParticleEmitter* burst : Child("Explosion").GetAllInChildren<ParticleEmitter>()) {
    burst->Clear();
    burst->Play();
  }
}

GenericFeedbackPanelController::GenericFeedbackPanelController(FeedbackStrategies strategies,
                                                               GenericFeedbackPanelView& view,
                                                               IFeedbackSharing* sharing, IEventBus& bus,
                                                               IDisposer& disposer)
    : strategies_(std::move(strategies.List)), view_(view), sharing_(sharing), bus_(bus) {
  CloseOnBackButton(disposer, view);
}

void GenericFeedbackPanelController::SetNextFeedback() {
  CloseCurrentFeedback();
  // With two strategies, the third call finds nextIndex_ at 2 and closes the panel. An empty list
  // closes it on the first call.
  if (nextIndex_ == strategies_.size()) return view_.ClosePanelWithAnimation();

  current_ = strategies_[nextIndex_++];
  const FeedbackVto feedback = current_->GetFeedbackVto();
  const auto moveOn = [this] { SetNextFeedback(); };
  if (!feedback.Share) After(whileShown_, feedback.ShowNextFeedbackAfterTime, moveOn);
  const bool shareable = feedback.Share && sharing_;
  view_.ShareButton.GetNode().SetActive(shareable);
  if (shareable) {
    OfferShare(whileShown_, view_.ShareButton, *sharing_, bus_, *feedback.Share,
               [this](bool sharing) { HoldWhileSharing(sharing); });
  }
  // Taps are not subscribed to until the guard time is over. A feedback that moves on sooner, say
  // after 0.3 seconds, drops this timer with whileShown_ and takes no taps at all.
  After(whileShown_, TapGuardSeconds, [this, moveOn] {
    view_.NextFeedbackButton.OnPointerDownAsObservable().Subscribe(whileShown_, [this, moveOn] {
      // Tested at each press, because HoldWhileSharing blocks moving on through this flag alone
      // and leaves the subscription in place.
      if (view_.NextFeedbackButton.Interactable()) moveOn();
    });
  });

  SoundService::PlaySfxPopupGeneral();
  view_.Show(feedback);
  // Comes after Show, so the strategy finds the item node with this feedback's scale and sprite
  // already set.
  current_->ShowFeedback(view_.ItemImageTransform);
}

void GenericFeedbackPanelController::HoldWhileSharing(bool sharing) {
  view_.NextFeedbackButton.SetInteractable(!sharing);
}

void GenericFeedbackPanelController::CloseCurrentFeedback() {
  whileShown_.Clear();
  // A share may still be running when its feedback closes, and its callback can no longer be
  // relied on to free the button.
  view_.NextFeedbackButton.SetInteractable(true);
  // current_ is emptied before the call, so a later Dispose, or one caused by CloseFeedback
  // itself, cannot close the same strategy twice.
  if (current_) std::exchange(current_, nullptr)->CloseFeedback();
}

}  // namespace lw
