#include <gtest/gtest.h>

#include <string>

#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "standins/backend/bundles.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/rounds.h"
#include "support/standin_session.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The stand-in's bundle calls over a stored state, in a fresh data folder.
class BundleEvents : public testing::Test {
 protected:
  BundleEvents() { Platform::Get().DataDir = folder_.Path(); }

  void Store(const Json& events) {
    files::Replace(folder_.File(StandInBackend::StateFile),
                   Json::Object({{"State", Json::Object({{"BundleEvents", events}})}}).ToString());
  }

  // Sends one event, as the game writes one when a bundle is fetched, and gives the events that the state then keeps.
  Json Write(int number) {
    StandInBackend standIn(network_, log_);
    StandInServerState serverState(standIn);
    HandleBundleCalls(standIn, serverState);
    const std::string body = Json::Object({{"Player", "7"}, {"Argument", Json::Object({{"N", number}})}}).ToString();
    const HttpRequest request{.Method = "POST", .Url = "local://backend/writeToEventStream", .Body = body};
    EXPECT_EQ(standIn.Answer(InSessionOf(standIn, "7", request))->Status, 200);
    return standIn.State("BundleEvents");
  }

  static Json Numbered(int first, int last) {
    Json events = Json::Array();
    for (int number = first; number <= last; ++number) events.Append(Json::Object({{"N", number}}));
    return events;
  }

  TemporaryFolder folder_;
  StandInNetwork network_;
  LogLines log_;
};

// The state keeps the latest 50 events in the order they came, the new one last, however many were stored before it:
// LODEWORKS_ROUNDS=1000000 stores a million.
TEST_F(BundleEvents, TheStateKeepsTheLatestFiftyInTheirOrder) {
  const int stored = RoundsOr(1'000);
  struct Case {
    Json Stored;
    int Written;
    Json Kept;
  };
  const Case cases[] = {
      {Json(), 1, Numbered(1, 1)},
      {Json("x"), 1, Numbered(1, 1)},
      {Numbered(1, 3), 4, Numbered(1, 4)},
      {Numbered(1, 49), 50, Numbered(1, 50)},
      {Numbered(1, 50), 51, Numbered(2, 51)},
      {Numbered(1, stored), stored + 1, Numbered(stored - 48, stored + 1)},
  };
  for (const Case& test : cases) {
    Store(test.Stored);
    EXPECT_EQ(Write(test.Written), test.Kept) << test.Stored.Size() << " stored";
  }
}

}  // namespace
}  // namespace lw
