/*
 * Drives the bundle backend against a connection that the test answers by hand. A request first
 * asks the connection for an address; the URL and checksum in the answer start a download, and the
 * finished download is recorded, announced and followed by the removal of other versions. The
 * cache record, the stored versions and the backend share one temporary folder and one disposable,
 * so a test reads the effects of a request from all of them. The fake connection never writes a
 * bundle to the device, so each test puts the stored versions there itself.
 */
#include "backend/bundles/bundle_backend.h"

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/server_calls/server_call_logger.h"
#include "backend/server_calls/server_call_state_machine.h"
#include "engine/core/content_files.h"
#include "framework/platform/build_info.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

using Bundle = std::shared_ptr<AssetBundle>;

// The server's side of the calls, answered by the test.
struct FakeConnection final : IAssetBundleConnection {
  explicit FakeConnection(IServerCallLogger& logger) : Logger(logger) {}

  // Nothing moves a call until the test does, through ToSent, Progress and ToSuccess. Calls holds
  // pointers, so the reference returned here stays valid when a later request makes the vector
  // grow.
  IServerCall<Bundle>& GetAssetBundle(const std::string& url, uint32_t version, uint32_t crc) override {
    Downloads.push_back({url, version, crc});
    return *Calls.emplace_back(
        std::make_unique<SingleServerCall<Bundle>>(std::make_shared<ServerCallStateMachine>(Logger)));
  }
  // Hands out the one Address member, which the test settles afterwards. A test that makes several
  // requests must put a fresh progression there before each of them.
  OperationProgress<AssetBundleDataResult> GetAssetBundleUrl(const std::string& key, const std::string& platform,
                                                             uint32_t version, bool useCDN) override {
    AddressRequests.push_back({key, platform, version, useCDN});
    return Address;
  }
  // Name and body become one string, so that a single comparison of Events checks content, number
  // and order.
  void WriteToEventStream(const std::string& name, const Json& body) override {
    Events.push_back(name + " " + body.ToString());
  }
  Observable<lw::AssetBundlesToDownload> GetAssetBundlesToDownload(const std::string&, const std::string&) override {
    return {};
  }

  IServerCallLogger& Logger;
  Progression<AssetBundleDataResult> Address;
  std::vector<GetAssetBundleUrlRequest> AddressRequests;
  std::vector<AssetBundleRequestData> Downloads;
  std::vector<std::unique_ptr<SingleServerCall<Bundle>>> Calls;
  std::vector<std::string> Events;
};

}  // namespace

class BundleBackendTest : public testing::Test {
 protected:
  // Members are destroyed in reverse order, the backend before project_. Disposing here ends the
  // subscriptions while the backend and the caches still exist.
  void TearDown() override { project_.Dispose(); }

  const TemporaryFolder folder_;
  LogLines log_;
  ServerCallLogger callLogger_{log_};
  CompositeDisposable project_;
  FakeConnection connection_{callLogger_};
  AssetBundlePlatformProvider platform_;
  AssetBundleDownloadCache cache_{folder_.File(AssetBundleDownloadCache::FileName), log_};
  VersionedBundleCache bundles_{VersionedBundleCache::FolderIn(folder_.Path())};
  FakeServerState lists_;
  CurrentVersion version_{.Version = "1.2.0"};
  AssetBundleBackend backend_{
      connection_, PlayerPrefsManager::Instance(), platform_, log_, cache_, bundles_, lists_, version_, project_};
};

// The two steps share one progress, half each: an address half done gives 0.5 / 2 = 0.25, and a
// download half done gives 0.5 + 0.5 / 2 = 0.75.
TEST_F(BundleBackendTest, AsksForTheAddressThenDownloadsRecordsAndKeepsOnlyTheNewestVersion) {
  // The preferences are one instance for the whole process, so a value left by another test would
  // otherwise decide UseCDN here.
  PlayerPrefsManager::Instance().AssetBundleUseCDN.Delete();
  const AssetBundleOperation load = backend_.RequestAssetBundle("em_7", 5);
  ASSERT_EQ(connection_.AddressRequests.size(), 1U);
  EXPECT_EQ(connection_.AddressRequests[0].Platform, "Android");
  EXPECT_TRUE(connection_.AddressRequests[0].UseCDN) << "the preference unset means yes";
  connection_.Address.OnStart();
  connection_.Address.OnProgress(0.5);
  EXPECT_EQ(load.Progress().Value(), 0.25F);
  connection_.Address.OnSuccess({"https://cdn.example/Android/em_7?t=9", 777});
  ASSERT_EQ(connection_.Downloads.size(), 1U);
  EXPECT_EQ(connection_.Downloads[0].Crc, 777U);

  SingleServerCall<Bundle>& call = *connection_.Calls[0];
  call.ToSent();
  call.Progress(0.5);
  EXPECT_EQ(load.Progress().Value(), 0.75F);
  // Version 5 is stored by hand in place of the download. It has to be there, since a bundle that
  // is not stored is not recorded; 3 and 4 are the versions that must go.
  for (const uint32_t version : {3U, 5U, 4U}) bundles_.Store("em_7", version, "x");
  Bundle received;
  load.Success().Subscribe(project_, [&](const Bundle& bundle) {
    received = bundle;
    EXPECT_TRUE(cache_.IsCached("em_7")) << "recorded before the requester hears of it";
  });
  const Bundle bundle = std::make_shared<AssetBundle>("em_7", 5, ReadContent("bundles/event_lanterns"));
  call.ToSuccess(bundle);
  EXPECT_EQ(received, bundle);
  EXPECT_EQ(cache_.GetVersion("em_7"), 5U);
  EXPECT_EQ(cache_.GetCrc("em_7"), 777U);
  EXPECT_EQ(bundles_.Versions("em_7"), (std::vector<uint32_t>{5}));
  // The text stops before the number, so that each event adds its own version. The deletions of 3
  // and 4 are expected between start and success.
  const std::string body = R"({"bundleName":"em_7.Android","bundleVersion":)";
  EXPECT_EQ(connection_.Events, (std::vector<std::string>{
                                    "AssetBundle_Started " + body + R"(5,"bundleError":null})",
                                    "AssetBundle_CacheDeleted " + body + R"(3,"bundleError":null})",
                                    "AssetBundle_CacheDeleted " + body + R"(4,"bundleError":null})",
                                    "AssetBundle_Succeed " + body + R"(5,"bundleError":null})",
                                }));
}

// A download that could not be kept on the device (a full disk) is used, but not recorded, so that the next start
// fetches it rather than looking for it; the versions before it stay.
TEST_F(BundleBackendTest, ADownloadThatIsNotStoredIsNotRecorded) {
  // Version 5 is never stored in this test, which is how the failed write is played: the call
  // still delivers the bundle, but the device holds only 4.
  bundles_.Store("em_7", 4, "x");
  const AssetBundleOperation load = backend_.RequestAssetBundle("em_7", 5);
  connection_.Address.OnSuccess({"https://cdn.example/Android/em_7?t=9", 777});
  Bundle received;
  load.Success().Subscribe(project_, [&](const Bundle& bundle) { received = bundle; });
  connection_.Calls[0]->ToSent();
  connection_.Calls[0]->ToSuccess(std::make_shared<AssetBundle>("em_7", 5, ReadContent("bundles/event_lanterns")));
  EXPECT_TRUE(received);
  EXPECT_FALSE(cache_.IsCached("em_7"));
  EXPECT_EQ(bundles_.Versions("em_7"), (std::vector<uint32_t>{4}));
}

// The last part of the address's path must be the key. Here it is "..", another key, or empty
// after the final slash; a query does not count, as em_7?t=9 passes in the first test.
TEST_F(BundleBackendTest, AnAddressThatDoesNotNameTheBundleIsRefused) {
  for (const char* url : {"https://cdn.example/x/..", "https://cdn.example/em_8", "https://cdn.example/em_7/"}) {
    // The progression of the round before has already succeeded, and this round needs one that is
    // still open.
    connection_.Address = {};
    const AssetBundleOperation load = backend_.RequestAssetBundle("em_7", 5);
    std::optional<Failure> failure;
    load.Error().Subscribe(project_, [&](const Failure& why) { failure = why; });
    connection_.Address.OnSuccess({url, 777});
    EXPECT_TRUE(failure) << url;
  }
  EXPECT_TRUE(connection_.Downloads.empty());
  EXPECT_FALSE(cache_.IsCached("em_7"));
  // One line for each of the three refused addresses.
  EXPECT_EQ(log_.Lines.size(), 3U);
}

TEST_F(BundleBackendTest, KeepsTheServersListOfBundlesToFetchAhead) {
  EXPECT_FALSE(backend_.AssetBundlesToDownload().HasValue());
  lists_.ToDownload.Set(lw::AssetBundlesToDownload{{"em_7"}});
  EXPECT_EQ(backend_.AssetBundlesToDownload().Value().EventMines, std::vector<std::string>{"em_7"});
  backend_.SetUseCDN(false);
  EXPECT_FALSE(backend_.UseCDN());
  // Removes the choice again, so that tests running later in this process find the preference
  // unset.
  PlayerPrefsManager::Instance().AssetBundleUseCDN.Delete();
}

}  // namespace lw
