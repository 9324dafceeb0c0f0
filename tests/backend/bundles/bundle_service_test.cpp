/*
 * Checks how the service chooses between the device and the server for a bundle, and what it does
 * when the chosen load fails or the server's list changes. The choice rests on two facts, the
 * version recorded in cache_ and the version listed through server_, and the tests set both before
 * they ask. The fakes hand out open loads that the test settles by index; the last two tests use
 * the real local loader on real files instead. Everything subscribes through project_, which must
 * be disposed while the service and its loaders still exist.
 */
#include "backend/bundles/bundle_service.h"

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_request.h"
#include "backend/bundles/bundle_transport.h"
#include "engine/core/content_files.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

using Bundle = std::shared_ptr<AssetBundle>;

// A server whose downloads the test finishes by hand.
struct FakeBackend final : IAssetBundleBackend {
  // Requests and Pending grow together, so settling Pending[n] answers the request in Requests[n].
  // The caller's operation follows the entry kept here.
  AssetBundleOperation RequestAssetBundle(const std::string& key, uint32_t version) override {
    Requests.emplace_back(key, version);
    return Pending.emplace_back();
  }
  ReadOnlyProperty<lw::AssetBundlesToDownload> AssetBundlesToDownload() const override { return {}; }

  std::vector<std::pair<std::string, uint32_t>> Requests;
  std::vector<Progression<Bundle>> Pending;
};

struct FakeLocalLoader final : IAssetBundleLocalLoader {
  // As in the backend above, Pending[n] belongs to Loads[n]. The load stays open until the test
  // resolves or rejects it.
  Promise<Bundle> LoadAssetBundle(const std::string& key, uint32_t version, uint32_t) override {
    Loads.emplace_back(key, version);
    return Pending.emplace_back();
  }
  std::vector<std::pair<std::string, uint32_t>> Loads;
  std::vector<PromiseFacade<Bundle>> Pending;
};

}  // namespace

class BundleServiceTest : public testing::Test {
 protected:
  void TearDown() override { project_.Dispose(); }
  Bundle MakeBundle(uint32_t version) {
    return std::make_shared<AssetBundle>("em_7", version, ReadContent("bundles/event_lanterns"));
  }
  // Notifies even when the list equals the one before, so that each call reaches the subscribers.
  void ServerLists(std::vector<AssetBundleEntry> entries) { server_.Bundles.SetValueAndForceNotify(entries); }
  template <class T>
  static std::optional<T> ValueOf(const Observable<T>& stream) {
    // Takes only what the stream delivers during the subscription itself. An empty result means
    // that it has not happened yet, so the tests can tell a finished load from a pending one
    // without running frames.
    std::optional<T> value;
    CompositeDisposable owner;
    stream.Subscribe(owner, [&](const T& each) { value = each; });
    return value;
  }

  const TemporaryFolder folder_;
  LogLines log_;
  CompositeDisposable project_;
  AssetBundleDownloadCache cache_{folder_.File(AssetBundleDownloadCache::FileName), log_};
  VersionedBundleCache bundles_{VersionedBundleCache::FolderIn(folder_.Path())};
  FakeServerState server_;
  FakeBackend backend_;
  FakeLocalLoader local_;
  AssetBundleServerKeyProvider keys_{server_, log_, project_};
  AssetBundleService service_{backend_, cache_, local_, keys_, bundles_, log_, project_};
};

// Recorded only gives Cache, listed only gives Server, neither gives NotFound. With both, equal
// versions (3 and 3) give CacheWithFallback, and a different one on the server (3 and 4) gives
// ServerWithFallback.
TEST_F(BundleServiceTest, DecidesByWhatTheDeviceRecordsAndWhatTheServerLists) {
  EXPECT_EQ(service_.Decide("em_7"), AssetBundleLoadOption::NotFound) << "before the server's first list";
  cache_.AddCache("em_7", 3, 1);
  EXPECT_EQ(service_.Decide("em_7"), AssetBundleLoadOption::Cache);
  // The "-1" of em_9 is no version, and it must not spoil the entries beside it.
  ServerLists({{"em_7", "3"}, {"em_8", "1"}, {"em_9", "-1"}});
  EXPECT_EQ(service_.Decide("em_7"), AssetBundleLoadOption::CacheWithFallback);
  EXPECT_EQ(service_.Decide("em_8"), AssetBundleLoadOption::Server);
  ServerLists({{"em_7", "4"}});
  EXPECT_EQ(service_.Decide("em_7"), AssetBundleLoadOption::ServerWithFallback) << "every list counts";
  EXPECT_EQ(service_.Decide("em_8"), AssetBundleLoadOption::NotFound) << "what a later list leaves out is gone";
}

// 4294967295 is the largest value of 32 bits. The next number is refused rather than wrapped to 0,
// and "-1" rather than wrapped to that largest value; a number with anything before or after it is
// refused as well.
TEST_F(BundleServiceTest, ServerVersionsAreUnsignedDecimalNumbers) {
  for (const auto& [text, version] :
       std::vector<std::pair<std::string, std::optional<uint32_t>>>{{"7", 7},
                                                                    {"4294967295", 4294967295U},
                                                                    {"-1", std::nullopt},
                                                                    {"4294967296", std::nullopt},
                                                                    {"", std::nullopt},
                                                                    {"7a", std::nullopt},
                                                                    {" 7", std::nullopt}}) {
    EXPECT_EQ(AssetBundleServerKeyProvider::ParseVersion(text), version) << text;
  }
}

// The second load joins the one under way, so there is one request. The error drops that load and
// the third call asks again; after the success the loaded bundle is handed out without another
// request.
TEST_F(BundleServiceTest, RequestsForOneKeyShareOneLoadAndAFailedOneIsForgotten) {
  ServerLists({{"em_7", "2"}});
  const AssetBundleOperation first = service_.LoadAssetBundle("em_7");
  service_.LoadAssetBundle("em_7");
  EXPECT_EQ(backend_.Requests.size(), 1U);
  backend_.Pending[0].OnError(AssetBundleError("no"));
  service_.LoadAssetBundle("em_7");
  EXPECT_EQ(backend_.Requests.size(), 2U) << "the next request decides afresh";
  const Bundle bundle = MakeBundle(2);
  backend_.Pending[1].OnSuccess(bundle);
  EXPECT_EQ(ValueOf(service_.LoadAssetBundle("em_7").Success()), bundle);
  EXPECT_EQ(backend_.Requests.size(), 2U);

  project_.Dispose();
  EXPECT_FALSE(bundle->IsLoaded()) << "the service's end unloads its bundles";
}

TEST_F(BundleServiceTest, AKeyThatIsNoFileNameOrThatNobodyKnowsFailsAtOnce) {
  // Both path-like keys are listed by the server, so what refuses them is their form and not a
  // missing entry. The key "unknown" is well formed and fails because neither side has it.
  ServerLists({{"../savegame.json", "1"}, {"a/b", "1"}});
  for (const char* key : {"../savegame.json", "a/b", "", "unknown"}) {
    EXPECT_TRUE(ValueOf(service_.LoadAssetBundle(key).Error())) << key;
  }
  EXPECT_TRUE(backend_.Requests.empty());
  EXPECT_TRUE(local_.Loads.empty());
}

// Record and list agree on 3, so the device is tried first. After the rejection the service asks
// the server for the same version, and the operation the caller already holds receives that
// bundle.
TEST_F(BundleServiceTest, ALocalBundleThatCannotBeLoadedFallsBackToTheServer) {
  cache_.AddCache("em_7", 3, 1);
  ServerLists({{"em_7", "3"}});
  const AssetBundleOperation load = service_.LoadAssetBundle("em_7");
  local_.Pending[0].Reject(AssetBundleError("no bundle could be read"));
  ASSERT_EQ(backend_.Requests.size(), 1U);
  EXPECT_EQ(backend_.Requests[0], (std::pair<std::string, uint32_t>{"em_7", 3}));
  const Bundle bundle = MakeBundle(3);
  backend_.Pending[0].OnSuccess(bundle);
  EXPECT_EQ(ValueOf(load.Success()), bundle);
}

TEST_F(BundleServiceTest, ANewerVersionReplacesALoadedBundleAndAFailedReplacementIsTriedAgain) {
  cache_.AddCache("em_7", 3, 1);
  ServerLists({{"em_7", "3"}});
  service_.LoadAssetBundle("em_7");
  const Bundle old = MakeBundle(3);
  local_.Pending[0].Resolve(old);

  // The new list alone starts the replacement, with no caller asking. The old bundle is unloaded
  // at once, although the test still holds a pointer to it.
  ServerLists({{"em_7", "4"}});
  EXPECT_FALSE(old->IsLoaded());
  ASSERT_EQ(backend_.Requests.size(), 1U);
  backend_.Pending[0].OnError(AssetBundleError("down"));
  service_.LoadAssetBundle("em_7");
  ASSERT_EQ(backend_.Requests.size(), 2U) << "a failed replacement is not kept";
  EXPECT_EQ(backend_.Requests[1], (std::pair<std::string, uint32_t>{"em_7", 4}));
}

}  // namespace lw

namespace lw {

struct NoTransport final : IBundleTransport {
  void Fetch(IDisposer&, const std::string&, Callback<void(float)>, Callback<void(const BundleTransfer&)>) override {
    ADD_FAILURE() << "a local load uses no network";
  }
};

// The loader reads from the same bundles_ and cache_ that the test fills. Stored bytes that are no
// bundle fail the load and remove the record, so the second half has to record em_7 again, now
// with real bytes and their checksum.
TEST_F(BundleServiceTest, ALocalLoadThatFindsNoReadableBundleFailsAndForgetsTheRecord) {
  NoTransport transport;
  WebRequestFactory requests(transport, bundles_, log_);
  AssetBundleLocalLoader loader(requests, cache_, bundles_, log_, project_);
  cache_.AddCache("em_7", 3, 0);
  bundles_.Store("em_7", 3, "no bundle");
  std::optional<Failure> failure;
  loader.LoadAssetBundle("em_7", 3, 0)
      .Then(
          project_, [](const Bundle&) {}, [&](const Failure& why) { failure = why; });
  RunFrames();
  ASSERT_TRUE(failure);
  EXPECT_FALSE(cache_.IsCached("em_7"));

  const std::string bytes = ReadContent("bundles/event_lanterns");
  cache_.AddCache("em_7", 3, BundleCrc(bytes));
  bundles_.Store("em_7", 3, bytes);
  Bundle loaded;
  loader.LoadAssetBundle("em_7", 3, BundleCrc(bytes)).Then(project_, [&](const Bundle& bundle) { loaded = bundle; });
  RunFrames();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Version(), 3U);
}

// A bundle recorded but not on the device, as after a run on a full disk, is fetched again without an error.
TEST_F(BundleServiceTest, ARecordedBundleThatIsNotOnTheDeviceIsFetchedAgainWithoutAnError) {
  NoTransport transport;
  WebRequestFactory requests(transport, bundles_, log_);
  AssetBundleLocalLoader loader(requests, cache_, bundles_, log_, project_);
  // This service works beside the fixture's own and shares its record, keys and disposable. It and
  // the loader are locals that end before TearDown, so the test disposes project_ itself.
  AssetBundleService service{backend_, cache_, loader, keys_, bundles_, log_, project_};
  cache_.AddCache("emcandy", 3, 0);
  ServerLists({{"emcandy", "3"}});
  const AssetBundleOperation load = service.LoadAssetBundle("emcandy");
  RunFrames();
  ASSERT_EQ(backend_.Requests.size(), 1U);
  EXPECT_EQ(backend_.Requests[0], (std::pair<std::string, uint32_t>{"emcandy", 3}));
  // The stale record is dropped, so that the next load does not look on the device in vain.
  EXPECT_FALSE(cache_.IsCached("emcandy"));
  for (const std::string& line : log_.Lines) EXPECT_EQ(line.find("Could not load"), std::string::npos) << line;
  project_.Dispose();  // before the service and its loader go
}

}  // namespace lw
