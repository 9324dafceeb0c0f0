#include "standins/backend/bundles.h"

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_request.h"
#include "backend/server_calls/server_call_logger.h"
#include "engine/core/content_files.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {

class BundleServerTest : public testing::Test {
 protected:
  void SetUp() override { server_.SetMode(StandInBundleMode::Working); }
  void TearDown() override { server_.SetMode(StandInBundleMode::Working); }

  // The bytes that one fetch brings, with each share of progress on the way.
  struct Fetched {
    std::vector<float> Shares;
    std::optional<BundleTransfer> Transfer;
  };
  // The result is shared with both callbacks, which fill it in after this returns. An empty
  // Transfer therefore means that the fetch has not ended yet.
  std::shared_ptr<Fetched> Fetch(const std::string& url) {
    auto fetched = std::make_shared<Fetched>();
    server_.Fetch(
        owner_, url, [fetched](float share) { fetched->Shares.push_back(share); },
        [fetched](const BundleTransfer& transfer) { fetched->Transfer = transfer; });
    return fetched;
  }

  const std::string bytes_ = ReadContent("bundles/event_lanterns");
  StandInNetwork network_;
  // Built from network_, so it must be declared after it. owner_ comes later still and is
  // destroyed first, while the server stands.
  StandInBundleServer server_{network_};
  CompositeDisposable owner_;
};

TEST_F(BundleServerTest, SendsTheFileInPiecesOverTwoSeconds) {
  const auto fetched = Fetch("local://bundles/event_lanterns?expires=1");
  RunSeconds(1);
  EXPECT_FALSE(fetched->Transfer);
  // Progress moves in steps, so half the time gives a share only near a half.
  EXPECT_NEAR(fetched->Shares.back(), 0.5, 0.06);
  RunSeconds(1.1);
  ASSERT_TRUE(fetched->Transfer);
  EXPECT_EQ(fetched->Transfer->Result, BundleTransfer::Outcome::Received);
  EXPECT_EQ(fetched->Transfer->Bytes, bytes_);
  EXPECT_EQ(fetched->Shares.size(), size_t{StandInBundleServer::Pieces});
}

TEST_F(BundleServerTest, MisbehavesAsItIsTold) {
  // The fetches overlap, as no time passes between them: each must keep the mode it was started
  // in, whatever is set afterwards.
  server_.SetMode(StandInBundleMode::Corrupt);
  const auto corrupt = Fetch("local://bundles/event_lanterns");
  server_.SetMode(StandInBundleMode::Missing);
  const auto missing = Fetch("local://bundles/event_lanterns");
  server_.SetMode(StandInBundleMode::Stall);
  const auto stalled = Fetch("local://bundles/event_lanterns");
  // Started while the mode is Stall, yet expected to be refused: a bundle that does not exist has
  // nothing to stall on.
  const auto unknown = Fetch("local://bundles/no_such_bundle");
  RunSeconds(5);
  ASSERT_TRUE(corrupt->Transfer);
  EXPECT_EQ(corrupt->Transfer->Bytes.size(), bytes_.size());
  // The damaged bytes keep their length, so the checksum has to tell them apart.
  EXPECT_NE(BundleCrc(corrupt->Transfer->Bytes), BundleCrc(bytes_));
  for (const auto& refused : {missing, unknown}) {
    ASSERT_TRUE(refused->Transfer);
    EXPECT_EQ(refused->Transfer->Result, BundleTransfer::Outcome::Refused);
  }
  EXPECT_FALSE(stalled->Transfer);
  EXPECT_EQ(stalled->Shares.back(), 0.5F);
}

TEST_F(BundleServerTest, NothingConnectsWhileTheNetworkIsCutAndATransferBreaksOff) {
  const auto broken = Fetch("local://bundles/event_lanterns");
  RunSeconds(1);
  network_.SetOnline(false);
  // Started after the cut, whereas the other fetch is halfway through; both must fail within 0.2
  // seconds.
  const auto offline = Fetch("local://bundles/event_lanterns");
  RunSeconds(0.2);
  for (const auto& failed : {broken, offline}) {
    ASSERT_TRUE(failed->Transfer);
    EXPECT_EQ(failed->Transfer->Result, BundleTransfer::Outcome::ConnectionFailed);
  }
}

// The server's transfers counted, to see that none runs beside another.
struct CountingTransport final : IBundleTransport {
  explicit CountingTransport(IBundleTransport& inner) : Inner(inner) {}
  void Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
             Callback<void(const BundleTransfer&)> done) override {
    ++Started;
    ++Running;
    // Running falls when the owner is disposed, not when the transfer reports its end, so a
    // transfer that never calls back is counted out too. The callback holds this object, which
    // must outlive the owner.
    owner.OnDisposal([this] { --Running; });
    Inner.Fetch(owner, url, progress, done);
  }
  IBundleTransport& Inner;
  int Started = 0;
  int Running = 0;
};

struct Online final : IConnectionProvider {
  ReadOnlyProperty<bool> IsConnected() const override { return ReadOnlyProperty<bool>::Constant(true); }
};

TEST_F(BundleServerTest, AStalledDownloadIsAbortedAndTriedAgainThirtySecondsLater) {
  const TemporaryFolder folder;
  VersionedBundleCache cache(VersionedBundleCache::FolderIn(folder.Path()));
  CountingTransport transport(server_);
  LogLines log;
  WebRequestFactory requests(transport, cache, log);
  CompositeDisposable project;
  AssetBundleCallExecutor executor(requests, project);
  Online online;
  ServerCallLogger callLogger(log);
  ServerCallQueue queue(online, callLogger);

  server_.SetMode(StandInBundleMode::Stall);
  IServerCall<std::shared_ptr<AssetBundle>>& call =
      queue.Request(executor, AssetBundleRequestData("local://bundles/event_lanterns", 1, BundleCrc(bytes_)));
  std::shared_ptr<AssetBundle> received;
  call.OnSuccess(owner_, [&](const std::shared_ptr<AssetBundle>& bundle) { received = bundle; });
  RunSeconds(1.5);
  EXPECT_EQ(transport.Running, 1);
  RunSeconds(10);
  EXPECT_EQ(transport.Running, 0) << "the stalled transfer ends with its attempt";
  server_.SetMode(StandInBundleMode::Working);
  // This reaches 39.5 seconds, just short of the second attempt. The next 4.5 seconds leave room
  // for its start and for the two seconds that a working transfer takes.
  RunSeconds(28);
  EXPECT_EQ(transport.Started, 1);
  RunSeconds(4.5);
  EXPECT_EQ(transport.Started, 2);
  ASSERT_TRUE(received);
  // The cache knows the bundle by the last part of its address and the version requested.
  EXPECT_EQ(cache.Read("event_lanterns", 1), bytes_);
  queue.Dispose();
  project.Dispose();
}

}  // namespace lw
