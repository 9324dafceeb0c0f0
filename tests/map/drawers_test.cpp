/*
 * Checks the two drawers at the map's edges, one for prestige and one for collecting idle cash:
 * how swipes open and close them, what they show, how the collect drawer is introduced and what a
 * watched video pays. The fixture adds swipes and a way to own all mines to the map's fixture.
 * Most drawers are worked through the script, while the payment test builds a button model by
 * itself and gives it scripted ads.
 */
#include "ads/rewarded_video.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"
#include "map/drawers/collect_models.h"
#include "map/map_fixture.h"
#include "map/model/mine_unlock.h"
#include "savegame/model/tutorial_records.h"
#include "support/recorder.h"

namespace lw {
namespace {

constexpr const char* TapPrestigeHandle = "tap PrestigeDrawer/Slider/Handle\nwait 0.5\n";
constexpr const char* TapCollectHandle = "tap CollectDrawer/Slider/Handle\nwait 0.5\n";

class MapDrawerTest : public MapTest {
 protected:
  CollectDrawerTutorialProgress& Tutorial() { return Resolve<GeneralTutorialSavegame>().CollectDrawerTutorialProgress; }

  // The scene is waited for twice, as entering a mine follows the unlocking. Tests that also set
  // the tutorial's progress do so after this.
  void OwnAllMines() {
    Play("ready");
    Resolve<ICheatUnlockMineService>().UnlockAllMinesInNormalContinents();
    Resolve<MapModel>().EnterMineCommand().Execute(3);
    Play("ready");
  }
  // The heights of the prestige drawer's handle, at the left edge, and of the collect drawer's, at the right.
  static constexpr float PrestigeHandleY = 361;
  static constexpr float CollectHandleY = 541;
  // Along the height of a handle.
  void Swipe(std::initializer_list<float> stops, float y = PrestigeHandleY) {
    // Needs at least one stop, as the first is where the pointer goes down and the last where it
    // lets go. The pause after each move gives the drawer frames to follow, and the final half
    // second lets it slide to its end.
    Pointer::Get().Press({*stops.begin(), y});
    for (const float x : stops) {
      Pointer::Get().Move({x, y});
      Play("wait 0.05");
    }
    Pointer::Get().Release({std::data(stops)[stops.size() - 1], y});
    Play("wait 0.5");
  }
};

TEST_F(MapDrawerTest, ASwipeFinishesTheWayItLastWentAndLeavesTheMapWhereItWas) {
  OpenMap(MapFocus::ActiveMine);
  const Rect view = CameraSwitchService::MapCamera()->VisibleRect();
  // The last step, from 110 to 90, goes back, so the drawer shuts although it was pulled out by 60
  // in all. In the next swipe each step goes outwards and it opens.
  Swipe({30, 110, 90});
  Play("no CloseDrawer\nsee CloseBar");
  Swipe({30, 60, 110});
  Play("see PrestigeDrawer/Slider/Content/CloseDrawer\nno CloseBar");
  // The map counts as one panel and the open drawer as the second.
  EXPECT_EQ(OpenPanels(), 2);
  // With the prestige drawer open, a swipe to the left closes it and opens nothing else. It takes
  // the next swipe to bring out the collect drawer.
  Swipe({500, 440}, CollectHandleY);
  Play("no CloseDrawer");

  Swipe({510, 450}, CollectHandleY);
  Play("see CollectDrawer/Slider/Content/CloseDrawer\nback\nwait 0.5\nno CloseDrawer\nsee CloseBar");
  EXPECT_EQ(OpenPanels(), 1);
  EXPECT_LT((CameraSwitchService::MapCamera()->VisibleRect().Center() - view.Center()).Length(), 0.1);
}

TEST_F(MapDrawerTest, HidingTheMapUnderAnOpenDrawerLeavesNothingOpen) {
  OpenMap(MapFocus::ActiveMine);
  Play(TapPrestigeHandle);
  GlobalBus().Publish<RequestHideMapEvent>();
  // Checked without a wait: the map and its drawer have to be closed by the time Publish returns.
  EXPECT_EQ(OpenPanels(), 0);

  Play("wait 0.1\nno CloseBar");
  OpenMap(MapFocus::ActiveMine);
  // The drag has to move Diamond off the screen, which shows that the drawer that was open before
  // no longer holds the camera still.
  Play(std::string("no CloseDrawer\ndrag 400 300 100 300\nno Diamond/Site\n") + TapPrestigeHandle);
  Play("see Mine5/Prestige");
}

TEST_F(MapDrawerTest, APrestigeRowBreaksItsMultiplierDownUntilTheDrawerCloses) {
  OpenMap();
  Play(std::string(TapPrestigeHandle) +
       "see Mine2/Ore/Star\nno Mine1/Ore/Star\ntap Mine2/MultiplierInfo\nwait 0.1\nsee FromPrestige/Value\nno "
       "FromResearch/Value");
  // The row was left unfolded, so reopening the drawer shows that closing it folded the row up.
  Play(std::string("tap CloseDrawer\nwait 0.5\n") + TapPrestigeHandle + "no FromPrestige/Value");
  Play("tap Mine3/MultiplierInfo\nwait 0.1\nsee FromOre/Value");
  EXPECT_EQ(Stage::Get().Find("Mine3/FromPrestige/Value")->Get<Label>()->Text(), "1x");
}

TEST_F(MapDrawerTest, TheCollectDrawerIsIntroducedOnceAndOnlyWithItsLatestPopup) {
  Play("ready");
  Tutorial() = CollectDrawerTutorialProgress::StarterContinentPopup;
  OpenMap();
  // With one continent there is no button for collecting all of them, and the arrow moves from the
  // handle to the continent's own button.
  Play(std::string("wait 1.5\ntap Feedback/Next\nwait 1\nsee CollectDrawer/Slider/Handle/TutorialArrow/Arrow\n") +
       TapCollectHandle + "see Collect/TutorialArrow/Arrow\nno AllVideos/Collect\nback\nwait 0.5");
  EXPECT_EQ(Tutorial(), CollectDrawerTutorialProgress::IceContinentPopup);

  OwnAllMines();
  OpenMap();
  // Several continents have come since the last introduction, yet one Next is enough and the
  // progress goes straight to the latest step.
  Play("wait 1.5\ntap Feedback/Next\nwait 1\nno Feedback/Next");
  EXPECT_EQ(Tutorial(), CollectDrawerTutorialProgress::AllContinents);
}

// Answers every request with the result that the test has chosen.
class ScriptedAds final : public IAdModel {
 public:
  ReadOnlyProperty<bool> VideoIsReady() const override { return ReadOnlyProperty<bool>::Constant(true); }
  Promise<RewardedVideoResult> ShowVideo(RewardedVideoType, bool, const Action&) override {
    // The promise is already resolved, so the payment is made before ShowVideo returns to the
    // test.
    return Promise<RewardedVideoResult>::Resolved(Result);
  }

  // Read anew at each request, so a test can change it between two videos.
  RewardedVideoResult Result = RewardedVideoResult::None;
};

TEST_F(MapDrawerTest, EveryResultButASkippedOrUnshownVideoPaysTheStoredCashDoubled) {
  Play("ready");
  auto& ads = Make<ScriptedAds>(GameLevel());
  auto& model = GameLevel().Instantiate<MapMineCollectButtonModel>(ContinentType::Regular, ads);
  using enum RewardedVideoResult;
  for (const auto& [result, pays] :
       {std::pair{Skipped, false}, {None, false}, {Failed, true}, {Finished, true}, {NoAdsRewarded, true}}) {
    SCOPED_TRACE(EnumName(result));
    Play("wait 3");
    for (const ClosedMineModel* mine : Resolve<MapModel>().ClosedMineModels())
      mine->ClosedIdleCashModel().RestartIdleCashTimer();
    // Read before the video, as a payment empties it. No frame runs from here to the last check,
    // so nothing more is earned and exact comparison holds.
    const double stored = model.AggregatedStoredCash().Value();
    ASSERT_GT(stored, 0);
    Cash().Set(0);
    ads.Result = result;
    model.ShowVideo();
    // With 50 stored, a paying result leaves 100 in cash and 0 in store; the others leave 0 and
    // 50.
    EXPECT_DOUBLE_EQ(Cash().Value(), pays ? 2 * stored : 0);
    EXPECT_EQ(model.AggregatedStoredCash().Value(), pays ? 0 : stored);
  }
}

TEST_F(MapDrawerTest, OneVideoCollectsEveryContinentOnce) {
  OwnAllMines();
  Tutorial() = CollectDrawerTutorialProgress::AllDone;
  OpenMap();
  // The first visit is closed again so that a listener left over from it would show below as a
  // cash type collected twice.
  Play("back\nwait 0.5");
  OpenMap();
  Recorder collected(GlobalBus().OnEvent<CollectAllIdleCashEvent>().Select(
      [](const CollectAllIdleCashEvent& event) { return event.CashType; }));
  Play(std::string(TapCollectHandle) +
       "tap AllVideos/Collect\nwait 8\ntap Feedback/Next\nwait 1\nno Feedback/Next\nsee AllVideos/Collect");
  using enum CashType;
  // The exact list proves both that no continent is missed and that none is paid twice.
  EXPECT_EQ(collected.Values, (std::vector{Regular, Ice, Fire, Dawn, Dusk, Ancient}));
}

}  // namespace
}  // namespace lw
