#include "backend/bundles/bundle_transport.h"

#include <gtest/gtest.h>

#include "framework/lifetime/disposer.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Notes the addresses that it was asked for.
struct NotingTransport final : IBundleTransport {
  void Fetch(IDisposer&, const std::string& url, Callback<void(float)>,
             Callback<void(const BundleTransfer&)>) override {
    asked.push_back(url);
  }
  std::vector<std::string> asked;
};

// The server's addresses go over https, or to the stand-in inside the game; plain http only under the origin of an
// address that a person wrote into the settings.
TEST(BundleTransports, FetchPlainHttpOnlyFromTheOriginInTheSettings) {
  EXPECT_EQ(OriginOf("http://127.0.0.1:8080/v1/call"), "http://127.0.0.1:8080/");
  EXPECT_EQ(OriginOf("http://backend.example"), "http://backend.example/");
  EXPECT_EQ(OriginOf("em_7"), "");
  EXPECT_EQ(OriginOf("http:///x"), "");

  NotingTransport web;
  NotingTransport standIn;
  BundleTransportByScheme transports;
  transports.Add("local", standIn);
  transports.Add("https", web);
  transports.AddOrigin("http://127.0.0.1:8080/v1", web);
  CompositeDisposable owner;
  std::vector<std::string> refused;
  for (const char* url : {"https://cdn.example/em_7", "local://bundles/em_7", "http://127.0.0.1:8080/bundles/em_7",
                          "http://cdn.example/em_7", "http://127.0.0.1:8081/em_7", "http://127.0.0.1:8080.evil/em_7",
                          "ftp://cdn.example/em_7", "em_7"}) {
    transports.Fetch(
        owner, url, [](float) {},
        [&refused, url](const BundleTransfer& transfer) {
          if (transfer.Result == BundleTransfer::Outcome::Refused) refused.emplace_back(url);
        });
  }
  RunFrames(2);
  EXPECT_EQ(web.asked, (std::vector<std::string>{"https://cdn.example/em_7", "http://127.0.0.1:8080/bundles/em_7"}));
  EXPECT_EQ(standIn.asked, std::vector<std::string>{"local://bundles/em_7"});
  EXPECT_EQ(refused, (std::vector<std::string>{"http://cdn.example/em_7", "http://127.0.0.1:8081/em_7",
                                               "http://127.0.0.1:8080.evil/em_7", "ftp://cdn.example/em_7", "em_7"}));
  owner.Dispose();
}

}  // namespace
}  // namespace lw
