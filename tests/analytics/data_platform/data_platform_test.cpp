/*
 * Runs the analytics sender over real HTTP against a local server in the test's own process, and
 * checks what is sent, when, and what stays in the cache. Publish hands an event to the sdk; Pump
 * then runs the frame loop and the server by turns, without moving game time, while Answer replies
 * to the country, endpoint and hub requests and records the posts. Tests steer by changing the
 * replies, the online flag and the metadata between steps, and move time on themselves where a
 * retry or a renewal is due.
 */
#include <regex>
#include <set>

#include "analytics/data_platform/data_platform_sdk.h"
#include "engine/clock/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/files/files.h"
#include "engine/http/curl_http_client.h"
#include "support/log_lines.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

namespace lw {
namespace {

// One object answers for all seven metadata sources. Tests set its fields between events, and each
// call reads them anew.
struct FixedMetadata final : IClientMetadata,
                             IDeviceMetadata,
                             IInstallationMetadata,
                             IAttributionMetadata,
                             IProgressMetadataService,
                             IAbTestMetadataService,
                             ITechnicalHealthProvider {
  ClientInfo Client() const override { return {.SavegameId = SavegameId, .AppBuildNumber = "1.2"}; }
  DeviceInfo Device() const override {
    return {.BundleIdentifier = "b", .OperatingSystem = "o", .RamSizeMb = RamSizeMb, .DeviceId = "d"};
  }
  std::optional<int> TakeSequenceNumber() override { return Sequence++; }
  std::optional<DateTime> FirstInstallTime() override { return {}; }
  std::optional<std::string> VersionAtFirstInstall() override { return {}; }
  AttributionInfo Attribution() const override { return {.Organic = Organic, .Id = AttributionId}; }
  Json GetProgressMetadata() const override { return Progress; }
  Json CurrentAbTestMetadata() const override { return {}; }
  Json GetMetaData() const override { return TechnicalHealth; }

  int Sequence = 0;
  std::string AttributionId = "a";
  std::string SavegameId;
  std::int64_t RamSizeMb = 0;
  std::optional<bool> Organic;
  Json Progress;
  Json TechnicalHealth;
};

// The client speaks real HTTP. Game time stands still while the test waits for the network, so no timer races it.
class DataPlatformOverHttp : public testing::Test {
 protected:
  using Server = LoopbackServer;

  DataPlatformOverHttp() {
    Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
    QORLogger::Factory().AddLogger(log_);
  }
  void TearDown() override {
    // Ended first, so that lines logged while shutting down are searched too. The access key and
    // the hub's token both contain the word.
    owner_.Dispose();
    for (const std::string& line : log_->Lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }

  void Start() {
    // Ends the sdk of an earlier Start, so a second call acts as a restart of the game on the same
    // cache folder.
    owner_.Clear();
    const DataPlatformSdk::Surroundings surroundings{
        {http_, server_.Url() + "/endpoint"}, {http_, server_.Url()}, online_, folder_.Path()};
    sdk_ = &Make<DataPlatformSdk>(owner_, surroundings, config_,
                                  MetadataProviders{game_, game_, game_, game_, game_, game_, game_}, owner_);
  }
  void Publish() { sdk_->Publish("Test", Json::Object({{"A", 1}})); }

  void Pump(int rounds, const Callback<bool()>& done) {
    // A step of 0 seconds runs a frame without moving the timers on. Each round sleeps half a
    // millisecond, so 20'000 rounds wait ten seconds or more before giving up.
    for (int round = 0; round < rounds && !done(); ++round) {
      FrameLoop::Step(0);
      server_.Poll();
      usleep(500);
    }
  }
  void Settle() {
    Pump(100, [] { return false; });
  }
  void AwaitPosts(std::size_t count) {
    // Waits for at least that many and then settles, so both a missing and an extra post fail.
    // With 0 it only settles, which shows that nothing was sent.
    Pump(20'000, [&] { return posts_.size() >= count; });
    Settle();
    ASSERT_EQ(posts_.size(), count);
  }
  // An emptied cache keeps an empty file while the game runs.
  bool HasCache() const { return !files::ReadIfExists(folder_.File("cache")).value_or("").empty(); }
  EventDto Cached() const { return EventDto::Parse(files::Read(folder_.File("cache"))); }
  Server::Reply EndpointFor(double minutes) const {
    const std::string until = Clock::UtcNow().AddSeconds(60 * minutes).ToIso();
    return Server::Http(
        200,
        Json::Object({{"Url", server_.Url() + "/hub"}, {"Authorization", "secret token"}, {"ValidUntilUtc", until}})
            .ToString());
  }

  Server::Reply Answer(const Server::Request& request) {
    // The key must come with its space encoded. A request that fits neither of these two is taken
    // for a post, and so upsets the counts.
    if (request.Head.starts_with("GET /check?access_key=secret%20key ")) return country_;
    if (request.Head.starts_with("GET /endpoint ")) return ++fetches_, endpoint_ ? endpoint_ : EndpointFor(600);
    posts_.push_back(request);
    return hub_;
  }

  Server server_{[this](const Server::Request& request) { return Answer(request); }};
  Server::Reply country_ = Server::Http(200, R"({"country_code": "NZ"})");
  Server::Reply endpoint_;
  Server::Reply hub_ = Server::Http(201);
  std::vector<Server::Request> posts_;
  int fetches_ = 0;

  DataPlatformConfig config_{"secret key", 1, 3, 10, 2, 62, "cache"};
  std::shared_ptr<LogLines> log_ = std::make_shared<LogLines>();
  TemporaryFolder folder_;
  FixedMetadata game_;
  ReactiveProperty<bool> online_{true};
  CurlHttpClient http_;
  CompositeDisposable owner_;
  DataPlatformSdk* sdk_ = nullptr;
};

TEST_F(DataPlatformOverHttp, DeliversABacklogFromAnEarlierRunExactlyOnce) {
  online_.Set(false);
  Start();
  for (int count = 0; count < 70; ++count) Publish();
  Start();
  Settle();
  EXPECT_EQ(fetches_, 0);

  online_.Set(true);
  AwaitPosts(70);
  EXPECT_FALSE(HasCache());
  std::set<std::string> ids;
  for (const Server::Request& post : posts_) ids.insert(EventDto::Parse(post.Body).EventId);
  // With exactly 70 posts, 70 different ids mean that no event came twice and none was lost.
  EXPECT_EQ(ids.size(), 70u);
  const std::regex randomId("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, randomId)) << id;

  const auto& [head, body] = posts_[0];
  for (const char* part : {"POST /hub/messages?timeout=60&api-version=2014-01 ", "\nAuthorization: secret token\r",
                           "\nContent-Type: application/json;type=entry;charset=utf-8\r"}) {
    EXPECT_NE(head.find(part), std::string::npos) << head;
  }
  // The event was published offline, and keeps saying so though it is sent online.
  for (const char* part : {R"("EventVersion":3,"EventName":"Test","AppVersionCurrent":"1.2")", R"("CountryCode":"NZ")",
                           R"("GooglePlayId":null)", R"("Payload":{"A":1})",
                           R"("SentEventTimeUtc":"2026-01-05T10:00:00.0000000Z","HasNetworkConnectivity":false)"}) {
    EXPECT_NE(body.find(part), std::string::npos) << body;
  }
}

// Each event is filled in once, so whatever changes between two events must reach the second.
TEST_F(DataPlatformOverHttp, EachEventCarriesTheMetadataOfItsMoment) {
  Start();
  // The country is awaited first, as the cached copy of the first event could otherwise lack it
  // and differ from the one sent.
  Pump(20'000, [] { return !InstallationDataStore::CountryCode().empty(); });
  std::vector<std::string> cached;
  for (int round = 1; round <= 2; ++round) {
    game_.SavegameId = "save " + std::to_string(round);
    game_.RamSizeMb = round * 1000;
    game_.Organic = round == 2;
    game_.Progress = Json::Object({{"PlaytimeSeconds", round * 60}});
    game_.TechnicalHealth = Json::Object({{"AllocatedRamMb", round * 100}});
    online_.Set(false);
    Publish();
    cached.push_back(files::Read(folder_.File("cache")));
    online_.Set(true);
    AwaitPosts(round);
  }
  for (int round = 1; round <= 2; ++round) {
    const EventDto sent = EventDto::Parse(posts_.at(round - 1).Body);
    EXPECT_EQ(sent.SavegameId, "save " + std::to_string(round));
    EXPECT_EQ(sent.RamSizeMegabytes, round * 1000);
    EXPECT_EQ(sent.OrganicAttribution, round == 2);
    EXPECT_EQ(sent.Progress, Json::Object({{"PlaytimeSeconds", round * 60}}));
    EXPECT_EQ(sent.TechnicalHealth, Json::Object({{"AllocatedRamMb", round * 100}}));
    EXPECT_EQ(sent.SequenceNumber, round - 1);
    EventDto stored = EventDto::Parse(cached.at(round - 1));
    // Only the time of sending may differ between the two; with it made equal, the rest must match
    // to the letter.
    stored.SentEventTimeUtc = sent.SentEventTimeUtc;
    EXPECT_EQ(stored.Serialize(), sent.Serialize());
  }
}

TEST_F(DataPlatformOverHttp, ARefusedOrStalledEventWaitsForTheNextOne) {
  Start();
  for (const Server::Reply& reply : {Server::Http(500), Server::Http(401), Server::Reply()}) {
    posts_.clear();
    hub_ = reply;
    Publish();
    AwaitPosts(1);
    RunSeconds(90);
    AwaitPosts(1);
    EXPECT_EQ(Cached().AmountOfSentRetries, 1);

    hub_ = Server::Http(201);
    Publish();
    // The refused attempt, its repeat and the new event make three.
    AwaitPosts(3);
    EXPECT_FALSE(HasCache());
  }
}

TEST_F(DataPlatformOverHttp, AHubThatTalksRubbishIsTriedThreeTimesWithGrowingWaits) {
  hub_ = "\x01 this is no answer";
  Start();
  Publish();
  std::size_t attempts = 1;
  // Each wait is bracketed: 5.626 seconds after the first post there is still only one, and 0.2
  // seconds later the second must come.
  for (const double wait : {5.726, 15.889}) {
    AwaitPosts(attempts);
    RunSeconds(wait - 0.1);
    AwaitPosts(attempts++);
    RunSeconds(0.2);
  }
  AwaitPosts(3);
  RunSeconds(120);
  AwaitPosts(3);
  EXPECT_EQ(Cached().AmountOfSentRetries, 1);
}

TEST_F(DataPlatformOverHttp, OnlyASoundEndpointIsUsedAndItIsRenewedInItsLastHour) {
  online_.Set(false);
  Start();
  Publish();
  // An error, text that is no JSON, JSON that is no object, and an endpoint with only four minutes
  // left: none may lead to a post.
  for (const Server::Reply& reply :
       {Server::Http(503), Server::Http(200, "secret <html>"), Server::Http(200, "[]"), EndpointFor(4)}) {
    endpoint_ = reply;
    online_.Set(true);
    AwaitPosts(0);
    online_.Set(false);
  }
  endpoint_ = EndpointFor(100);
  online_.Set(true);
  AwaitPosts(1);
  // Five fetches were made so far, one for each time online. After 1801 seconds about 70 of the
  // 100 minutes are left, which is enough; after as many again about 40, so a sixth is made.
  for (const int fetches : {5, 6}) {
    FrameLoop::Step(1801);
    Settle();
    EXPECT_EQ(fetches_, fetches);
  }
}

TEST_F(DataPlatformOverHttp, EventsWaitForTheCountryAndTheAttributionId) {
  std::size_t events = 0;
  // The second reply repeats the key in both spellings, so quoting it in the log would fail
  // TearDown.
  for (const Server::Reply& reply : {Server::Http(500), Server::Http(200, "<p>bad key secret%20key, secret key</p>")}) {
    country_ = reply;
    Start();
    Publish();
    ++events;
    Pump(20'000, [&] { return log_->Lines.size() >= events; });
    AwaitPosts(0);
    EXPECT_EQ(log_->Lines.size(), events);
  }

  country_ = Server::Http(200, R"({"time_zone": {}})");
  game_.AttributionId.clear();
  Start();
  Publish();
  // Without an attribution id the new event waits, and the two older ones with it.
  AwaitPosts(0);
  game_.AttributionId = "late";
  RunSeconds(10.1);
  AwaitPosts(3);
  std::set<std::string> senders;
  for (const Server::Request& post : posts_) {
    const EventDto event = EventDto::Parse(post.Body);
    senders.insert(event.CountryCode + ' ' + event.AttributionId);
  }
  // The older events keep the id of their moment, while the country, unknown when they were
  // published, is filled in as XX after a reply that names none.
  EXPECT_EQ(senders, (std::set<std::string>{"XX a", "XX late"}));
}

}  // namespace
}  // namespace lw
