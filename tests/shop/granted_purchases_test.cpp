#include "shop/granted_purchases.h"

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

class GrantedPurchasesTest : public testing::Test {
 protected:
  std::string File() { return folder_.File("granted_purchases.json"); }

  TemporaryFolder folder_;
  LogLines logger_;
};

TEST_F(GrantedPurchasesTest, WhatIsAddedOutlastsARestartUntilTheStoreNoLongerDeliversIt) {
  {
    GrantedPurchases granted(logger_, File());
    granted.Add("t-1");
    granted.Add("t-2");
    granted.Add("t-1");
  }
  GrantedPurchases reread(logger_, File());
  EXPECT_TRUE(reread.Holds("t-1"));
  EXPECT_TRUE(reread.Holds("t-2"));
  reread.KeepOnly({"t-2", "t-3"});
  EXPECT_FALSE(GrantedPurchases(logger_, File()).Holds("t-1"));
  EXPECT_TRUE(GrantedPurchases(logger_, File()).Holds("t-2"));
  EXPECT_EQ(files::Read(File()), R"(["t-2"])");
}

TEST_F(GrantedPurchasesTest, KeepsTheNewestWithinItsBound) {
  GrantedPurchases granted(logger_, File());
  for (std::size_t i = 0; i <= GrantedPurchases::MaxKept; ++i) granted.Add("t-" + std::to_string(i));
  GrantedPurchases reread(logger_, File());
  EXPECT_FALSE(reread.Holds("t-0"));
  EXPECT_TRUE(reread.Holds("t-1"));
  EXPECT_TRUE(reread.Holds("t-" + std::to_string(GrantedPurchases::MaxKept)));
}

// A damaged file costs only itself, or the entries that are no transaction ids, each with a line.
TEST_F(GrantedPurchasesTest, WhatDoesNotReadIsLeftOutWithALine) {
  const struct {
    const char* Stored;
    bool HoldsGood;
    int Lines;
  } cases[] = {{R"(["good", 7, "", null, "good"])", true, 3},
               {R"(["good", )", false, 1},
               {R"({"good": 1})", false, 1},
               {"", false, 1}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Stored);
    files::Replace(File(), each.Stored);
    LogLines logger;
    GrantedPurchases granted(logger, File());
    EXPECT_EQ(granted.Holds("good"), each.HoldsGood);
    EXPECT_EQ(static_cast<int>(logger.Lines.size()), each.Lines);
  }
}

}  // namespace
}  // namespace lw
