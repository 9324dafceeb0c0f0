/*
 * Maps the state of the rewarded video to the look of a button and to what a press does.
 * BindVideoButton joins the two halves: a state change redraws the view, and the click handler
 * reads the state again at the moment of the click. A look starts from ClearLook, which turns the
 * parts off, and then turns on its own, so nothing of the last state stays.
 */
#include "ads/video_button.h"

#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

void VideoButtonView::SetToVideoState(RewardedVideoState state, bool preview) {
  switch (state) {
    case RewardedVideoState::Refreshing: return SetVideoLoading();
    case RewardedVideoState::Ready:
    case RewardedVideoState::AdsDisabled: return SetVideoReady(preview);
    case RewardedVideoState::MaxVideosWatched: return SetVideoWatchedMax();
    case RewardedVideoState::NoInternet: return SetNoInternet();
    default: return SetVideoFailed();
  }
}

void VideoButtonView::SetToVideoStateWithFallback(RewardedVideoState state) {
  // Only Failed is replaced by Ready, and only while the fallback ad is not disabled; other states
  // keep their look.
  SetToVideoState(IsFallbackState(state) ? RewardedVideoState::Ready : state);
}

void VideoButtonView::SetVideoLoading() {
  ClearLook();
  loadingImage_.SetActive(true);
  loadingText_.SetActive(true);
}

void VideoButtonView::SetVideoFailed() {
  ShowFailure(ScriptLocalization::Get("No Video Available"));
}

void VideoButtonView::SetNoInternet() {
  ShowFailure(ScriptLocalization::Get("No Internet"));
}

void VideoButtonView::SetVideoReady(bool preview) {
  ClearLook();
  // A preview looks ready but takes no clicks and does not shine.
  button_.SetInteractable(!preview);
  videoIcon_.SetActive(!withoutVideo_);
  rewardText_.GetNode().SetActive(true);
  shinyEffect_.SetActive(!preview);
}

void VideoButtonView::SetVideoWatchedMax() {
  ClearLook();
}

void VideoButtonView::ClearLook() {
  button_.SetInteractable(false);
  for (Node* part :
       {&videoIcon_, &loadingImage_, &loadingText_, &failedText_.GetNode(), &rewardText_.GetNode(), &shinyEffect_}) {
    part->SetActive(false);
  }
}

void VideoButtonView::ShowFailure(std::string text) {
  ClearLook();
  failedText_.SetText(std::move(text));
  failedText_.GetNode().SetActive(true);
}

void MineRegionVideoButtonView::SetVideoWatchedMax() {
  VideoButtonView::SetVideoWatchedMax();
  // The base leaves the button blank in this state, so only this text tells that the limit is
  // reached.
  watchedMaxText_.GetNode().SetActive(true);
}

void MineRegionVideoButtonView::ClearLook() {
  VideoButtonView::ClearLook();
  watchedMaxText_.GetNode().SetActive(false);
}

bool IsFallbackState(RewardedVideoState state) {
  // The preference is read at each call, by the look and by the click alike.
  return state == RewardedVideoState::Failed && !PlayerPrefsManager::Instance().FallbackAdDisabled.Get();
}

void SetupVideoButtonSubscriptions(IDisposer& owner, ReadOnlyProperty<RewardedVideoState> state, Button& button,
                                   VideoButtonActions actions) {
  button.OnClick().Subscribe(owner, [state, actions] {
    // An action may be empty: without Fallback, a click in Failed does nothing.
    if (state.Value() == RewardedVideoState::Ready) {
      if (actions.Ready) actions.Ready();
    } else if (IsFallbackState(state.Value()) && actions.Fallback) {
      actions.Fallback();
    }
  });
  if (!actions.NoInternet) return;
  // The button is off without internet, so there is a press but no click.
  button.Events().Subscribe(owner, [state, explain = actions.NoInternet](const ButtonEvent& event) {
    // Down events come in other states too, so the state is checked at the press.
    if (event.What == ButtonEvent::Kind::Down && state.Value() == RewardedVideoState::NoInternet) explain();
  });
}

void BindVideoButton(IDisposer& owner, ReadOnlyProperty<RewardedVideoState> state, VideoButtonView& view,
                     VideoButtonActions actions) {
  // canFallBack is taken before actions is moved away below. Without a Fallback action, Failed
  // keeps its failure look, so the button does not offer what a click could not give.
  state.Subscribe(owner, [&view, canFallBack = static_cast<bool>(actions.Fallback)](RewardedVideoState now) {
    canFallBack ? view.SetToVideoStateWithFallback(now) : view.SetToVideoState(now);
  });
  SetupVideoButtonSubscriptions(owner, state, view.ShowRewardVideoButton(), std::move(actions));
}

void ShowNoInternetBanner() {
  // The banner goes over the global bus, so the caller needs no view or owner.
  GlobalBus().Publish(OpenTextBannerEvent{ScriptLocalization::Get("MakeSureYouHaveAnActiveInternetConnection")});
}

}  // namespace lw
