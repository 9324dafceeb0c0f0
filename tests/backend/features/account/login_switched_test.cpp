/*
 * Drives LoginSwitchedTracker with account ids set by hand and checks, through a bus that records
 * what is published, that a change between two different ids is reported and a repeated one is
 * not.
 */
#include "analytics/analytics_bus.h"
#include "backend/connections/login.h"
#include "backend/features/account/login_flow.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Both id properties read the one Id, so a Set moves the current and the latest account together.
struct LatestId final : ILoginProvider {
  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return Id; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return ReadOnlyProperty<bool>::Constant(true); }
  ReactiveProperty<std::optional<std::string>> Id;
};

struct Reports final : IAnalyticsBus {
  void Publish(const std::string& name, Json payload) override { Sent.push_back(name + " " + payload.ToString()); }
  std::vector<std::string> Sent;
};

TEST(LoginSwitchedTracker, ReportsAMoveFromOneAccountToAnotherAndNothingElse) {
  CompositeDisposable owner;
  LatestId login;
  Reports analytics;
  LoginSwitchedTracker tracker(login, analytics, owner);
  tracker.Initialize();
  login.Id.Set("1D000001");  // the first login on this device
  // Notifies with an unchanged id: a tracker that counted notifications instead of comparing ids
  // would report a switch here.
  login.Id.SetValueAndForceNotify("1D000001");
  EXPECT_TRUE(analytics.Sent.empty());
  login.Id.Set("1D000002");
  login.Id.Set("1D000002");
  EXPECT_EQ(analytics.Sent,
            std::vector<std::string>{R"(BackendAccountSwitch {"oldBackendId":"1D000001","newBackendId":"1D000002"})"});
  owner.Dispose();
}

}  // namespace
}  // namespace lw
