#include "standins/invite_links.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lw
