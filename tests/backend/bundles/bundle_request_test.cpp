/*
 * Drives single bundle requests through the factory, with the test in the part of the network. A
 * request with an address goes to the transport, and its bytes are checked against the checksum
 * and stored before they count as a response; a request with a bare name is read from the device
 * instead. A request ends with a bundle, with an error, or complete but with neither when the
 * bytes are wrong; an aborted one does not complete at all. Local loads and refused addresses show
 * their result once frames have run.
 */
#include "backend/bundles/bundle_request.h"

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_transport.h"
#include "engine/core/content_files.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {

// A transport that the test drives by hand.
struct FakeTransport final : IBundleTransport {
  // Only the callbacks of the latest Fetch are kept, so a test finishes one transfer before it
  // starts the next. The disposal hook counts aborts, whether the request or its owner ended the
  // transfer.
  void Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
             Callback<void(const BundleTransfer&)> done) override {
    Urls.push_back(url);
    Progress = progress;
    Done = done;
    owner.OnDisposal([this] { ++Aborted; });
  }

  std::vector<std::string> Urls;
  Callback<void(float)> Progress;
  Callback<void(const BundleTransfer&)> Done;
  int Aborted = 0;
};

class BundleRequestTest : public testing::Test {
 protected:
  // The version is 4 for every request, which is why the tests look for version 4 in the cache.
  std::shared_ptr<AssetBundleExecution> Send(const std::string& url, uint32_t crc) {
    return factory_.SendRequest(owner_, AssetBundleRequestData(url, 4, crc));
  }

  const std::string bytes_ = ReadContent("bundles/event_lanterns");
  const uint32_t crc_ = BundleCrc(bytes_);
  const TemporaryFolder folder_;
  VersionedBundleCache cache_{VersionedBundleCache::FolderIn(folder_.Path())};
  FakeTransport transport_;
  LogLines log_;
  WebRequestFactory factory_{transport_, cache_, log_};
  CompositeDisposable owner_;
};

// The stored name is the last part of the address without its query. A share that repeats the one
// before is not reported again, and completion adds the final 1: 0.2, 0.2, 0.5 arrive as 0.2, 0.5,
// 1.
TEST_F(BundleRequestTest, ADownloadIsCheckedStoredAndThenServedFromTheDevice) {
  const auto download = Send("https://cdn.example/b/event_lanterns?sig=1", crc_);
  std::vector<float> shares;
  int completions = 0;
  download->OnProgress([&](float share) { shares.push_back(share); });
  download->OnComplete([&] { ++completions; });
  for (const float share : {0.2F, 0.2F, 0.5F}) transport_.Progress(share);
  EXPECT_FALSE(cache_.Contains("event_lanterns", 4)) << "nothing is stored before the whole file is there";
  transport_.Done({.Bytes = bytes_});
  EXPECT_EQ(shares, (std::vector<float>{0.2F, 0.5F, 1}));
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(download->Response());
  EXPECT_EQ(download->Response()->Version(), 4U);
  EXPECT_EQ(cache_.Read("event_lanterns", 4), bytes_);
  download->OnComplete([&] { ++completions; });
  EXPECT_EQ(completions, 2) << "a late handler runs at once";

  const auto local = Send("event_lanterns", crc_);
  RunFrames();
  EXPECT_EQ(transport_.Urls.size(), 1U) << "the stored version needs no network";
  ASSERT_TRUE(local->Response());
  EXPECT_FALSE(local->Error());
}

// Bytes that arrive but do not match are not an Error, unlike a refused connection: the request
// completes without a response, and the reason stands in Exception.
TEST_F(BundleRequestTest, AWrongChecksumStoresNothingAndCompletesWithoutABundle) {
  const auto download = Send("https://cdn.example/b/event_lanterns", crc_ + 1);
  transport_.Done({.Bytes = bytes_});
  EXPECT_FALSE(download->Error());
  EXPECT_FALSE(download->Response());
  EXPECT_FALSE(cache_.Contains("event_lanterns", 4));
  EXPECT_NE(download->Exception().find("checksum"), std::string::npos) << "the call reports the reason";
  EXPECT_TRUE(log_.Lines.empty()) << "and writes it, once for all its retries";

  // Wrong bytes under the right name and version: the local load compares the checksum too and
  // removes the stored file.
  cache_.Store("event_lanterns", 4, "damaged on the disk");
  const auto local = Send("event_lanterns", crc_);
  RunFrames();
  EXPECT_FALSE(local->Response());
  EXPECT_FALSE(cache_.Contains("event_lanterns", 4)) << "so that the next attempt downloads it";
}

TEST_F(BundleRequestTest, FailuresToConnectOrRefusalsAreErrors) {
  const auto download = Send("https://cdn.example/b/event_lanterns", crc_);
  transport_.Done({.Result = BundleTransfer::Outcome::Refused, .Error = "404 Not Found"});
  EXPECT_TRUE(download->Error());
  EXPECT_EQ(download->Exception(), "404 Not Found");
}

TEST_F(BundleRequestTest, AnAbortedTransferEndsSilentlyAndStoresNothing) {
  const auto download = Send("https://cdn.example/b/event_lanterns", crc_);
  int completions = 0;
  download->OnComplete([&] { ++completions; });
  download->Abort();
  EXPECT_EQ(transport_.Aborted, 1);
  EXPECT_EQ(completions, 0);

  const auto second = Send("https://cdn.example/b/event_lanterns", crc_);
  // The count goes from 1 to 2 and not to 3, because the transfer aborted before is no longer tied
  // to the owner.
  owner_.Dispose();
  EXPECT_EQ(transport_.Aborted, 2) << "so does one whose owner ends";
  EXPECT_FALSE(cache_.Contains("event_lanterns", 4));
}

// The last part of each address is ".." or empty, so there is no name to store a bundle under. The
// request fails before the transport is asked.
TEST_F(BundleRequestTest, AnAddressThatNamesNoBundleFailsAndIsNotTriedAgain) {
  for (const char* url : {"https://cdn.example/b/..", "https://cdn.example/b/", "../../savegame.json/.."}) {
    const auto download = Send(url, crc_);
    RunFrames();
    EXPECT_TRUE(download->Error()) << url;
  }
  EXPECT_TRUE(transport_.Urls.empty());
  const AssetBundleRequestData request("em_7", 7, 123);
  EXPECT_EQ(request.BundleVersion, 7U);
  EXPECT_EQ(request.Crc, 123U);
  EXPECT_EQ(request.Timeout(), 10);
  EXPECT_EQ(request.TimeUntilRetry(), 30);
  EXPECT_TRUE(request.ShouldRetryOnTimeout(1000));
  // The kind of failure decides here, not the number: an IoError is retried even at 1000, an
  // address error not even at 0.
  EXPECT_TRUE(request.ShouldRetryOnError(IoError("x"), 1000));
  EXPECT_FALSE(request.ShouldRetryOnError(BundleAddressError("x"), 0));
}

}  // namespace lw
