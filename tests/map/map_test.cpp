/*
 * Plays the world map in the running game: locks and teasers, the tiles and panels of its mines,
 * badges, barriers, travel between mines, music and the size of its buttons. Most tests open the
 * map through the fixture, act by script and then compare the screen with recorded events and the
 * models. Several of them close the map or change mines and come back, because what an earlier
 * visit leaves behind would show only then. The helpers near the end turn the screen listing into
 * button areas.
 */
#include <sstream>

#include "engine/assets/picture.h"
#include "engine/audio/audio.h"
#include "engine/scene/stage.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "map/map_fixture.h"
#include "map/model/map_config.h"
#include "map/view/notifications.h"
#include "map/view/zoom_scaling_view.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "support/recorder.h"

namespace lw {
namespace {

Observable<std::string> Banners() {
  return GlobalBus().OnEvent<OpenTextBannerEvent>().Select(
      [](const OpenTextBannerEvent& banner) { return banner.Text; });
}

TEST_F(MapTest, ALockSaysWhatIsMissingAndATeaserHasNone) {
  Play("ready");
  Resolve<ContinentConfig>().ToggleAncientContinent();
  // Too little for Ice, whose lock therefore complains about cash, while Fire's names the mine
  // that has to come first. The ancient continent was switched on before the map opened and shows
  // a teaser in place of a padlock.
  Cash().Set(100);
  OpenMap();
  Recorder banners(Banners());
  Play(
      "tap Ice/Lock/Zoom/Padlock/Unlock\ntap Fire/Lock/Zoom/Padlock/Unlock\nno Ancient/Lock/Zoom/Padlock/Unlock\nno "
      "Pearl/Site\ntap Ancient/Teaser");
  EXPECT_EQ(banners.Values,
            (std::vector<std::string>{"Not enough cash!", "Unlock the Jade Mine first.", "Coming Soon"}));
  EXPECT_EQ(Resolve<MapModel>().HighestUnlockedMineNumber(), 5);
}

TEST_F(MapTest, AMineShowsEitherItsInfoOrItsEnterPanel) {
  OpenMap(MapFocus::ActiveMine);
  // Emerald is the mine being played, so its panel has no bubble with stored cash; Ruby is closed
  // and has one. Opening either panel hides that mine's pin and brings back the other's.
  Play("tap Emerald/Site\nwait 0.5\nno Emerald/Icon/Info/Zoom/Pin\nsee Ruby/Icon/Info/Zoom/Pin\nno Bubble/StoredCash");
  Play("tap Ruby/Site\nwait 0.5\nsee Emerald/Icon/Info/Zoom/Pin\nno Ruby/Icon/Info/Zoom/Pin\nsee Bubble/StoredCash");
  Play(
      "tap Ruby/Site\nwait 0.5\nno Ruby/Icon/Info/Zoom/Pin\ntap 450 800\nwait 0.5\nno EnterMine\nsee "
      "Ruby/Icon/Info/Zoom/Pin");

  // Entering the mine that is already being played just closes the map, with no reload of the
  // scene.
  Recorder reloads(GlobalBus().OnEvent<ReloadGameSceneEvent>());
  Play("tap Emerald/Site\nwait 0.5\ntap EnterMine\nwait 0.5");
  EXPECT_FALSE(IsMapShown());
  EXPECT_TRUE(reloads.Values.empty());
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(MapTest, AClosedMapLeavesNoneOfItsMinesTilesWaitingAndMakesThemAfreshOnTheNextVisit) {
  OpenMap(MapFocus::ActiveMine);
  Play("see Ruby/Icon/Info/Zoom/Pin\nback\nwait 0.5");
  ASSERT_FALSE(IsMapShown());
  // The pools' nodes stay, so Find has a result, but no tile may be left under them.
  for (const char* pool : {"Pools/MapMineInfoView", "Pools/MapMineNotificationView"}) {
    EXPECT_TRUE(Stage::Get().Find(pool)->Children().empty()) << pool;
  }
  OpenMap(MapFocus::ActiveMine);
  Play("see Ruby/Icon/Info/Zoom/Pin\ntap Ruby/Site\nwait 0.5\nno Ruby/Icon/Info/Zoom/Pin");
}

TEST_F(MapTest, TheCameraGoesWhereItIsSentAndAnUnhiddenMapIsWhereItWas) {
  OpenMap(MapFocus::ActiveMine);
  const Camera& camera = *CameraSwitchService::MapCamera();
  const Rect atMine = camera.VisibleRect();
  EXPECT_LT((atMine.Center() - Stage::Get().Find("Mines/Emerald")->WorldPosition()).Length(), 0.1);

  GlobalBus().Publish(MoveCameraToTargetCommand{MapFocus::EntireMap});
  Play("wait 0.2");
  GlobalBus().Publish(MoveCameraToTargetCommand{MapFocus::EntireMap});
  const Rect overview = camera.VisibleRect();
  EXPECT_GT(overview.Height(), 2600);

  // Hidden and not closed, so the view must come back exactly as it was. The second request to
  // unhide must not open a second panel.
  GlobalBus().Publish<RequestHideMapEvent>();
  EXPECT_FALSE(IsMapShown());
  GlobalBus().Publish<RequestUnhideMapEvent>();
  GlobalBus().Publish<RequestUnhideMapEvent>();
  Play("wait 1\nsee Turquoise/Site");
  EXPECT_EQ(camera.VisibleRect(), overview);
  EXPECT_EQ(OpenPanels(), 1);
}

TEST_F(MapTest, ABadgeShowsWhileTheNextShaftCanBePaidUntilTheMineHasBeenLookedAt) {
  OpenMap(MapFocus::ActiveMine);
  const std::string gold = "Gold/Icon/Info/Zoom/Pin/Notification/Badge/Message";
  const std::string emerald = "Emerald/Icon/Info/Zoom/Pin/Notification/Badge/Message";
  // Zooms out first. Emerald has no badge although there is cash for anything, as its mine is the
  // one being played.
  Play("wheel -2\nsee " + gold + "\nno " + emerald);
  // The new shaft makes the next purchase news again, so Emerald gets its badge without a visit.
  GlobalBus().Publish(CorridorUnlockEvent{.Tier = 2, .Mine = 5});
  Play("wait 0.1\nsee " + emerald);
  Cash().Set(0);
  // Both badges depend on the cash at hand and go as soon as it is gone.
  Play("wait 0.1\nno " + gold + "\nno " + emerald);

  Cash().Set(1e40);
  // Going back to the mine counts as looking at it, so Emerald's badge stays away after this even
  // though the cash is there again. Gold has not been entered and keeps its own.
  Play("back\nwait 0.5");
  OpenMap();
  Play("see " + gold + "\nno " + emerald);
}

TEST_F(MapTest, ABarrierCountsDownInItsMinesEnterPanel) {
  OpenMap();
  Play("tap Coal/Site\nwait 0.5\nsee \"Barrier can be removed\"");
  // The barrier belongs to the first closed mine, whose panel was opened by the tap on Coal.
  IMineRegionModel& barrier = Resolve<MapModel>().ClosedMineModels().front()->MineRegionModel();
  ASSERT_TRUE(barrier.StartUnlocking());
  // What the mine earned meanwhile buys none of its upgrades, so it is collected without a welcome.
  Play("back\nwait 0.5\nback\naway " + std::to_string(barrier.BuildTimeInSeconds() - 10) +
       "\nwait 1\nno IdleCashPanel");
  OpenMap();
  Play("tap Coal/Site");
  // The expected text is built before the script waits, hence the 2 taken off: with 8 seconds left
  // the label must read 6s after the wait, and in the second round 4s.
  for (int look = 0; look < 2; ++look)
    Play("wait 2\nsee \"Barrier: " + std::to_string(barrier.UnlockTimeLeft().Value() - 2) + "s\"");
  Play("wait 5\nsee \"Barrier cleared\"");
}

TEST_F(MapTest, SwitchingAgainAndAgainDoublesNoSoundAndNoPayment) {
  Play("ready");
  CompositeDisposable listening;
  std::vector<std::string> sounds;
  Audio::Listen(listening, [&sounds](const PlayedSound& sound) { sounds.push_back(sound.Clip); });
  // Clears the list once the map is open, so it returns what was played from the tap on the mine
  // until that mine is ready. The result is a copy, which later visits leave alone.
  const auto visit = [this, &sounds](const std::string& mine) {
    OpenMap();
    sounds.clear();
    Play("tap " + mine + "/Site\nwait 0.5\ntap EnterMine\nready");
    return sounds;
  };
  const std::vector<std::string> first = visit("Ruby");
  // Diamond comes between, so that Ruby is truly entered each time. A listener left from an
  // earlier scene would make the later lists longer than the first.
  for (int round = 0; round < 3; ++round) {
    visit("Diamond");
    EXPECT_EQ(visit("Ruby"), first);
  }

  OpenMap();
  const double price = Resolve<MapModel>().ContinentUnlockCost(ContinentType::Ice);
  // Three times the price, so that a second payment could be afforded and would show: one leaves
  // two prices, two would leave one.
  Cash().Set(3 * price);
  Recorder unlocks(GlobalBus().OnEvent<MineUnlockedEvent>());
  Play("tap Ice/Lock/Zoom/Padlock/Unlock");
  EXPECT_DOUBLE_EQ(Cash().Value(), 2 * price);
  EXPECT_EQ(unlocks.Values.size(), 1u);
}

// Art that is loaded after the first frame depends on the driver's state surviving the upload.
TEST_F(MapTest, TheSeaIsBlueWhenTheMapIsDrawnAfterTheMine) {
  // Draws the mine first, so that the map's art is loaded after a frame. The second shot
  // overwrites this one.
  Play("ready\nshot frame.png");
  OpenMap(MapFocus::ActiveMine);
  Play("shot frame.png");
  const Pixel sea = LoadPng(dataFolder_.File("frame.png")).At(300, 930);
  EXPECT_GT(sea.B, sea.R + 100);
}

TEST_F(MapTest, EachContinentPlaysItsOwnMusic) {
  OpenMap();
  CompositeDisposable listening;
  std::vector<std::string> music;
  // Listens once the map is open, so music that started earlier is not in the list. Other sounds
  // are filtered out, and the single entry shows that the track starts once.
  Audio::Listen(listening, [&music](const PlayedSound& sound) {
    if (sound.Clip.starts_with("music/")) music.push_back(sound.Clip);
  });
  GlobalBus().Publish(ContinentUnlockedEvent{ContinentType::Ice});
  Play("tap Moonstone/Site\nready");
  EXPECT_EQ(music, std::vector<std::string>{"music/ice"});
}

TEST(MapUiZoomScaling, GrowsWithTheViewWithinItsLimits) {
  // Views of 3 and 10 give the ends of the range, and 6 gives a size between them.
  EXPECT_FLOAT_EQ(MapUiZoomScalingView::SizeAt(3), 1.5f);
  EXPECT_FLOAT_EQ(MapUiZoomScalingView::SizeAt(6), 1.8f);
  EXPECT_FLOAT_EQ(MapUiZoomScalingView::SizeAt(10), 2.4f);
}

// A button's area on the screen, built from the centre and size that the listing gives, and its
// full path in the scene.
struct ShownButton {
  Rect Area;
  std::string Path;
};

// The map's buttons in the `screen` listing that stand wholly on the screen; one cut by its edge is whole once panned
// to.
std::vector<ShownButton> WholeMapButtons(const std::string& listing) {
  const Vec2 screen = Stage::Get().GetScreen().Size();
  std::vector<ShownButton> buttons;
  std::istringstream lines(listing);
  std::string kind;
  float x = 0, y = 0, w = 0, h = 0;
  std::string path;
  while (lines >> kind) {
    // Reads the numbers only on button lines. The path ends at the first space.
    if (kind == "button" && lines >> x >> y >> w >> h >> path) {
      const Rect area = Rect::FromCenter({x, y}, {w, h});
      // The margin of 1 also drops buttons that just touch an edge: on a screen 540 wide, one that
      // ends at 539 is out.
      const bool whole = area.Min.X > 1 && area.Min.Y > 1 && area.Max.X < screen.X - 1 && area.Max.Y < screen.Y - 1;
      if (whole && path.find("/MapView/Map/") != std::string::npos && !path.ends_with("/Hitbox"))
        buttons.push_back({area, path});
    }
    // Skips the rest of the line, whatever its kind, so that the next word read is again a kind.
    // The path is merely a place to put it.
    std::getline(lines, path);
  }
  return buttons;
}

// At the default window size, whichever way the map opens, at its first zoom or as a whole, each of its buttons is a
// thumb's size; from an island mine it opens on all four gates, whose Hire lies under no drawer's handle.
TEST_F(MapTest, EveryButtonTheMapOpensOnIsAThumbsSizeAndTheGatesHireIsUncovered) {
  const struct {
    const char* Save;
    MapFocus Focus;
    int WholeHires;
  } openings[] = {{"map_first_continent.json", MapFocus::ActiveMine, 0},
                  {"map_first_continent.json", MapFocus::EntireMap, 0},
                  {"island_inside_dark_shores.json", MapFocus::ActiveMine, 4}};
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.Save + std::string(" at ") + std::string(EnumName(opening.Focus)));
    UseSavegame(opening.Save);
    OpenMap(opening.Focus);
    const std::vector<ShownButton> buttons = WholeMapButtons(Play("wait 2\nscreen"));
    // Guards the checks below, which would all pass on an empty list.
    ASSERT_GT(buttons.size(), 3u);
    int hires = 0;
    for (const ShownButton& button : buttons) {
      EXPECT_GE(button.Area.Width(), 36) << button.Path;
      EXPECT_GE(button.Area.Height(), 36) << button.Path;
      if (!button.Path.ends_with("/Reward/Hire")) continue;
      ++hires;
      // The drawers' handles are in the same list, so each Hire button is compared with those that
      // are wholly on the screen.
      for (const ShownButton& handle : buttons) {
        if (handle.Path.ends_with("/Slider/Handle")) {
          EXPECT_FALSE(button.Area.Overlaps(handle.Area)) << button.Path;
        }
      }
    }
    // Makes sure that the gates were in view, as the overlap check says nothing when no Hire
    // button is found.
    EXPECT_EQ(hires, opening.WholeHires);
    Restart();
  }
}
}  // namespace
}  // namespace lw
