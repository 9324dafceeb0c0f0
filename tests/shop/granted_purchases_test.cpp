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

// A damaged entry costs itself, and a file that is no list of ids costs only itself; each kind of damage says one line.
TEST_F(GrantedPurchasesTest, WhatDoesNotReadIsLeftOutWithALine) {
  const struct {
    const char* Stored;
    bool HoldsGood;
    bool HoldsLast;
    int Lines;
  } cases[] = {{R"(["good", 7, "", null, "good", "last"])", true, true, 1},
               // a stray quote in an entry costs that entry
               {R"(["good", "ba"d", "last"])", true, true, 1},
               // a list left unclosed keeps its entries
               {R"(["good", "last", )", true, true, 1},
               {R"(["good", "last")", true, true, 1},
               // a bad entry among good ones: damaged, and no id
               {R"(["good", {"x": [}, "last"])", true, true, 2},
               // an id that the cut went into may be another's beginning
               {R"(["good", "la)", true, false, 1},
               {R"({"good": 1})", false, false, 1},
               {"", false, false, 1}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Stored);
    files::Replace(File(), each.Stored);
    LogLines logger;
    GrantedPurchases granted(logger, File());
    EXPECT_EQ(granted.Holds("good"), each.HoldsGood);
    EXPECT_EQ(granted.Holds("last"), each.HoldsLast);
    EXPECT_FALSE(granted.Holds("la"));
    EXPECT_EQ(static_cast<int>(logger.Lines.size()), each.Lines) << testing::PrintToString(logger.Lines);
  }
}

// Of a file written by the game and cut at 90 %, every id that came whole before the cut is still known as granted.
TEST_F(GrantedPurchasesTest, AFileCutShortKeepsTheIdsBeforeTheCut) {
  {
    GrantedPurchases granted(logger_, File());
    for (int i = 0; i < 20; ++i) granted.Add("1700000000-5eed-" + std::to_string(i));
  }
  const std::string text = files::Read(File());
  files::Replace(File(), text.substr(0, text.size() * 9 / 10));
  LogLines logger;
  GrantedPurchases granted(logger, File());
  EXPECT_TRUE(granted.Holds("1700000000-5eed-0"));
  EXPECT_TRUE(granted.Holds("1700000000-5eed-16"));
  EXPECT_FALSE(granted.Holds("1700000000-5eed-19"));
  EXPECT_EQ(logger.Lines.size(), 1u);
}

// A file of any length, grown or damaged, is read in one pass: of 200,000 entries, the newest within the bound stay,
// and what is no transaction id goes, each kind with one line.
TEST_F(GrantedPurchasesTest, AHugeFileReadsAtOnceAndKeepsTheNewestWithinItsBound) {
  constexpr int Stored = 200'000;
  std::string text = "[";
  for (int i = 0; i < Stored; ++i) text += (i % 2 ? "7," : "\"t-" + std::to_string(i) + "\",");
  text.back() = ']';
  files::Replace(File(), text);
  GrantedPurchases granted(logger_, File());
  EXPECT_TRUE(granted.Holds("t-" + std::to_string(Stored - 2)));
  EXPECT_TRUE(granted.Holds("t-" + std::to_string(Stored - 2 * GrantedPurchases::MaxKept)));
  EXPECT_FALSE(granted.Holds("t-" + std::to_string(Stored - 2 * GrantedPurchases::MaxKept - 2)));
  EXPECT_EQ(logger_.Lines.size(), 2u);
  granted.Add("t-new");
  EXPECT_LE(files::Read(File()).size(), (GrantedPurchases::MaxKept + 1) * 12);
}

}  // namespace
}  // namespace lw
