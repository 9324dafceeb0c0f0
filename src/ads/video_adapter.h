#pragma once

#include "ads/rewarded_video.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"

namespace lw {

class ICustomLifecycle;
class MediationRewardedVideoAdapter;

LW_ENUM(AdProvider, Dummy = 0, Mediation = 1);

// One source of videos. It is made for a lifecycle, and ends when that is reset.
class IRewardedVideoAdapter {
 public:
  virtual ~IRewardedVideoAdapter() = default;

  virtual AdProvider Provider() const = 0;
  virtual void Initialize() = 0;

  // Whether a video can be shown now.
  virtual bool IsReady() const = 0;
  virtual ReadOnlyProperty<bool> IsReadyRx() const = 0;

  // The handler is called at most once.
  virtual void ShowRewardVideo(RewardedVideoType type, VideoResultHandler handler) = 0;
  // The video is on the screen; it has left it.
  virtual Observable<Unit> VideoOpened() const = 0;
  virtual Observable<Unit> VideoClosed() const = 0;
  // The service has stopped waiting for the video to open.
  virtual void OnRewardVideoTimeOut() = 0;
};

// For development: every video is an invisible second.
class DummyRewardedVideoAdapter final : public IRewardedVideoAdapter {
 public:
  struct Switches {
    ReactiveProperty<bool> DummyIsReady{true};
    RewardedVideoResult DummyVideoResult = RewardedVideoResult::Finished;
  };
  static Switches& Cheats();

  LW_INJECT(DummyRewardedVideoAdapter(ICustomLifecycle& lifecycle)) : lifecycle_(lifecycle) {}

  AdProvider Provider() const override { return AdProvider::Dummy; }
  void Initialize() override {}
  bool IsReady() const override { return IsReadyRx().Value(); }
  ReadOnlyProperty<bool> IsReadyRx() const override { return Cheats().DummyIsReady; }
  void ShowRewardVideo(RewardedVideoType type, VideoResultHandler handler) override;
  Observable<Unit> VideoOpened() const override { return videoOpened_; }
  Observable<Unit> VideoClosed() const override { return videoClosed_; }
  void OnRewardVideoTimeOut() override { videoClosed_.OnNext({}); }

 private:
  ICustomLifecycle& lifecycle_;
  Subject<> videoOpened_;
  Subject<> videoClosed_;
};

class IRewardedVideoAdapterFactory {
 public:
  virtual ~IRewardedVideoAdapterFactory() = default;
  virtual IRewardedVideoAdapter& CreateRewardedVideoAdapter(ICustomLifecycle& lifecycle, bool useDummy) = 0;
};

class RewardedVideoAdapterFactory final : public Implements<IRewardedVideoAdapterFactory> {
 public:
  using MediationFactory = Factory<MediationRewardedVideoAdapter(ICustomLifecycle&)>;
  using DummyFactory = Factory<DummyRewardedVideoAdapter(ICustomLifecycle&)>;

  LW_INJECT(RewardedVideoAdapterFactory(MediationFactory mediation, DummyFactory dummy))
      : mediation_(std::move(mediation)), dummy_(std::move(dummy)) {}

  IRewardedVideoAdapter& CreateRewardedVideoAdapter(ICustomLifecycle& lifecycle, bool useDummy) override;

 private:
  MediationFactory mediation_;
  DummyFactory dummy_;
};

}  // namespace lw
