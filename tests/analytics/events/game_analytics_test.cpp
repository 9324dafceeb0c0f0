#include <algorithm>
#include <set>

#include "analytics/analytics_bus.h"
#include "analytics/events/analytics_service.h"
#include "analytics/events/benchmark.h"
#include "analytics/events/sessions.h"
#include "engine/core/strings.h"
#include "engine/files/files.h"
#include "engine/runtime/app_events.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/social/expeditions/expeditions_events.h"
#include "framework/events/event_bus.h"
#include "map/model/map_events.h"
#include "mine/production/tier/tier_events.h"
#include "support/analytics_test.h"
#include "support/log_lines.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

using GameAnalytics = AnalyticsGameTest;

// A space follows every name, the last one too, so the expected texts end in a space. Order and
// repeats both count in the comparison.
std::string NamesOf(const std::deque<StandInEvent>& events) {
  std::string names;
  for (const StandInEvent& event : events) names += event.Name + ' ';
  return names;
}

TEST_F(GameAnalytics, CachedEventsKeepTheirIdsAndGetTheCountryOnTheirWayOut) {
  UseSavegame("rich_beginner.json");
  Play("offline\nready\ntap BuildShaft\nwait 2\ntap Shaft1/LevelButton\nwait 0.5\ntap Upgrade\nback\nwait 20");
  const std::string cache = dataFolder_.File("event_cache.jsonl");
  const std::string content = files::Read(cache);
  // A multiset, so that an event stored or delivered twice makes the comparison fail instead of
  // vanishing as a duplicate.
  std::multiset<std::string> cachedIds;
  Names names;
  for (const std::string_view line : Split(Trim(content), '\n')) {
    cachedIds.insert(EventDto::Parse(line).EventId);
    names.push_back(EventDto::Parse(line).EventName);
  }
  EXPECT_EQ(names, (Names{"SessionStart", "AppStartMetrics", "ProgressionMilestone", "EconomyTransaction",
                          "ProgressionMilestone"}));
  EXPECT_TRUE(Service<StandInDataPlatform>().Events.empty());

  Play("online\nwait 30");
  // This event was not among those cached while offline. It arrives only with the connection, so
  // its id joins the expected ones by hand.
  cachedIds.insert(Arrived("Attribution").at(0).EventId);
  std::multiset<std::string> arrivedIds;
  for (const std::string& text : Service<StandInDataPlatform>().Events)
    arrivedIds.insert(EventDto::Parse(text).EventId);
  EXPECT_EQ(arrivedIds, cachedIds);
  // The emptied cache may be an empty file or no file at all, and both pass.
  EXPECT_EQ(files::ReadIfExists(cache).value_or(""), "");

  const EventDto spend = Arrived("EconomyTransaction").at(0);
  EXPECT_EQ(spend.CountryCode, "US");
  EXPECT_EQ(spend.DeviceResolution, "540x960");
  // The transaction is the fourth event of the run, after SessionStart, AppStartMetrics and
  // ProgressionMilestone, so its number is three higher than that of SessionStart.
  EXPECT_EQ(spend.SequenceNumber, *Arrived("SessionStart").at(0).SequenceNumber + 3);
  EXPECT_EQ(*spend.Progress.FindPointer("/GameContext/HighestUnlockedFloor"), 1);
}

// An event does not read the preferences afresh, so a change between two events must still reach the second.
TEST_F(GameAnalytics, EachEventCarriesThePreferencesAsTheyAreWhenItIsPublished) {
  options_.EngineSetup.Platform = PlatformKind::Android;
  Play("ready\nonline\nwait 1");
  IPlayerPrefs& prefs = Service<IPlayerPrefs>();
  const std::vector<std::string> rounds{"first", "second"};
  for (const std::string& round : rounds) {
    prefs.LastBackendId.Set("backend " + round);
    prefs.FacebookUserId.Set("facebook " + round);
    prefs.AdvertisingId.Set("advertiser " + round);
    Preference<std::string>("DeviceUniqueIdentifier").Set("device " + round);
    Preference<std::string>("DataPlatform.Installation.CountryCode").Set(round == "first" ? "NZ" : "FR");
    Preference<std::string>("DataPlatform.Installation.Time").Set(round == "first" ? "2026-01-02T03:04:05Z" : "");
    Service<IAnalyticsBus>().Publish(std::string("Probe"));
  }
  const std::vector<EventDto> arrived = Arrived("Probe");
  // The loop below indexes arrived by round, so a missing event has to end the test here.
  ASSERT_EQ(arrived.size(), rounds.size());
  for (std::size_t index = 0; index < rounds.size(); ++index) {
    const EventDto& event = arrived[index];
    EXPECT_EQ(event.PlayFabId, "backend " + rounds[index]);
    EXPECT_EQ(event.FacebookId, "facebook " + rounds[index]);
    EXPECT_EQ(event.MobileAdvertiserId, "advertiser " + rounds[index]);
    // The attribution id is the device id behind the prefix local-, so it has to follow that
    // preference as well.
    EXPECT_EQ(event.AttributionId, "local-device " + rounds[index]);
  }
  EXPECT_EQ(arrived[0].CountryCode, "NZ");
  EXPECT_EQ(arrived[1].CountryCode, "FR");
  EXPECT_EQ(arrived[0].InstallationClientTimeUtc, IsoTime{DateTime::FromCivil(2026, 1, 2, 3, 4, 5)});
  EXPECT_EQ(arrived[1].InstallationClientTimeUtc, std::nullopt);
}

TEST_F(GameAnalytics, NothingHappensBeforeConsentAndWhatIsPendingAtQuitArrivesInTheNextRun) {
  UseSavegame("rich_beginner.json");
  Play("wait 15");
  // Not even the country has been looked up and stored while the consent is open, although 15
  // seconds have passed.
  EXPECT_FALSE(Preference<std::string>("DataPlatform.Installation.CountryCode").Exists());
  Play("ready\ntap BuildShaft\nwait 2\ntap Shaft1/LevelButton\nwait 0.5\ntap X10\ntap Upgrade\nwait 1");
  // Only a second has passed since the upgrade, so its transaction is still waiting to be sent
  // when the game ends.
  Restart();
  Play("ready");
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/0/Context/Milestone"), Names{"Mineshaft"});
  // The sequence numbers run on across the restart: the new run's first metrics follow directly on
  // the transaction left over from the run before.
  EXPECT_EQ(*Arrived("AppStartMetrics").at(0).SequenceNumber, *Arrived("EconomyTransaction").at(0).SequenceNumber + 1);
  EXPECT_TRUE(Arrived("Attribution").empty());
  // A quick restart continues the session, and the attribution is not told a second time.
  EXPECT_TRUE(Arrived("SessionStart").empty());
}

TEST_F(GameAnalytics, SessionsFollowBreaksAndDaysFollowTheCalendar) {
  Play(R"(ready
          wait 12.5
          away 299
          away -5000
          state /Data/Session/OverallPlayTimeTicks == 100000000
          state /Data/Session/LastSessionTimeTicks == 0)");
  // The one event is that of the start. Neither a break of 299 nor a clock that has gone back by
  // 5000 begins a new session.
  EXPECT_EQ(Arrived("SessionStart").size(), 1u);
  Play(R"(away 300
          state /Data/Session/LastSessionTimeTicks == 100000000
          state /Data/Session/SessionTimeCountedTicks == 0
          state /Data/Session/UniqueDaysPlayed == 1
          away 60000)");
  // The break of 300 is just long enough for a second session: the 100000000 ticks counted so far
  // become the last session's time and the count returns to 0. The long break adds the third
  // session and ends on another calendar day, hence two days played.
  EXPECT_EQ(Arrived("SessionStart").size(), 3u);
  EXPECT_EQ(Service<ISessionSavegameProxy>().UniqueDaysPlayed().Value(), 2);
}

TEST_F(GameAnalytics, AOnceOnlyEventWaitsForTheAttributionService) {
  options_.EngineSetup.Platform = PlatformKind::Android;
  // There is no mine yet that would build these shafts.
  Play("offline\nwait 0.1\ntap AcceptConsent");
  // Of these five only the first leads to an event. The second repeats it, and the 6 and both
  // forms of the 10 name nothing that is reported.
  for (const CorridorUnlockEvent& shaft : {CorridorUnlockEvent{5, 1}, {5, 1}, {6, 1}, {10, 2}, {10, 1, false, 1}}) {
    GlobalBus().Publish(shaft);
  }
  // Offline, the attribution service has not taken the event. It must not be marked as sent yet,
  // or it would be lost to that service for good.
  EXPECT_TRUE(Service<IPlayerPrefs>().SentAnalyticsEvents.Get().empty());
  // App analytics does not wait for the attribution service: it has the event already, and only
  // once in spite of the repeat.
  EXPECT_EQ(NamesOf(Service<StandInAppAnalytics>().Events), "reached_coal_shaft_5 ");

  Play("ready\nonline\nwait 1.5");
  for (const int mine : {1, 2, 2, 3, 6}) GlobalBus().Publish(MineUnlockedEvent{mine});
  Service<AnalyticsService>().ReportFailedPurchase(false);
  Service<AnalyticsService>().ReportFailedPurchase(true);
  // An expedition of two rewards counts twice.
  for (int reward = 0; reward < 2; ++reward) GlobalBus().Publish(ExpeditionRewardCollectedEvent{nullptr, 1});
  GlobalBus().Publish(SuperManagerUnlockedEvent{});
  GlobalBus().Publish(EventRewardsCollectedEvent{});
  // The shaft held back while offline comes first. The five mine unlocks give two names, the
  // repeated 2 counting once, whereas failed purchases and expedition rewards are sent every time.
  EXPECT_EQ(NamesOf(Service<StandInAttribution>().Events),
            "reached_coal_shaft_5 gold_mine_unlocked ice_continent_unlocked cancelled_purchase cancelled_purchase "
            "expedition_completed expedition_completed super_manager_unlocked event_mine_ended ");
  EXPECT_EQ(Service<StandInAttribution>().Events[0].Parameters,
            (AnalyticsContext{{"success", "true"}, {"for_testing", "False"}}));
  // One number for each different name: nine events were sent, and cancelled_purchase and
  // expedition_completed occur twice, which leaves seven.
  EXPECT_EQ(Service<IPlayerPrefs>().SentAnalyticsEvents.Get(), (std::vector{0, 14, 8, 3, 10, 6, 11}));
  // Both failed purchases went to the attribution service, but only one of the two is a
  // cancellation to the data platform.
  EXPECT_EQ(Arrived("IapPurchaseCancelled").size(), 1u);
  EXPECT_NE(Arrived("IapPurchaseCancelled").at(0).MobileAdvertiserId, "");

  Logger("Shop").Warning("odd");
  // A logged warning becomes a breadcrumb made of the level's letter, the logger's name and the
  // text.
  EXPECT_EQ(Service<StandInCrashReporter>().Breadcrumbs.back(), "[W] [Shop] odd");
}

TEST_F(GameAnalytics, APurchaseReachesAppAnalyticsOnlyWithItsReceiptTaken) {
  options_.EngineSetup.Platform = PlatformKind::Android;
  const PurchaseReport purchase{.Type = IapType::SuperCashPackage,
                                .ProductId = -4,
                                .StoreId = "pile",
                                .LocalPrice = 1.99,
                                .AdditionalEvents = {AnalyticsEventType::TwentyDollarSpecialPurchaseBought}};
  Play("ready");
  for (const char* network : {"offline", "online", "online"}) {
    Play(network);
    Service<AnalyticsService>().ReportPurchase(purchase);
    Play("wait 2");
  }
  // Three purchases are reported, and the offline one is missing here. The additional event goes
  // out with the first purchase that gets through and not again with the next.
  EXPECT_EQ(NamesOf(Service<StandInAttribution>().Events), "purchase twenty_dollar_purchase purchase ");
  EXPECT_EQ(NamesOf(Service<StandInAppAnalytics>().Events), "purchase purchase ");
  // App analytics is given less than the price as revenue: 1.39 of 1.99, about 70 percent.
  EXPECT_EQ(Service<StandInAppAnalytics>().Events.at(0).Parameters.At("revenue"), "1.39");
  // The start's events were tried while offline, so the next upload waits out its back-off.
  Play("wait 5");
  const std::vector<EventDto> arrived = Arrived("IapPurchaseSucceeded");
  ASSERT_EQ(arrived.size(), 3u);
  EXPECT_EQ(arrived[0].Payload.At("LocalPrice"), 1.99);
  // The data platform gets all three purchases at the full price, and the offer's id without its
  // sign: product -4 is offer 4.
  EXPECT_EQ(arrived[0].Payload.At("OfferId"), 4);
}

TEST_F(GameAnalytics, ADevelopmentBuildMeasuresLoadingAndFrames) {
  options_.EngineSetup.Build = BuildKind::Development;
  Play("ready\nwait 1");
  EXPECT_EQ(Service<FPSService>().CurrentFramesPerSecond().Value(), 60);
  Service<IPlayerPrefs>().EnableHighPerformanceMode.Set(false);
  // Leaving the high performance mode halves the target from 60 to 30 frames at once, without a
  // restart.
  EXPECT_EQ(AppEvents::Get().TargetFrameRate(), 30);

  Service<ICheatPlayerPrefs>().WriteLoadingTimesToFile.Set(true);
  Service<IPerformanceMeasurementService>().QuitAfterNSeconds(60);
  Play("wait 0.1\nready\nwait 1");
  EXPECT_GT(ParseDouble(files::Read(dataFolder_.File("LoadingTime.txt"))), 0);
  EXPECT_EQ(Arrived("AppStartMetrics").size(), 1u);
  // LoadingTime.txt was there without this call. The frame times and the loading performance are
  // read only after it, so it has to come first.
  Service<IPerformanceMeasurementService>().PrintToFile();
  EXPECT_GT(std::ranges::count(files::Read(dataFolder_.File("FrameTimes.txt")), '\n'), 60);
  EXPECT_NE(files::Read(dataFolder_.File("LoadingPerformance.txt")).find("\t0.06\tAPPLICATION START\n"),
            std::string::npos);
}

TEST(CrashReporter, WhatItThrowsReachesNeitherTheCallerNorItself) {
  struct Broken final : ICrashReporter {
    void Log(const std::string&) override { Fail(); }
    void RecordException(const std::string&) override { Fail(); }
    void SetKeyValue(const std::string&, const std::string&) override { Fail(); }
    void SetUserIdentifier(const std::string&) override { Fail(); }
    // Counts before it throws, so a call that fails is still counted.
    void Fail() { throw IoError("call " + std::to_string(++Calls)); }
    int Calls = 0;
  };
  const auto reporter = std::make_shared<Broken>();
  Platform::Get().Kind = PlatformKind::Ios;
  InstallCrashReporter(reporter);
  Logger().Critical("lost");
  CrashReporterWrapper::SetKeyValue("key", "value");
  CrashReporterWrapper::SetUserIdentifier("id");
  // The key and the identifier make one call each, which leaves two for the critical line. A
  // failure that was reported back to the reporter would raise the count beyond 4.
  EXPECT_EQ(reporter->Calls, 4);
}

TEST(AppAnalyticsEventSanitizer, ReplacesWhatTheServiceWouldRefuse) {
  LogLines log;
  const AppAnalyticsEventSanitizer sanitizer(log);
  // One length for two limits: 33 characters are too many for an event name but still fit a
  // property name.
  const std::string long33(33, 'a');
  EXPECT_EQ(sanitizer.SanitizeEventName("level_up2"), "level_up2");
  EXPECT_EQ(sanitizer.SanitizePropertyName(long33), long33);
  EXPECT_EQ(sanitizer.SanitizePropertyValue(std::string(100, 'x')), std::string(100, 'x'));
  // The key also shows that beginning with ga is not enough to be refused, as ga_session is
  // further down.
  EXPECT_EQ(sanitizer.SanitizePayload({{"gas", ""}}), (AnalyticsContext{{"gas", "NULL"}}));
  // Nothing so far needed a change to a name or a length, and the sanitizer stays silent about it.
  EXPECT_TRUE(log.Lines.empty());

  // Refused for its length, for a digit at its start, for a space and for being empty, in this
  // order.
  for (const std::string& name : {long33, std::string("1st_event"), std::string("a b"), std::string()}) {
    EXPECT_TRUE(sanitizer.SanitizeEventName(name).starts_with("sanitized_name_")) << name;
  }
  EXPECT_FALSE(sanitizer.SanitizePayload({{"ga_session", "1"}}).Contains("ga_session"));
  // The replacement fills the limit exactly: 10 characters of prefix, 87 of the value and 3 dots
  // make 100.
  EXPECT_EQ(sanitizer.SanitizePropertyValue(std::string(101, 'x')), "sanitized_" + std::string(87, 'x') + "...");

  AnalyticsContext payload;
  // The keys a to y are 25 entries, the most that pass unchanged.
  for (char key = 'a'; key < 'z'; ++key) payload.Set({key}, "1");
  EXPECT_EQ(sanitizer.SanitizePayload(payload), payload);
  payload.Set("z", "1");
  const AnalyticsContext cut = sanitizer.SanitizePayload(payload);
  // With z there are 26. The first 24, a to x, stay, and the marker takes the 25th place, so both
  // y and z are dropped.
  EXPECT_TRUE(cut.size() == 25 && cut.Contains("x") && cut.Contains("sanitized_param_amount"));
}

}  // namespace
}  // namespace lw
