/*
 * Plays rewarded videos against a simulated ad network and checks that shows report what they
 * should, and leave the music, the loading overlay and the panels as they were. Show collects the
 * answers in results_, together with whether the music was silent at that moment;
 * ExpectNothingStuck then looks over the game. The waits in the scripts are measured against the
 * length of a video and the eight-second loading timeout, so they change together with those. The
 * last test leaves the network out and taps a bound button in several states.
 */
#include "ads/rewarded_video.h"

#include "ads/ads_persistence.h"
#include "ads/video_adapter.h"
#include "ads/video_button.h"
#include "engine/scene/stage.h"
#include "framework/panels/open_panel_count.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "standins/ad_network.h"
#include "support/mine_test.h"
#include "support/recorder.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

using Result = RewardedVideoResult;
using Results = std::vector<Result>;
using State = RewardedVideoState;

class RewardedVideoTest : public ArrangedMineTest {
 protected:
  void SetUp() override {
    Play("ready\nwait 1");
    // Read before a video is asked for, as the level that IsMusicAudible compares with.
    musicVolume_ = Audio::GroupVolume(SoundService::MusicGroup);
  }

  void Show(bool shouldShowVideo = true) {
    // The answer is tied to the game level, so a reload during the video drops it.
    Resolve<IAdModel>()
        .ShowVideo(RewardedVideoType::IdleDollar, shouldShowVideo)
        .Then(GameLevel(), [this](Result result) {
          results_.push_back(result);
          mutedAtResult_.push_back(!IsMusicAudible());
        });
  }
  State VideoState() { return Resolve<IRewardedVideoService>().VideoState().Value(); }
  bool IsMusicAudible() const { return Audio::GroupVolume(SoundService::MusicGroup) == musicVolume_; }

  void ExpectNothingStuck() {
    Play("wait 1\nno VideoCard\nno LoadingForeground");
    EXPECT_TRUE(IsMusicAudible());
    EXPECT_FALSE(Resolve<IOpenPanelCountService>().LoadingScreenActive().Value());
    EXPECT_EQ(OpenPanels(), 0);
    EXPECT_EQ(VideoState(), State::Ready);
  }

  Results results_;
  std::vector<bool> mutedAtResult_;  // whether the music was still silent when the caller heard of each result
  float musicVolume_ = 0;
};

TEST_F(RewardedVideoTest, EveryEndingReportsOnceAndRestoresTheGame) {
  Play(R"(expect-error "failed to display"
          expect-error "Failed to play video!"
          expect-error "Timeout: video failed to load for IdleDollar from Mediation adapter after 8 seconds."
          expect-error "has timed out")");
  // The 8.1 seconds just outlast the loading timeout of 8. The finished video comes last, because
  // the watch time that it stores would still be above 0 in the rows after it.
  const struct {
    StandInAdMode Mode;
    const char* Script;
    Result Expected;
  } endings[] = {{StandInAdMode::Working, "wait 1\ntap CloseVideo", Result::Skipped},
                 {StandInAdMode::FailsToDisplay, "wait 0.1", Result::Failed},
                 {StandInAdMode::NeverOpens, "wait 8.1", Result::Failed},
                 {StandInAdMode::Working, "wait 2\naway 60\nwait 3.2", Result::Finished}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.Script);
    Recorder ends(GlobalBus().OnEvent<EndPlayingVideoEvent>());
    Resolve<StandInAdNetwork>().SetMode(ending.Mode);
    Show();
    EXPECT_FALSE(IsMusicAudible());
    Play(ending.Script);
    ExpectNothingStuck();
    // Taking the results out empties the list, so a late second answer to an earlier ending would
    // show up in the next.
    EXPECT_EQ(std::exchange(results_, {}), Results{ending.Expected});
    EXPECT_EQ(std::exchange(mutedAtResult_, {}), std::vector<bool>{true}) << "the caller hears before the music";
    EXPECT_EQ(ends.Values.size(), 1u);
    EXPECT_EQ(Resolve<IAdvertisementsPersistence>().LastVideoAdWatchedInHours().Value() > 0,
              ending.Expected == Result::Finished);
  }
}

// The player leaves the game while the video is asked for, and comes back before it has opened: the wait starts anew
// and ends, instead of leaving the game behind the loading overlay.
TEST_F(RewardedVideoTest, AVideoThatNeverOpensFailsAlsoAfterAPause) {
  Play(R"(expect-error "Timeout: video failed to load"
          expect-error "has timed out"
          expect-error "Failed to play video!")");
  Resolve<StandInAdNetwork>().SetMode(StandInAdMode::NeverOpens);
  Show();
  // A wait of 8 seconds that starts over after the pause ends within 8.1, whatever had passed
  // before it.
  Play("wait 2\naway 60\nwait 8.1\nno LoadingForeground");
  EXPECT_EQ(results_, Results{Result::Failed});
  EXPECT_TRUE(IsMusicAudible());
}

TEST_F(RewardedVideoTest, NothingIsShownAgainstAVetoOrDuringAnotherVideo) {
  Show(false);
  Show();
  Show();
  Wait(6);
  // The third call is refused while the second one's video runs, so its None arrives before that
  // video's Finished.
  EXPECT_EQ(results_, (Results{Result::None, Result::None, Result::Finished}));
}

TEST_F(RewardedVideoTest, AReloadDuringAVideoHarmsNothing) {
  // The scene can be reloaded by itself or because a new savegame is set; both must end the
  // running video.
  const Action reloads[] = {[] { GlobalBus().Publish<ReloadGameSceneEvent>(); },
                            [this] { Resolve<ISavegameUpdater>().SetSavegame(Resolve<SavegameFactory>().Create()); }};
  for (const Action& reload : reloads) {
    Show();
    Wait(1);
    reload();
    Play("wait 0.1\nready\nwait 5");
    ExpectNothingStuck();
    // The five seconds would have seen the video through, yet the caller, gone with its level,
    // hears nothing.
    EXPECT_TRUE(results_.empty());
  }
  Show();
  Wait(6);
  EXPECT_EQ(results_, Results{Result::Finished});
}

TEST_F(RewardedVideoTest, TheWaitForTheFallbackStartsAfterTheVideoAndARetryEndsIt) {
  Play("expect-error \"failed to load. Error code: 204\"");
  Resolve<StandInAdNetwork>().SetMode(StandInAdMode::NoVideo);
  Show();
  Wait(10.5);
  // The state turns to Failed between 10.5 and 11.5 seconds after the request, because the time
  // the video takes comes on top of the wait.
  EXPECT_EQ(VideoState(), State::Refreshing);
  Wait(1);
  EXPECT_EQ(VideoState(), State::Failed);

  Resolve<StandInAdNetwork>().SetMode(StandInAdMode::Working);
  Wait(10);
  EXPECT_EQ(VideoState(), State::Ready);
}

TEST_F(RewardedVideoTest, WithoutAdsRewardsComeAtOnceForGood) {
  DummyRewardedVideoAdapter::Cheats().DummyIsReady.Set(false);
  GlobalBus().Publish(ForceDummyAdProviderEvent{true});
  ASSERT_EQ(VideoState(), State::Refreshing);

  Resolve<INoAdsPersistence>().SetAdsDisabled(true);
  Play("offline\nwait 8");
  EXPECT_EQ(VideoState(), State::Ready);

  Restart(5);
  Play("ready");
  // Even a vetoed show is rewarded, and with no wait in between.
  Show(false);
  EXPECT_EQ(results_, Results{Result::NoAdsRewarded});
}

TEST_F(RewardedVideoTest, ChangingTheProviderEndsARunningShow) {
  Show();
  Wait(1);
  GlobalBus().Publish(ForceDummyAdProviderEvent{true});
  Wait(5);
  ExpectNothingStuck();

  DummyRewardedVideoAdapter::Cheats().DummyVideoResult = Result::Skipped;
  Show();
  Wait(1.1);
  // One result only: the show that the change of provider ended never reported.
  EXPECT_EQ(results_, Results{Result::Skipped});
}

TEST_F(RewardedVideoTest, AButtonLooksAndActsByTheState) {
  // The canvas hangs on the persistent stage, not on the game's scene, so it is destroyed by hand
  // at the end.
  Node& canvas = BuildTemplate("parts/panel", Stage::Get().Persistent());
  auto& view = Instantiate<MineRegionVideoButtonView>("parts/video_button", canvas);
  view.GetNode().SetName("Video");
  view.SetRewardText("Reward");
  view.WatchedMaxVideosText().SetText("Enough");
  const ReactiveProperty<State> state;
  std::string done;
  BindVideoButton(view, state, view,
                  {.Ready = [&] { done += "video"; },
                   .Fallback = [&] { done += "fallback"; },
                   .NoInternet = [&] { done += "banner"; }});

  // Failed stands here twice: with the fallback disabled the same state shows a message, and its
  // tap does nothing.
  const struct {
    State Now;
    bool FallbackDisabled;
    std::string Text;
    std::string Done;
  } cases[] = {{State::MaxVideosWatched, false, "Enough", ""},  {State::Ready, false, "Reward", "video"},
               {State::Failed, false, "Reward", "fallback"},    {State::Refreshing, false, "Loading", ""},
               {State::Failed, true, "No video available", ""}, {State::NoInternet, false, "No internet", "banner"}};
  for (const auto& row : cases) {
    PlayerPrefsManager::Instance().FallbackAdDisabled.Set(row.FallbackDisabled);
    state.Set(row.Now);
    Play("wait 0.1\ntap \"" + row.Text + "\"");
    EXPECT_EQ(std::exchange(done, {}), row.Done) << row.Text;
    EXPECT_EQ(view.WatchedMaxVideosText().GetNode().IsActiveSelf(), row.Now == State::MaxVideosWatched);
  }
  canvas.Destroy();
}

}  // namespace
}  // namespace lw
