#include "standins/backend/staged_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

StagedSchedule ReadWhole(std::string_view text, std::size_t listBytes = 1 << 20,
                         StagedSchedule::Unread unread = nullptr) {
  if (!unread) unread = [](const std::string&, const std::string&) {};
  return ReadStagedSchedule(text, listBytes, std::move(unread), "The schedule", [](const std::string&) {});
}

// Damage to the text's form costs what it damages: the part or member that holds it, or a list's entry, which is told
// of when the list is reached; a text that is no object is none.
TEST(StagedSchedule, ADamagedFormCostsWhatItDamages) {
  struct Case {
    const char* Text;
    const char* Parts;
    std::vector<std::string> Unread;
  };
  const Case cases[] = {
      // The closer of the part ends the list too; the part's closer after it is damage after the value before.
      {R"({"Social": {"Friends": [1, 2}, "Note": "n"}, "Pattern": "p"})",
       R"({"Social":{},"Pattern":"p"})",
       {"Social/Friends", "Note"}},
      {R"({"Social": {"Friends": [1, 2]]}, "Pattern": "p"})",
       R"({"Social":{"Friends":[1]},"Pattern":"p"})",
       {"Social/Friends"}},
      {R"({"Social": {"Friends": [1, "a"b", 3]}, "Pattern": "p"})",
       R"({"Social":{"Friends":[1,3]},"Pattern":"p"})",
       {"Social/Friends"}},
      {R"({"Social": {"Friends": [{"a": 1}, {"a": 2})", R"({"Social":{"Friends":[{"a":1},{"a":2}]}})", {}},
      {R"({"Social": {"Friends": [{"a": 1}, {"a": 2)", R"({"Social":{"Friends":[{"a":1}]}})", {}},
      {R"({"Social": {"Friends": [{"a": 1}], "Deep": {"b": 2)", R"({"Social":{"Friends":[{"a":1}]}})", {}},
      {R"({"Social": {"Friends": []}} {})", R"({"Social":{"Friends":[]}})", {}},
      {R"({"Pattern": "p", "Social" {"Friends": []}})", R"({"Pattern":"p"})", {"Social"}},
      {R"({"Pattern": "p" // a note
          , "Other": 1})",
       R"({"Other":1})",
       {"Pattern"}},
      {R"({"Pattern": })", R"({})", {"Pattern"}},
  };
  for (const Case& test : cases) {
    std::vector<std::string> unread;
    const StagedSchedule schedule = ReadWhole(
        test.Text, 1 << 20, [&unread](const std::string& path, const std::string&) { unread.push_back(path); });
    EXPECT_EQ(schedule.All().ToString(), Json::Parse(test.Parts).ToString()) << test.Text;
    EXPECT_EQ(unread, test.Unread) << test.Text;
  }
  EXPECT_THROW(ReadWhole(R"(["Social"])"), JsonError);
}

// A value of the right shape that does not parse, a bad literal or one nested too deep, costs only itself, with a line
// that names it; what lies beside it serves.
TEST(StagedSchedule, LeavesOutOnlyTheValueThatDoesNotParse) {
  const std::string deep = std::string(150, '[') + std::string(150, ']');
  std::vector<std::string> unread;
  const auto note = [&unread](const std::string& path, const std::string&) { unread.push_back(path); };
  const StagedSchedule schedule = ReadWhole(
      R"({"ServerState": {"BlockedVersions": tru, "Note": "kept", "Deep": {"Kept": 1, "Nested": )" + deep + "}}}",
      1 << 20, note);
  const Json* part = schedule.Part("ServerState");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Find("BlockedVersions"), nullptr);
  EXPECT_EQ(part->At("Note"), "kept");
  EXPECT_EQ(part->At("Deep").At("Kept"), 1) << part->ToString().substr(0, 200);
  ASSERT_EQ(unread.size(), 2u) << testing::PrintToString(unread);
  EXPECT_EQ(unread.at(0), "ServerState/BlockedVersions");
  EXPECT_TRUE(unread.at(1).starts_with("ServerState/Deep/Nested/0/0")) << unread.at(1);
}

// Quotes and brackets within texts, and backslashes before a closing quote, are the text's own.
TEST(StagedSchedule, ReadsTextsWithEscapesAsTheyStand) {
  const StagedSchedule schedule =
      ReadWhole(R"({"Social": {"Friends": [{"Name": "a \"]} b"}, {"Name": "c\\"}], "Note": "x\\\"y"}, "Empty": {}})");
  EXPECT_EQ(*schedule.Member("Social", "Friends"),
            Json::Array({Json::Object({{"Name", "a \"]} b"}}), Json::Object({{"Name", "c\\"}})}));
  EXPECT_EQ(*schedule.Member("Social", "Note"), Json("x\\\"y"));
  EXPECT_EQ(*schedule.Part("Empty"), Json::Object());
  EXPECT_FALSE(schedule.Has("Missing"));
}

// A list is parsed as far as it is asked for, so an entry that is no JSON costs only itself, and only when it is
// reached; and never past the first entry that takes it beyond its bound.
TEST(StagedSchedule, ReadsAListEntryByEntryAndOnlyAsFarAsAsked) {
  std::vector<std::string> told;
  const StagedSchedule schedule = ReadWhole(
      R"({"Social": {"ReferredFriends": 2, "Friends": [{"Id": "0"}, {"Id": "1"}, {"Id": "2"}, {"Id": tru}, {"Id": "4"}]}})",
      1 << 20, [&told](const std::string& path, const std::string& why) { told.push_back(path + ": " + why); });
  EXPECT_EQ(schedule.Entries("Social", "Friends", 2),
            Json::Array({Json::Object({{"Id", "0"}}), Json::Object({{"Id", "1"}})}));
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(schedule.Member("Social", "Friends")->Size(), 4U);
  ASSERT_EQ(told.size(), 1U);
  EXPECT_TRUE(told[0].starts_with("Social/Friends: left out the entry 3")) << told[0];
  EXPECT_EQ(schedule.Part("Social")->At("ReferredFriends"), Json(2));
  EXPECT_EQ(schedule.Part("Social")->At("Friends").Size(), 4U);
  EXPECT_EQ(schedule.Entries("Social", "ReferredFriends", 3), Json::Array());

  // {"Id":"0"} is 10 bytes, and a comma: the second entry passes 20.
  const StagedSchedule bounded = ReadWhole(R"({"Social": {"Friends": [{"Id": "0"}, {"Id": "1"}, {"Id": "2"}]}})", 20);
  EXPECT_EQ(bounded.Member("Social", "Friends")->Size(), 2U);
  EXPECT_EQ(bounded.Entries("Social", "Friends", 5).Size(), 2U);
}

}  // namespace
}  // namespace lw
