#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/disposable.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "standins/backend/server_state.h"
#include "standins/backend/social.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"
#include "standins/social_network.h"
#include "support/log_lines.h"
#include "support/standin_session.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The stand-in's social calls over a stored state whose entries for players 7 and 9 are no records.
class SocialState : public testing::Test {
 protected:
  SocialState() {
    Platform::Get().DataDir = folder_.Path();
    const Json social = Json::Object({{"7", "x"}, {"8", Json::Object({{"Referrer", "7"}})}, {"9", 5}});
    files::Replace(folder_.File(StandInBackend::StateFile),
                   Json::Object({{"State", Json::Object({{"Social", social}})}}).ToString());
    standIn_.emplace(network_, log_);
    serverState_.emplace(*standIn_);
    HandleSocialCalls(*standIn_, *serverState_, social_);
  }
  ~SocialState() override { owner_.Dispose(); }

  Json Result(const std::string& function, const Json& argument) {
    const std::string body = Json::Object({{"Player", "7"}, {"Argument", argument}}).ToString();
    const HttpRequest request{.Method = "POST", .Url = "local://backend/" + function, .Body = body};
    const HttpResponse answer = *standIn_->Answer(InSessionOf(*standIn_, "7", request));
    EXPECT_EQ(answer.Status, 200) << answer.Body;
    return Json::Parse(answer.Body).At("Result");
  }

  bool Told(const std::string& path) const {
    return std::ranges::count_if(log_.Lines, [&](const std::string& line) {
             return line.find("state Social/" + path + " does not read") != std::string::npos;
           }) == 1;
  }

  TemporaryFolder folder_;
  StandInNetwork network_;
  LogLines log_;
  CompositeDisposable owner_;
  StandInSocialNetwork social_{network_, log_, owner_};
  std::optional<StandInBackend> standIn_;
  std::optional<StandInServerState> serverState_;
};

// An entry that is no record costs itself, whichever player's it is: it counts for nothing, each says so once in a run,
// and the next change of the part leaves it out, while the records beside it stand.
TEST_F(SocialState, AnEntryThatIsNoRecordCostsItselfWithALine) {
  EXPECT_EQ(Result("getInitialState", Json::Object()).At("FriendReferrals").At("ReferredFriendsAmount"), Json(1));
  EXPECT_TRUE(Told("7"));
  EXPECT_TRUE(Told("9"));

  Result("setReferrer", Json::Object({{"Referrer", "8"}}));
  EXPECT_EQ(standIn_->State("Social"),
            Json::Object({{"7", Json::Object({{"Referrer", "8"}})}, {"8", Json::Object({{"Referrer", "7"}})}}))
      << standIn_->State("Social").ToString();
  EXPECT_TRUE(Told("7"));
  EXPECT_TRUE(Told("9"));
}

}  // namespace
}  // namespace lw
