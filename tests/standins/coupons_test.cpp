#include "standins/coupons.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backend/connections/request_ids.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "framework/lifetime/disposer.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

class StandInCoupons : public testing::Test {
 protected:
  StandInCoupons() { Platform::Get().DataDir = folder_.Path(); }
  ~StandInCoupons() override { owner_.Dispose(); }

  // The answer's status to a request of that id: 0 invalid, 1 valid, 2 not checked.
  std::int64_t Redeem(const std::string& code, const std::string& requestId = "request-1") {
    std::optional<HttpResponse> answer;
    HttpRequest request{
        .Method = "POST", .Url = StandInCouponService::Url, .Body = Json::Object({{"token", code}}).ToString()};
    if (!requestId.empty()) request.Headers.Set(RequestIdHeader, requestId);
    coupons_.Send(owner_, request, [&answer](const HttpResponse& response) { answer = response; });
    RunSeconds(1);
    EXPECT_TRUE(answer);
    return answer ? Json::Parse(answer->Body).At("status").AsInt64() : -1;
  }
  std::string Ledger() const { return folder_.File("standin_coupons.json"); }

  TemporaryFolder folder_;
  StandInNetwork network_;
  LogLines log_;
  StandInCouponService coupons_{network_, log_};
  CompositeDisposable owner_;
};

// A code pays the player once: the request that took it is answered alike when it comes again, since its first answer
// may have been lost, and every other request for it is invalid, as a real service answers a code redeemed before.
TEST_F(StandInCoupons, ACodeIsTakenByOneRequestAlone) {
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 1);
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 1);
  EXPECT_EQ(Redeem(StandInCouponService::Code, "second"), 0);
  EXPECT_EQ(Redeem(StandInCouponService::Code, ""), 0);
  EXPECT_EQ(files::Read(Ledger()), R"([{"Code":"GOLDRUSH","Request":"first"}])");
  // A ledger that names the code alone, as one written before the requests had ids, takes no request again.
  files::Replace(Ledger(), R"(["GOLDRUSH"])");
  EXPECT_EQ(Redeem(StandInCouponService::Code, ""), 0);
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 0);
}

// A damaged ledger is kept aside with what it held, not written over; the code is taken anew.
TEST_F(StandInCoupons, SetADamagedLedgerAside) {
  for (const char* damaged : {"[\"GOLDRUSH\"", "{\"GOLDRUSH\": true}", "[7]"}) {
    files::Remove(Ledger());
    files::Replace(Ledger(), damaged);
    log_.Lines.clear();
    EXPECT_EQ(Redeem(StandInCouponService::Code), 1) << damaged;
    EXPECT_EQ(Redeem(StandInCouponService::Code), 1) << damaged;
    EXPECT_EQ(Redeem("NUGGET"), 0) << damaged;
    EXPECT_EQ(files::Read(Ledger()), R"([{"Code":"GOLDRUSH","Request":"request-1"}])") << damaged;
    EXPECT_EQ(log_.Lines.size(), 1u) << damaged;
  }
  EXPECT_EQ(files::Read(Ledger() + ".damaged-1"), "[\"GOLDRUSH\"");
  EXPECT_EQ(files::Read(Ledger() + ".damaged-3"), "[7]");
}

// A ledger that cannot be read at all stays as it is, and no code can be checked.
TEST_F(StandInCoupons, CheckNoCodeWhileTheLedgerCannotBeRead) {
  files::CreateFolder(Ledger());
  EXPECT_EQ(Redeem(StandInCouponService::Code), 2);
  EXPECT_EQ(Redeem(StandInCouponService::Code), 2);
  EXPECT_FALSE(files::Exists(Ledger() + ".damaged-1"));
}

// A code that the ledger cannot note (as on a full disk) is not given: it stays unverified, and is given once the
// ledger can be written.
TEST_F(StandInCoupons, GiveNoCodeThatTheLedgerCannotNote) {
  files::CreateFolder(Ledger() + ".tmp");
  EXPECT_EQ(Redeem(StandInCouponService::Code), 2);
  EXPECT_FALSE(files::Exists(Ledger()));
  std::filesystem::remove(Ledger() + ".tmp");
  EXPECT_EQ(Redeem(StandInCouponService::Code), 1);
  EXPECT_EQ(files::Read(Ledger()), R"([{"Code":"GOLDRUSH","Request":"request-1"}])");
}

}  // namespace
}  // namespace lw
