#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_service.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/core/content_files.h"
#include "engine/core/disposable.h"
#include "engine/core/frame_loop.h"
#include "engine/reactive/subject.h"
#include "features/events/content/event_mine_asset_loading.h"
#include "features/events/content/event_mine_config.h"
#include "features/events/content/event_mine_difficulty.h"
#include "features/events/content/event_mine_loader.h"
#include "features/events/event_data_model.h"
#include "features/events/event_mine_service.h"
#include "features/events/no_savegames.h"
#include "framework/events/event_bus.h"
#include "map/model/mine_switch.h"
#include "savegame/model/event_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/selected_savegame_service.h"
#include "standins/backend/events.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Never publishes an event, so the service knows only the records that Store gives it.
struct NoBackend final : IEventMineBackend {
  void RequestCurrentEventMineData() override {}
  Observable<EventMineDataDto> GotEventMineData() const override { return Observable<EventMineDataDto>::Never(); }
  void ResetEventMineData() override {}
};

// Stands for the device's record of downloaded bundles as a plain list. A key added twice is
// listed twice, and RemoveCache erases both entries. Version and checksum are constants because
// these tests depend on presence alone.
struct CachedKeys final : IAssetBundleDownloadCache {
  void AddCache(const std::string& key, uint32_t, uint32_t) override { Keys.push_back(key); }
  void RemoveCache(const std::string& key) override { std::erase(Keys, key); }
  bool IsCached(const std::string& key) const override { return std::ranges::find(Keys, key) != Keys.end(); }
  uint32_t GetVersion(const std::string&) const override { return 1; }
  uint32_t GetCrc(const std::string&) const override { return 0; }
  std::vector<std::string> Keys;
};

struct NoBundles final : IAssetBundleService {
  AssetBundleOperation LoadAssetBundle(const std::string&) override { return {}; }
  void RemoveAssetBundle(const std::string&) override {}
};

// The stored events 4 to 8 with the keys given, in the badge order 4, 5, 6, 7, and each key on the device.
class OldBundles : public testing::Test {
 protected:
  void Store(const std::vector<std::pair<int, std::string>>& events) {
    for (const auto& [id, key] : events) {
      auto record = std::make_shared<EventSavegame>();
      record->EventID = id;
      record->AssetBundleKey = key;
      events_.push_back(record);
      cache_.Keys.push_back(key);
    }
    // The same order whatever events are stored, so event 8 has a record but no place in it.
    eventMines_.BadgeOrder = {4, 5, 6, 7};
    // The service is given addresses, so both members are declared above it and outlive it.
    service_.UseSavegame(&events_, &eventMines_);
  }

  CompositeDisposable owner_;
  ReactiveEventBus bus_;
  NoBackend backend_;
  FakeServerState server_;
  CachedKeys cache_;
  NoBundles bundles_;
  RecordList<EventSavegame> events_;
  EventMinesSavegame eventMines_;
  NoSavegames savegames_;
  EventMineService service_{backend_, savegames_, bus_, owner_};
  EventMineLoader loader_{bundles_, cache_, server_, service_, owner_};
};

TEST_F(OldBundles, GoTwoPlacesBehindTheLoadedEvent) {
  Store({{4, "em4"}, {5, "em5"}, {6, "em6"}, {7, "em7"}});
  // Event 7 is last in the order. Event 6, one place behind, keeps its bundle; 4 and 5 are two or
  // more behind and go.
  EXPECT_EQ(loader_.KeysToRemove(7), (std::vector<std::string>{"em4", "em5"}));
  // Event 5 has only event 4 behind it, one place away, so nothing goes.
  EXPECT_TRUE(loader_.KeysToRemove(5).empty());
  // Event 9 has no place in the badge order, so there is nothing to count back from.
  EXPECT_TRUE(loader_.KeysToRemove(9).empty());
}

TEST_F(OldBundles, StayWhileTheLoadedOrANewerEventSharesThem) {
  // By position 4 and 5 would go. But 4 shares its key with the loaded event 7, and 5 shares its
  // key with the newer event 8, which counts even without a place in the order.
  Store({{4, "emcandy"}, {5, "em5"}, {6, "em6"}, {7, "emcandy"}, {8, "em5"}});
  EXPECT_TRUE(loader_.KeysToRemove(7).empty());
}

TEST_F(OldBundles, AreNotAskedForWithoutTheServerStateOrTheDevicesCopy) {
  Store({{4, "em4"}});
  bool refused = false;
  // Neither condition is met: the server state was never marked as in, and em9 is not among the
  // device's keys. The second callback is the refusal, and it has run by the time Then returns,
  // with no frame stepped.
  loader_.Load(9, "em9").Then(
      owner_, [] {}, [&refused] { refused = true; });
  EXPECT_TRUE(refused);
  EXPECT_EQ(loader_.DownloadProgress().Value(), EventMineLoader::NoDownload);
}

// Only Difficulty, Content, Progress and Failed are changed by the tests; everything else is a
// fixed answer. Content starts empty, which means the event's content has not arrived yet.
struct FixedProxy final : IEventMineProxyService {
  void CheckEventMine() override {}
  bool IsEventActive() const override { return true; }
  std::optional<lw::EventMineResource> EventMineResource() const override { return std::nullopt; }
  std::optional<int> EventId() const override { return 2; }
  int RotationId() const override { return 1; }
  const std::string& AssetBundleKey() const override { return key_; }
  double EventDifficulty() const override { return Difficulty; }
  bool CanCollectReward() const override { return false; }
  ReadOnlyProperty<std::shared_ptr<const IEventMineConfig>> EventMineConfig() const override { return Content; }
  ReadOnlyProperty<float> DownloadProgress() const override { return Progress; }
  Observable<std::string> ContentLoadFailed() const override { return Failed; }
  Sprite GetEventBuildingSprite() const override { return {}; }
  Sprite GetEventIslandSprite() const override { return {}; }
  Sprite GetEventWaterSprite() const override { return {}; }
  std::vector<int> EventOfferIds() const override { return {}; }
  std::optional<int> DecorationOfferId() const override { return std::nullopt; }
  int GetOfferId(EventOfferType) const override { return 0; }
  EventOfferType OfferTypeOf(int) const override { return EventOfferType::SmallOffer; }
  // Returns a reference, so with no images to refer to it throws, and an unexpected call shows up
  // as a failure.
  const OfferImages& GetOfferImages(int) const override { throw std::logic_error("no content"); }
  std::string EventLocalizedOffer(int) const override { return ""; }
  EventOfferType InterstitialOfferType() const override { return EventOfferType::NoOffer; }
  int RequiredTierForInterstitial() const override { return 5; }
  bool IsOfferVisualized() const override { return false; }
  void SetOffersVisualized() override {}

  double Difficulty = 1;
  std::string key_ = "emcandy";
  ReactiveProperty<std::shared_ptr<const IEventMineConfig>> Content;
  ReactiveProperty<float> Progress{-1};
  Subject<std::string> Failed;
};

struct TwoMines final : IMineIdentifierData {
  const std::vector<MineIdentity>& Mines() const override { return mines_; }
  std::string GetMineName(int) const override { return ""; }
  std::string GetLocalizedResourceName(MineResource) const override { return ""; }
  std::string GetLocalizedContinentName(ContinentType) const override { return ""; }
  std::string GetMineTypeLocalizedString(MineType) const override { return ""; }
  // Mine 1 is the one the check falls back to; mine 1000 is the event mine that Selection starts
  // on.
  std::vector<MineIdentity> mines_{{.Id = 1}, {.Id = 1000, .Type = MineType::Event, .Continent = ContinentType::Event}};
};

// The savegame's selection as the switch leaves it.
struct Selection final : IMineSwitchService, ISelectedSavegameService {
  // Records the number only. SelectedMineRx does not change until UpdateSelectedMine publishes it,
  // so the two calls belong together in this order.
  void SwitchTo(MineResource mine, bool) override { Open = static_cast<int>(mine); }
  void SwitchToMainlandMine(int, bool) override {}
  Observable<int> MineClosedObservable() const override { return Observable<int>::Never(); }
  void UpdateSelectedMine(std::optional<EventIslandState>) override {
    // A new object each time, so the property's value changes even when the mine number is the
    // same.
    selected_.Set(std::make_shared<MineSavegame>(MineSavegame{.MineNumber = Open}));
  }
  ReadOnlyProperty<std::shared_ptr<MineSavegame>> SelectedMineRx() const override { return selected_; }
  int HighestUnlockedMineNumber() const override { return 1; }
  int HighestUnlockedCorridor() const override { return 5; }
  int HighestUnlockedSuperMineId() const override { return 0; }
  RecordList<MineSavegame>& Mines() const override { throw std::logic_error("not asked"); }

  int Open = 1000;
  ReactiveProperty<std::shared_ptr<MineSavegame>> selected_;
};

// Content that merely exists: the check needs a config that is not null and has no use for what is
// in it. The getters for whole entities and offer images throw, so a test that starts to depend on
// them fails visibly.
struct NoContent final : IEventMineConfig {
  Sprite EventMineBuildingSprite() const override { return {}; }
  Sprite EventOfferIcon() const override { return {}; }
  Sprite EventIslandSprite() const override { return {}; }
  Sprite EventWaterSprite() const override { return {}; }
  const ContinentResourceEntity& EventContinentConfig() const override { throw std::logic_error("not asked"); }
  const MineResourceEntity& EventResourceConfig() const override { throw std::logic_error("not asked"); }
  const OfferImages& GetCurrentEventLimitedOfferImages(EventOfferType) const override { throw std::logic_error("no"); }
  Sprite InlineSprite(const std::string&) const override { return {}; }
  const std::string& EventMineSoundTrack() const override { return text_; }
  const std::string& PrimaryColor() const override { return text_; }
  const std::string& AccentColor() const override { return text_; }
  const std::string& BundleKey() const override { return text_; }
  // Backs the getters that return a string by reference.
  std::string text_;
};

// The event mine about to open, its bundle recorded and stored on the device unless a test says otherwise.
class EventContentCheck : public testing::Test {
 public:
  EventContentCheck() {
    Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
    // The bundle is known in two places, the list of downloaded keys here and the stored bytes in
    // bundles_. Both must have it, and a test can take away either one.
    cache_.Keys.push_back("emcandy");
    bundles_.Store("emcandy", 1, "bytes");
    bus_.OnEvent<EventMineContentFallbackEvent>().Subscribe(
        owner_, [this](const EventMineContentFallbackEvent& event) { fallbacks_.push_back(event); });
  }
  void Frames(double seconds) {
    // Ten frames of 0.1 to the second, so 2 seconds are 20 steps. Small steps let code that adds
    // up frame times notice a limit close to where it is passed.
    for (int frame = 0; frame < seconds * 10; ++frame) FrameLoop::Step(0.1);
  }

  // Declared first because bundles_ keeps its files here; the folder is therefore removed only
  // after everything that uses it.
  TemporaryFolder folder_;
  CompositeDisposable owner_;
  ReactiveEventBus bus_;
  LogLines log_;
  CachedKeys cache_;
  VersionedBundleCache bundles_{folder_.Path()};
  Selection selection_;
  TwoMines mines_;
  FixedProxy proxy_;
  std::vector<EventMineContentFallbackEvent> fallbacks_;
  // selection_ is passed twice because it plays both the mine switch and the selected savegame. It
  // comes last, since it is built from the members above.
  EventMineAssetLoading check_{cache_, bundles_, selection_, selection_, mines_, proxy_, bus_, log_, owner_};
};

TEST_F(EventContentCheck, HoldsTheBuildUntilTheContentIsThere) {
  check_.Check();
  EXPECT_TRUE(check_.IsLoading());
  // The arrival of the content ends the wait at once, with no frame needed, and the selection
  // stays on the event mine.
  proxy_.Content.Set(std::make_shared<NoContent>());
  EXPECT_FALSE(check_.IsLoading());
  EXPECT_EQ(selection_.Open, 1000);
  EXPECT_TRUE(fallbacks_.empty());
}

TEST_F(EventContentCheck, OpensTheFirstMineWhenTheContentCannotBeHad) {
  struct Case {
    const char* Name;
    // Gets the fixture as an argument because the lambdas capture nothing. They reach its members
    // through a base class reference, which is why the fixture keeps them public and not
    // protected.
    Callback<void(EventContentCheck&)> Break;
    bool TimedOut;
  };
  // The first two cases lack the bundle before the check starts; the last two go wrong while it
  // waits. Only the standing download counts as timed out.
  const Case cases[] = {
      {"not on the device", [](EventContentCheck& test) { test.cache_.Keys.clear(); }, false},
      {"lost by the engine's cache", [](EventContentCheck& test) { test.bundles_.ClearKey("emcandy"); }, false},
      {"failing", [](EventContentCheck& test) { test.proxy_.Failed.OnNext("404 Not Found"); }, false},
      {"standing still", [](EventContentCheck& test) { test.Frames(EventMineAssetLoading::StallSeconds + 1); }, true},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.Name);
    // The previous case left the selection on mine 1 and may have emptied the key list or the
    // bundle store, so each case starts by restoring all of them.
    selection_.Open = 1000;
    fallbacks_.clear();
    cache_.Keys = {"emcandy"};
    bundles_.Store("emcandy", 1, "bytes");
    // A missing bundle has to be missing before Check looks for it. A failure or a stall has to
    // come during the wait, as Failed does not repeat an earlier message to a later listener. The
    // choice hangs on how the case's name begins, so renaming a case can change its order of
    // steps.
    const bool beforeCheck = std::string(given.Name).starts_with("not") || std::string(given.Name).starts_with("lost");
    if (beforeCheck) given.Break(*this);
    check_.Check();
    if (!beforeCheck) given.Break(*this);
    EXPECT_FALSE(check_.IsLoading());
    EXPECT_EQ(selection_.Open, 1);
    // Exactly one event for each fallback, even when frames go on running as in the stalled case.
    ASSERT_EQ(fallbacks_.size(), 1u);
    EXPECT_EQ(fallbacks_[0].TimedOut, given.TimedOut);
  }
}

TEST_F(EventContentCheck, ADownloadThatMovesIsWaitedFor) {
  check_.Check();
  for (int step = 1; step <= 10; ++step) {
    // Each stretch ends 5 seconds short of the stall limit and then the progress moves, which must
    // restart the count. Ten stretches in a row still cause no fallback.
    Frames(EventMineAssetLoading::StallSeconds - 5);
    proxy_.Progress.Set(step / 10.0f);
  }
  // Progress has reached 1 by now, yet the wait goes on: only the content itself ends it.
  EXPECT_TRUE(check_.IsLoading());
  EXPECT_TRUE(fallbacks_.empty());
}

TEST(EventMineDifficulty, EasesInOverTheFirstShaftsFirstTenLevelsAndFollowsTheEvent) {
  FixedProxy proxy;
  const EventMineDifficultyProvider difficulty(proxy);
  struct Case {
    double Difficulty;
    int Level, Tier;
    double Expected;
  };
  // In tier 1 the value runs in a straight line from 1 at level 1 to the event's difficulty at
  // level 10. For difficulty 3 at level 4 that is (3 - 1) / 9 * (4 - 1) + 1, about 1.67. Level 11
  // and tier 2 get the full 3. A difficulty below 1 eases downwards, from 1 to 0.5.
  for (const Case& given : {Case{3, 1, 1, 1}, Case{3, 4, 1, 2.0 / 9 * 3 + 1}, Case{3, 10, 1, 3}, Case{3, 11, 1, 3},
                            Case{3, 1, 2, 3}, Case{1, 5, 1, 1}, Case{0.5, 1, 1, 1}, Case{0.5, 10, 1, 0.5}}) {
    // Changed after the provider was built, so the provider has to read the proxy on each call and
    // not keep a copy.
    proxy.Difficulty = given.Difficulty;
    EXPECT_DOUBLE_EQ(difficulty.GetScaledDifficulty(given.Level, given.Tier), given.Expected)
        << given.Difficulty << " at level " << given.Level << " of tier " << given.Tier;
    // These two give the event's value without the easing, whatever the level and tier.
    EXPECT_EQ(difficulty.Difficulty(), given.Difficulty);
    EXPECT_EQ(difficulty.TimeDifficulty(), given.Difficulty);
  }
}

// The built bundles of one theme of each look: the mine is the look's variant, with the bundle's sky, barrier and cash.
TEST(EventMineContent, BuildsTheMineOfTheLooksVariantAroundTheBundlesOwnPictures) {
  const std::pair<int, const char*> themes[] = {{2, "dawn"}, {3, "dusk"}, {4, "ancient"}, {5, "ice"}};
  for (const auto& [theme, variant] : themes) {
    const std::string key = EventBundleKey(theme);
    const AssetBundle bundle(key, 2, ReadContent("bundles/" + key));
    const auto config = EventMineConfig::FromBundle(bundle);
    const ContinentResourceEntity& mine = config->EventContinentConfig();
    const std::string suffix = std::string("_") + variant;
    // Pictures chosen by the look carry the variant as the end of their name, such as _dawn for
    // theme 2.
    for (const Sprite& sprite : {mine.HeadHouse[0], mine.Warehouse[2], mine.LandScapeSprite, mine.Turf, mine.Earth,
                                 mine.CorridorBackground, mine.ElevatorTunnelBackground, mine.Refinery}) {
      EXPECT_TRUE(sprite.Name().ends_with(suffix)) << key << ": " << sprite.Name();
    }
    // These three come from the bundle itself, so their names begin with its path and not with the
    // look.
    for (const Sprite& sprite : {mine.SkySprite, mine.Barrier, mine.CashHeap}) {
      EXPECT_TRUE(sprite.Name().starts_with("bundles/" + key + "/")) << key << ": " << sprite.Name();
    }
  }
}

TEST(StandInEvents, ANewThemeEveryWeekFromTheFirstMonday) {
  const StandInEventSchedule schedule;
  // The first event starts on Monday 5 January at midnight and is announced one day before: a
  // minute before the 4th begins there is none, and from the 4th on it is event 0.
  EXPECT_FALSE(schedule.EventAt(DateTime::FromCivil(2026, 1, 3, 23, 59)));
  EXPECT_EQ(schedule.EventAt(DateTime::FromCivil(2026, 1, 4)), 0);
  const DateTime monday = DateTime::FromCivil(2026, 1, 5, 10);
  const GetActiveEventResult candy = schedule.Record(*schedule.EventAt(monday), monday);
  EXPECT_EQ(candy.EventId, 2);
  EXPECT_EQ(candy.AssetBundleKey, "emcandy");
  // Counted from the moment passed in. At 10:00 on Monday the start is ten hours past, hence
  // negative, and the end at midnight before Friday is 4 * 24 - 10 = 86 hours away.
  EXPECT_EQ(candy.SecondsRemainingToStart, -10 * 3600);
  EXPECT_EQ(candy.SecondsRemainingToEnd, (4 * 24 - 10) * 3600);
  // Over, but named until the next is announced a day before its start.
  EXPECT_EQ(schedule.EventAt(DateTime::FromCivil(2026, 1, 10, 23)), 0);
  // The event is looked up for the 11th but recorded as seen from the 5th, so only its id and
  // badge order are checked here, not its remaining times.
  const GetActiveEventResult next = schedule.Record(*schedule.EventAt(DateTime::FromCivil(2026, 1, 11)), monday);
  EXPECT_EQ(next.EventId, 3);
  EXPECT_EQ(next.BadgeOrder, (std::vector{2, 3}));
  // Ids normally run two ahead of the schedule's index, as with 0 and 2 above. From index 107 they
  // run three ahead, so 109 is never given out.
  EXPECT_EQ(StandInEventSchedule::EventId(106), 108);
  EXPECT_EQ(StandInEventSchedule::EventId(107), 110);
  EXPECT_EQ(EventBundleKey(200), "emburger2020");
}

}  // namespace
}  // namespace lw
