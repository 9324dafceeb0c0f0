#include "ui/feedback/feedback_panel.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_emitter.h"
#include "engine/reactive/timers.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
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
  for (ParticleEmitter* burst : Child("Explosion").GetAllInChildren<ParticleEmitter>()) {
    burst->Clear();
    burst->Play();
  }
}

GenericFeedbackPanelController::GenericFeedbackPanelController(FeedbackStrategies strategies,
                                                               GenericFeedbackPanelView& view, IDisposer& disposer)
    : strategies_(std::move(strategies.List)), view_(view) {
  CloseOnBackButton(disposer, view);
}

void GenericFeedbackPanelController::SetNextFeedback() {
  CloseCurrentFeedback();
  if (nextIndex_ == strategies_.size()) return view_.ClosePanelWithAnimation();

  current_ = strategies_[nextIndex_++];
  const FeedbackVto feedback = current_->GetFeedbackVto();
  const auto moveOn = [this] { SetNextFeedback(); };
  After(whileShown_, feedback.ShowNextFeedbackAfterTime, moveOn);
  After(whileShown_, TapGuardSeconds,
        [this, moveOn] { view_.NextFeedbackButton.OnPointerDownAsObservable().Subscribe(whileShown_, moveOn); });

  SoundService::PlaySfxPopupGeneral();
  view_.Show(feedback);
  current_->ShowFeedback(view_.ItemImageTransform);
}

void GenericFeedbackPanelController::CloseCurrentFeedback() {
  whileShown_.Clear();
  if (current_) std::exchange(current_, nullptr)->CloseFeedback();
}

}  // namespace lw
