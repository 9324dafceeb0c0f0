#include <unistd.h>

#include "analytics/analytics_bus.h"
#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_backend.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_transport.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "backend/server_calls/backend.h"
#include "backend/server_calls/server_call_logger.h"
#include "engine/core/content_files.h"
#include "engine/files/files.h"
#include "engine/http/curl_http_client.h"
#include "engine/platform/platform.h"
#include "framework/platform/build_info.h"
#include "standins/backend/bundles.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/standin_backend_server.h"
#include "support/standin_session.h"
#include "support/test_support.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

struct BundleLogin final : ILoginProvider {
  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return Id; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return ReadOnlyProperty<bool>::Constant(true); }
  ReactiveProperty<std::optional<std::string>> Id{std::optional<std::string>("7")};
};

struct BundleAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

struct BundleServerOnline final : IConnectionProvider {
  ReadOnlyProperty<bool> IsConnected() const override { return ReadOnlyProperty<bool>::Constant(true); }
};

// The bundle calls and the download of the file, both from the stand-in over a socket, by the real client, queue and
// transfer. The stand-in's schedule points its download addresses at the same socket.
class BundlesOverHttp : public testing::Test {
 protected:
  BundlesOverHttp() {
    const Json staged = Json::Object({{"Bundles", Json::Object({{"Address", server_.Url() + "/bundles"}})}});
    files::Replace(folder_.File(StandInBackend::StateFile), Json::Object({{"Schedule", staged}}).ToString());
    standIn_.emplace(network_, log_);
    serverState_.emplace(*standIn_);
    HandleBundleCalls(*standIn_, *serverState_);
    server_.Override = [this](const HttpRequest& request) { return Serve(request); };
    transports_.AddOrigin(server_.Url(), web_);
    LogIn();
  }
  ~BundlesOverHttp() override {
    // Ends the queue's work and the subscriptions while the client, the transports and the other
    // members still exist, since members are destroyed after this body.
    queue_.Dispose();
    owner_.Dispose();
  }

  // A GET of a bundle's address is the download; the rest are the stand-in's calls.
  LoopbackServer::Reply Serve(const HttpRequest& request) {
    if (request.Method != "GET") {
      if (AnswerCall) return AnswerCall(request);
      const std::optional<HttpResponse> response = standIn_->Answer(request);
      return response ? LoopbackServer::Http(response->Status, response->Body) : std::nullopt;
    }
    // Counts a GET whatever its address, so an unchanged count proves that no download was tried.
    ++Downloads;
    return LoopbackServer::Http(200, ServedBytes);
  }

  // The client logs in as the game does, so that its calls carry the session's ticket.
  void LogIn() {
    HandleLoginOf(*standIn_, "7");
    bool done = false;
    client_.Call(owner_, {.Function = "loginWithDevice"}, [&done](const BackendAnswer&) { done = true; });
    // Each round sleeps a millisecond, so a login that never completes gives up after 5,000 rounds
    // instead of hanging.
    for (int i = 0; i < 5'000 && !done; ++i) {
      RunFrames();
      server_.Poll();
      usleep(1000);
    }
  }

  // Has three outcomes: an empty optional when time ran out with neither success nor error, a null
  // pointer inside it on an error, and the bundle on success. A test must therefore look at both
  // levels. The time is counted in rounds of at least a millisecond, so 5 means 5,000 rounds and
  // can last longer than five seconds.
  std::optional<std::shared_ptr<AssetBundle>> Fetch(double seconds) {
    std::optional<std::shared_ptr<AssetBundle>> received;
    const AssetBundleOperation load = backend_.RequestAssetBundle("event_lanterns", 1);
    load.Success().Subscribe(owner_, [&](const std::shared_ptr<AssetBundle>& bundle) { received = bundle; });
    load.Error().Subscribe(owner_, [&](const Failure&) { received = nullptr; });
    for (int i = 0; i < seconds * 1000 && !received; ++i) {
      RunFrames();
      server_.Poll();
      usleep(1000);
    }
    return received;
  }
  std::string Recorded() const {
    return files::ReadIfExists(folder_.File(AssetBundleDownloadCache::FileName)).value_or("");
  }

  const std::string bytes_ = ReadContent("bundles/event_lanterns");
  std::string ServedBytes = bytes_;
  int Downloads = 0;
  Callback<LoopbackServer::Reply(const HttpRequest&)> AnswerCall;

  TemporaryFolder folder_;
  const bool usesFolder_ = (Platform::Get().DataDir = folder_.Path(), true);
  StandInNetwork network_;
  LogLines log_;
  // Only for its socket: the stand-in that answers is made once its schedule points at that socket.
  StandInBackend socketOwner_{network_, log_};
  StandInBackendServer server_{socketOwner_};
  std::optional<StandInBackend> standIn_;
  std::optional<StandInServerState> serverState_;
  CompositeDisposable owner_;
  CurlHttpClient curl_;
  BundleLogin login_;
  CurrentVersion version_;
  CloudScriptRevisionProvider revision_{version_};
  HttpBackendClient client_{
      curl_, server_.Url(), network_, revision_, Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
      log_,  owner_};
  BundleAnalytics analytics_;
  HttpBundleTransport web_{curl_};
  BundleTransportByScheme transports_;
  VersionedBundleCache bundles_{VersionedBundleCache::FolderIn(folder_.Path())};
  WebRequestFactory requests_{transports_, bundles_, log_};
  AssetBundleCallExecutor executor_{requests_, owner_};
  ServerCallLogger callLogger_{log_};
  BundleServerOnline online_;
  ServerCallQueue queue_{online_, callLogger_};
  Backend calls_{queue_, owner_};
  AssetBundleConnection connection_{client_, analytics_, log_, calls_, executor_, owner_};
  AssetBundlePlatformProvider platform_;
  AssetBundleDownloadCache cache_{folder_.File(AssetBundleDownloadCache::FileName), log_};
  FakeServerState lists_;
  AssetBundleBackend backend_{
      connection_, PlayerPrefsManager::Instance(), platform_, log_, cache_, bundles_, lists_, version_, owner_};
};

TEST_F(BundlesOverHttp, DownloadsABundleOverASocketAndRecordsIt) {
  const auto received = Fetch(5);
  ASSERT_TRUE(received && *received);
  EXPECT_EQ((*received)->Version(), 1U);
  EXPECT_EQ(Downloads, 1);
  EXPECT_EQ(bundles_.Read("event_lanterns", 1), bytes_);
  EXPECT_EQ(Recorded(), R"({"Key":"event_lanterns","Version":1,"Crc":)" + std::to_string(BundleCrc(bytes_)) + "}\n");
  // Writing the event is a call of its own, which may still be under way when the bundle is
  // delivered, hence the second wait below.
  const auto eventsWritten = [this] {
    return files::Read(folder_.File(StandInBackend::StateFile)).find("AssetBundle_Succeed") != std::string::npos;
  };
  for (int i = 0; i < 1000 && !eventsWritten(); ++i) {
    RunFrames();
    server_.Poll();
    usleep(1000);
  }
  EXPECT_TRUE(eventsWritten()) << "the server's event stream hears of it";
}

TEST_F(BundlesOverHttp, TheServerStateListsThePackedBundles) {
  const Json body = Json::Object({{"Player", "7"}, {"Revision", 497}, {"Argument", Json::Object()}});
  const std::optional<HttpResponse> response = standIn_->Answer(
      InSessionOf(*standIn_, "7", {.Method = "POST", .Url = "/getInitialState", .Body = body.ToString()}));
  ASSERT_TRUE(response);
  const Json state = HttpBackendClient::Interpret("getInitialState", *response).Result;
  const auto result = FromJson<InitializeResult>(state);
  ASSERT_TRUE(result.AssetBundles && result.AssetBundlesToDownload) << state.ToString();
  EXPECT_TRUE(
      std::count(result.AssetBundles->begin(), result.AssetBundles->end(), AssetBundleEntry{"event_lanterns", "1"}));
}

TEST_F(BundlesOverHttp, AWrongChecksumOrAnAddressThatIsNoFileNameStoresNothing) {
  // One flipped bit keeps the length and changes the checksum.
  ServedBytes[100] ^= 1;
  EXPECT_FALSE(Fetch(1)) << "a download with the wrong checksum is tried again, not delivered";
  EXPECT_EQ(Downloads, 1);
  // The last part of the path is the parent folder, then a name that decodes to a/.., then
  // nothing: none of them names a file.
  for (const char* address : {"/bundles/..", "/bundles/a%2F..", "/bundles/"}) {
    AnswerCall = [&](const HttpRequest&) {
      const Json result = Json::Object({{"TemporaryURL", server_.Url() + address}, {"CRC", 1}});
      return LoopbackServer::Http(200, Json::Object({{"Result", result}, {"Logs", Json::Array()}}).ToString());
    };
    const auto refused = Fetch(2);
    // Unlike the wrong checksum above, a refused address ends in an error: the optional is filled
    // and holds null.
    ASSERT_TRUE(refused) << address;
    EXPECT_FALSE(*refused) << address;
  }
  // Still the one GET of the spoiled bytes: the three addresses were refused before a download
  // began.
  EXPECT_EQ(Downloads, 1);
  EXPECT_EQ(Recorded(), "");
  EXPECT_TRUE(bundles_.Keys().empty());
}

}  // namespace
}  // namespace lw
