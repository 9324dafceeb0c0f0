/*
 * Connects a video button to an offer, by way of either a rewarded video or a fallback ad. Both
 * ways end in the offer's OnReward.
 */
#include "mine/screens/video_offers.h"

#include "ads/video_button.h"
#include "framework/events/event_bus.h"

namespace lw {

void VideoOffers::Bind(IDisposer& owner, VideoButtonView& button, const VideoOffer& offer,
                       const Observable<bool>& isLimitReached) {
  // A reached limit overrides whatever state the video service reports.
  const auto withLimit = [](RewardedVideoState state, bool isReached) {
    return isReached ? RewardedVideoState::MaxVideosWatched : state;
  };
  BindVideoButton(owner, CombineLatest(videos_.VideoState(), isLimitReached, withLimit).ToReadOnlyProperty(owner),
                  button,
                  {.Ready = [this, offer] { ShowVideo(offer); },
                   .Fallback = [this, offer] { ShowFallback(offer); },
                   .NoInternet = &ShowNoInternetBanner});
}

void VideoOffers::ShowVideo(const VideoOffer& offer) {
  // The result is tied to disposer_ and not to the button's owner, and the offer is copied, so the
  // reward still arrives after the panel has closed.
  ads_.ShowVideo(offer.Type, true, offer.OnShowVideo).Then(disposer_, [offer](RewardedVideoResult result) {
    // A video that fails is not the player's fault.
    if (result != RewardedVideoResult::Skipped && result != RewardedVideoResult::None) offer.OnReward(result);
  });
}

void VideoOffers::ShowFallback(const VideoOffer& offer) {
  bus_.Publish(OpenFallbackAdCommand{offer.Fallback, [offer] { offer.OnReward(RewardedVideoResult::Finished); }});
}

}  // namespace lw
