/*
 * Chooses between the mediated and the dummy source of videos, and plays the dummy's videos as a
 * delay between two events.
 */
#include "ads/video_adapter.h"

#include "ads/mediation_adapter.h"
#include "engine/core/process_wide.h"
#include "framework/lifetime/disposer.h"

namespace lw {

DummyRewardedVideoAdapter::Switches& DummyRewardedVideoAdapter::Cheats() {
  return ProcessWide<Switches>();
}

void DummyRewardedVideoAdapter::ShowRewardVideo(RewardedVideoType, VideoResultHandler handler) {
  videoOpened_.OnNext({});
  // The result is read when the delay ends, so a switch changed meanwhile still counts. The
  // handler runs before the close is published.
  After(lifecycle_, 1, [this, handler] {
    handler(Cheats().DummyVideoResult);
    videoClosed_.OnNext({});
  });
}

IRewardedVideoAdapter& RewardedVideoAdapterFactory::CreateRewardedVideoAdapter(ICustomLifecycle& lifecycle,
                                                                               bool useDummy) {
  if (useDummy) return dummy_.Create(lifecycle);
  return mediation_.Create(lifecycle);
}

}  // namespace lw
