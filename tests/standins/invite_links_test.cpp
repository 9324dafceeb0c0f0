#include "standins/invite_links.h"

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "framework/lifetime/disposer.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// A link carries its data through any text, and only our own links are read.
TEST(StandInInviteLinks, ALinkCarriesItsCustomDataThereAndBack) {
  Logger logger("Test");
  const StandInInviteLinks links(logger);
  const ShareCustomData data{{"content", "AddFriends"}, {"PlayFabId", "1D 7&=%"}, {"ReferrerId", "ü"}};
  const std::string link = links.InviteLink(data);
  EXPECT_TRUE(link.starts_with("lodeworks://invite?content=AddFriends&PlayFabId="));
  EXPECT_EQ(StandInInviteLinks::ParseInviteLink(link), data);
  for (const char* foreign :
       {"https://example.com/?content=x", "lodeworks://invite?novalue", "lodeworks://invite?a=%4"}) {
    EXPECT_EQ(StandInInviteLinks::ParseInviteLink(foreign), std::nullopt) << foreign;
  }
}

// A share is noted in shares.jsonl; one that cannot be (the file cannot be written) fails, with a line.
TEST(StandInInviteLinks, AShareThatCannotBeNotedFails) {
  TemporaryFolder folder;
  Platform::Get().DataDir = folder.Path();
  LogLines log;
  StandInInviteLinks links(log);
  CompositeDisposable owner;
  std::vector<std::string> settled;
  const auto share = [&] {
    links.Send(owner, {.ChannelId = "link", .Text = "Come along"})
        .Then(
            owner, [&settled] { settled.push_back("shared"); },
            [&settled](const Failure&) { settled.push_back("failed"); });
    RunFrames(2);
  };
  share();
  files::Remove(folder.File("shares.jsonl"));
  files::CreateFolder(folder.File("shares.jsonl"));
  log.Lines.clear();
  share();
  EXPECT_EQ(settled, (std::vector<std::string>{"shared", "failed"}));
  EXPECT_EQ(log.Lines.size(), 1U);
  owner.Dispose();
}

}  // namespace
}  // namespace lw
