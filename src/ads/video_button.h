#pragma once

#include <string>

#include "domain/ad_types.h"
#include "engine/reactive/property.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// A button that offers a reward for a video. Attach it to an include of "parts/video_button".
class VideoButtonView : public View {
 public:
  VtlButton& ShowRewardVideoButton() const { return button_; }
  void SetRewardText(std::string text) { rewardText_.SetText(std::move(text)); }
  // Once no ads are bought, the button pays at once and shows no video icon.
  void SetWithoutVideo(bool withoutVideo) {
    withoutVideo_ = withoutVideo;
    if (withoutVideo) videoIcon_.SetActive(false);
  }

  // Takes the look of a state. A preview looks ready but cannot be pressed.
  void SetToVideoState(RewardedVideoState state, bool preview = false);
  // For a button with a fallback action, which goes on looking ready when no video has come.
  void SetToVideoStateWithFallback(RewardedVideoState state);

  // The looks. Only the ready one can be pressed.
  virtual void SetVideoLoading();
  virtual void SetVideoFailed();
  virtual void SetNoInternet();
  virtual void SetVideoReady(bool preview);
  virtual void SetVideoWatchedMax();

 protected:
  // Every look starts from this one, in which the button is off and shows nothing.
  virtual void ClearLook();

 private:
  void ShowFailure(std::string text);

  VtlButton& button_ = Child<VtlButton>("");
  Node& videoIcon_ = Child("VideoIcon");
  Node& loadingImage_ = Child("LoadingImage");
  Node& loadingText_ = Child("LoadingText");
  Label& failedText_ = Child<Label>("FailedText");
  Label& rewardText_ = Child<Label>("RewardText");
  Node& shinyEffect_ = Child("Shine");
  bool withoutVideo_ = false;
};

// The barrier's button, which says so when no more videos can be watched.
class MineRegionVideoButtonView final : public VideoButtonView {
 public:
  Label& WatchedMaxVideosText() const { return watchedMaxText_; }

  void SetVideoWatchedMax() override;

 private:
  void ClearLook() override;

  Label& watchedMaxText_ = Child<Label>("WatchedMaxText");
};

// Whether a tap in this state opens the fallback ad.
bool IsFallbackState(RewardedVideoState state);

// What a tap does, by the state at that moment. Any of them may be empty.
struct VideoButtonActions {
  Action Ready = {};
  Action Fallback = {};
  Action NoInternet = {};
};

// Binds the taps alone.
void SetupVideoButtonSubscriptions(IDisposer& owner, ReadOnlyProperty<RewardedVideoState> state, Button& button,
                                   VideoButtonActions actions);
// Binds the taps, and has the look follow the state: with the fallback if there is such an action.
void BindVideoButton(IDisposer& owner, ReadOnlyProperty<RewardedVideoState> state, VideoButtonView& view,
                     VideoButtonActions actions);

// The usual action without internet.
void ShowNoInternetBanner();

}  // namespace lw
