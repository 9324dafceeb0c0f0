#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_service.h"
#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "features/events/content/event_mine_difficulty.h"
#include "features/events/content/event_mine_loader.h"
#include "features/events/event_data_model.h"
#include "features/events/event_mine_service.h"
#include "framework/events/event_bus.h"
#include "savegame/model/event_records.h"
#include "standins/backend/events.h"
#include "support/fake_server_state.h"

namespace lw {
namespace {

struct NoBackend final : IEventMineBackend {
  void RequestCurrentEventMineData() override {}
  Observable<EventMineDataDto> GotEventMineData() const override { return Observable<EventMineDataDto>::Never(); }
  void ResetEventMineData() override {}
};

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
    eventMines_.BadgeOrder = {4, 5, 6, 7};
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
  EventMineService service_{backend_, bus_, owner_};
  EventMineLoader loader_{bundles_, cache_, server_, service_, owner_};
};

TEST_F(OldBundles, GoTwoPlacesBehindTheLoadedEvent) {
  Store({{4, "em4"}, {5, "em5"}, {6, "em6"}, {7, "em7"}});
  EXPECT_EQ(loader_.KeysToRemove(7), (std::vector<std::string>{"em4", "em5"}));
  EXPECT_TRUE(loader_.KeysToRemove(5).empty());
  EXPECT_TRUE(loader_.KeysToRemove(9).empty());
}

TEST_F(OldBundles, StayWhileTheLoadedOrANewerEventSharesThem) {
  Store({{4, "emcandy"}, {5, "em5"}, {6, "em6"}, {7, "emcandy"}, {8, "em5"}});
  EXPECT_TRUE(loader_.KeysToRemove(7).empty());
}

TEST_F(OldBundles, AreNotAskedForWithoutTheServerStateOrTheDevicesCopy) {
  Store({{4, "em4"}});
  bool refused = false;
  loader_.Load(9, "em9").Then(
      owner_, [] {}, [&refused] { refused = true; });
  EXPECT_TRUE(refused);
  EXPECT_EQ(loader_.DownloadProgress().Value(), EventMineLoader::NoDownload);
}

struct FixedProxy final : IEventMineProxyService {
  void CheckEventMine() override {}
  bool IsEventActive() const override { return true; }
  std::optional<lw::EventMineResource> EventMineResource() const override { return std::nullopt; }
  std::optional<int> EventId() const override { return 2; }
  int RotationId() const override { return 1; }
  const std::string& AssetBundleKey() const override { return key_; }
  double EventDifficulty() const override { return Difficulty; }
  bool CanCollectReward() const override { return false; }
  ReadOnlyProperty<std::shared_ptr<const IEventMineConfig>> EventMineConfig() const override { return {}; }
  ReadOnlyProperty<float> DownloadProgress() const override { return {}; }
  Observable<std::string> ContentLoadFailed() const override { return Observable<std::string>::Never(); }
  Sprite GetEventBuildingSprite() const override { return {}; }
  Sprite GetEventIslandSprite() const override { return {}; }
  Sprite GetEventWaterSprite() const override { return {}; }
  std::vector<int> EventOfferIds() const override { return {}; }
  std::optional<int> DecorationOfferId() const override { return std::nullopt; }
  int GetOfferId(EventOfferType) const override { return 0; }
  EventOfferType OfferTypeOf(int) const override { return EventOfferType::SmallOffer; }
  const OfferImages& GetOfferImages(int) const override { throw std::logic_error("no content"); }
  std::string EventLocalizedOffer(int) const override { return ""; }
  EventOfferType InterstitialOfferType() const override { return EventOfferType::NoOffer; }
  int RequiredTierForInterstitial() const override { return 5; }
  bool IsOfferVisualized() const override { return false; }
  void SetOffersVisualized() override {}

  double Difficulty = 1;
  std::string key_;
};

TEST(EventMineDifficulty, EasesInOverTheFirstShaftsFirstTenLevelsAndFollowsTheEvent) {
  FixedProxy proxy;
  const EventMineDifficultyProvider difficulty(proxy);
  struct Case {
    double Difficulty;
    int Level, Tier;
    double Expected;
  };
  for (const Case& given : {Case{3, 1, 1, 1}, Case{3, 4, 1, 2.0 / 9 * 3 + 1}, Case{3, 10, 1, 3}, Case{3, 11, 1, 3},
                            Case{3, 1, 2, 3}, Case{1, 5, 1, 1}, Case{0.5, 1, 1, 1}, Case{0.5, 10, 1, 0.5}}) {
    proxy.Difficulty = given.Difficulty;
    EXPECT_DOUBLE_EQ(difficulty.GetScaledDifficulty(given.Level, given.Tier), given.Expected)
        << given.Difficulty << " at level " << given.Level << " of tier " << given.Tier;
    EXPECT_EQ(difficulty.Difficulty(), given.Difficulty);
    EXPECT_EQ(difficulty.TimeDifficulty(), given.Difficulty);
  }
}

TEST(StandInEvents, ANewThemeEveryWeekFromTheFirstMonday) {
  const StandInEventSchedule schedule;
  EXPECT_FALSE(schedule.EventAt(DateTime::FromCivil(2026, 1, 3, 23, 59)));
  EXPECT_EQ(schedule.EventAt(DateTime::FromCivil(2026, 1, 4)), 0);
  const DateTime monday = DateTime::FromCivil(2026, 1, 5, 10);
  const GetActiveEventResult candy = schedule.Record(*schedule.EventAt(monday), monday);
  EXPECT_EQ(candy.EventId, 2);
  EXPECT_EQ(candy.AssetBundleKey, "emcandy");
  EXPECT_EQ(candy.SecondsRemainingToStart, -10 * 3600);
  EXPECT_EQ(candy.SecondsRemainingToEnd, (4 * 24 - 10) * 3600);
  // Over, but named until the next is announced a day before its start.
  EXPECT_EQ(schedule.EventAt(DateTime::FromCivil(2026, 1, 10, 23)), 0);
  const GetActiveEventResult next = schedule.Record(*schedule.EventAt(DateTime::FromCivil(2026, 1, 11)), monday);
  EXPECT_EQ(next.EventId, 3);
  EXPECT_EQ(next.BadgeOrder, (std::vector{2, 3}));
  EXPECT_EQ(StandInEventSchedule::EventId(106), 108);
  EXPECT_EQ(StandInEventSchedule::EventId(107), 110);
  EXPECT_EQ(EventBundleKey(200), "emburger2020");
}

}  // namespace
}  // namespace lw
