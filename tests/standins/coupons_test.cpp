#include "standins/coupons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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

  // As a new run finds the data folder: the ledger is read anew at its first request.
  void Restart() { coupons_.emplace(network_, log_); }

  // The answer's status to a request of that id: 0 invalid, 1 valid, 2 not checked.
  std::int64_t Redeem(const std::string& code, const std::string& requestId = "request-1") {
    std::optional<HttpResponse> answer;
    HttpRequest request{
        .Method = "POST", .Url = StandInCouponService::Url, .Body = Json::Object({{"token", code}}).ToString()};
    if (!requestId.empty()) request.Headers.Set(RequestIdHeader, requestId);
    coupons_->Send(owner_, request, [&answer](const HttpResponse& response) { answer = response; });
    RunSeconds(1);
    EXPECT_TRUE(answer);
    return answer ? Json::Parse(answer->Body).At("status").AsInt64() : -1;
  }
  // The answer to a request at `url` with that body.
  HttpResponse Ask(const char* url, const std::string& body = "{}") {
    std::optional<HttpResponse> answer;
    coupons_->Send(owner_, {.Method = "POST", .Url = url, .Body = body},
                   [&answer](const HttpResponse& response) { answer = response; });
    RunSeconds(1);
    EXPECT_TRUE(answer);
    return answer.value_or(HttpResponse{});
  }
  std::string Taken() { return Ask(StandInCouponService::TakenUrl).Body; }
  int Paid(const std::string& requestId) {
    return Ask(StandInCouponService::PaidUrl, Json::Object({{"request", requestId}}).ToString()).Status;
  }
  std::string Ledger() const { return folder_.File("standin_coupons.json"); }

  TemporaryFolder folder_;
  StandInNetwork network_;
  LogLines log_;
  std::optional<StandInCouponService> coupons_{std::in_place, network_, log_};
  CompositeDisposable owner_;
};

// A code pays the player once: the request that took it is answered alike when it comes again, since its first answer
// may have been lost, and every other request for it is invalid, as a real service answers a code redeemed before.
TEST_F(StandInCoupons, ACodeIsTakenByOneRequestAlone) {
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 1);
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 1);
  EXPECT_EQ(Redeem(StandInCouponService::Code, "second"), 0);
  EXPECT_EQ(Redeem(StandInCouponService::Code, ""), 0);
  EXPECT_EQ(files::Read(Ledger()), R"([{"Code":"GOLDRUSH","Request":"first","Paid":false}])");
  // A ledger that names the code alone, as one written before the requests had ids, takes no request again.
  files::Replace(Ledger(), R"(["GOLDRUSH"])");
  Restart();
  EXPECT_EQ(Redeem(StandInCouponService::Code, ""), 0);
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 0);
}

// A damaged ledger keeps the codes that read as taken, each whatever else of its entry was damaged, and counts one
// whose grant does not read as held. It tells of its damage once, at the first request, and is written back without it.
// One of which none reads is kept aside with what it held, not written over, and the code is taken anew.
TEST_F(StandInCoupons, ADamagedLedgerCostsWhatIsDamaged) {
  const struct {
    const char* Stored;
    bool Taken;
    bool SetAside;
  } cases[] = {{"[\"GOLDRUSH\"", true, false},
               {R"([{"Code":"GOLDRUSH","Request":"x","Paid":true}, 7, {"Code": "NUG"GET"}])", true, false},
               {R"([{"Code":"GOLDRUSH","Request":"x","Paid":fals}])", true, false},
               {R"([{"Code":"GOLDRUSH","Request":7,"Paid":false}])", true, false},
               {R"([{"Code":"GOLDRUSH","Request":"x)", true, false},
               {"{\"GOLDRUSH\": true}", false, true},
               {"[7]", false, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Stored);
    files::Remove(Ledger());
    files::Remove(Ledger() + ".damaged-1");
    files::Replace(Ledger(), each.Stored);
    Restart();
    log_.Lines.clear();
    EXPECT_EQ(Redeem(StandInCouponService::Code), each.Taken ? 0 : 1);
    EXPECT_FALSE(log_.Lines.empty());
    const size_t told = log_.Lines.size();
    EXPECT_EQ(Redeem("NUGGET"), 0);
    EXPECT_EQ(Taken(), each.Taken
                           ? R"({"taken":[]})"
                           : R"({"taken":[{"couponCode":"GOLDRUSH","request":"request-1","superCashAmount":1500.0}]})");
    EXPECT_EQ(Redeem(StandInCouponService::Code, "request-2"), 0);
    EXPECT_EQ(log_.Lines.size(), told);
    EXPECT_EQ(files::Exists(Ledger() + ".damaged-1"), each.SetAside);
    if (each.SetAside) {
      EXPECT_EQ(files::Read(Ledger() + ".damaged-1"), each.Stored);
    }
    // The next run reads a whole ledger, which still holds the code as taken.
    Restart();
    EXPECT_EQ(Redeem(StandInCouponService::Code, "request-3"), 0);
    EXPECT_EQ(log_.Lines.size(), told);
  }
}

// The service's record lists each code taken until the game says that a save holds its grant, and a grant is held
// only once the ledger says so: a write that fails answers 503 and leaves the code listed. A code noted before the
// game said so counts as held.
TEST_F(StandInCoupons, ListTheCodesTakenUntilTheirGrantIsHeld) {
  EXPECT_EQ(Taken(), R"({"taken":[]})");
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 1);
  const std::string listed = R"({"taken":[{"couponCode":"GOLDRUSH","request":"first","superCashAmount":1500.0}]})";
  EXPECT_EQ(Taken(), listed);
  EXPECT_EQ(Paid("second"), 404);
  EXPECT_EQ(Paid(""), 404);
  EXPECT_EQ(Taken(), listed);

  coupons_->FailLedgerWrites(1);
  EXPECT_EQ(Paid("first"), 503);
  EXPECT_EQ(Taken(), listed);
  EXPECT_EQ(Paid("first"), 200);
  EXPECT_EQ(Taken(), R"({"taken":[]})");
  EXPECT_EQ(Paid("first"), 200);
  // The request that took it is still answered alike.
  EXPECT_EQ(Redeem(StandInCouponService::Code, "first"), 1);
  EXPECT_EQ(Taken(), R"({"taken":[]})");

  files::Replace(Ledger(), R"([{"Code":"GOLDRUSH","Request":"first"}])");
  Restart();
  EXPECT_EQ(Taken(), R"({"taken":[]})");
  files::Remove(Ledger());
  files::CreateFolder(Ledger());
  Restart();
  EXPECT_EQ(Ask(StandInCouponService::TakenUrl).Status, 503);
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
  EXPECT_EQ(files::Read(Ledger()), R"([{"Code":"GOLDRUSH","Request":"request-1","Paid":false}])");
}

}  // namespace
}  // namespace lw
