/*
 * Tests how a bundle's bytes are checked, opened and taken apart into records, sounds and images.
 * The built event_lanterns bundle serves for the whole way: its checksum against the index, the
 * reading of its entries, and what remains after Unload. Shortened or altered copies of it must be
 * refused whole, while BundleOf puts a small bundle together by hand so that single bad entries
 * can be seen dropped and the others kept.
 */
#include "backend/bundles/asset_bundle.h"

#include <tuple>
#include "engine/assets/picture.h"

#include "engine/core/content_files.h"
#include "engine/core/engine_log.h"
#include "engine/json/json.h"
#include "framework/lifetime/disposer.h"
#include "support/test_support.h"

namespace lw {

TEST(AssetBundle, TheChecksumIsTheStandardCrc32) {
  EXPECT_EQ(BundleCrc("123456789"), 0xCBF43926U);
  EXPECT_EQ(BundleCrc(""), 0U);
}

TEST(AssetBundle, OnlyPlainFileNamesAreKeys) {
  for (const char* key : {"event_lanterns", "em_7", "Season-2.v3"}) EXPECT_TRUE(IsBundleKey(key)) << key;
  for (const char* key : {"", "/", "a/b", "..", "../savegame.json", "a..b", ".hidden", "a\\b", "c:x", "tab\there"}) {
    EXPECT_FALSE(IsBundleKey(key)) << key;
  }
  // The query is cut off before the last slash is looked for; otherwise the key would come from
  // the slash in a/b. A last part that is no bundle key gives an empty text.
  EXPECT_EQ(BundleKeyOfUrl("https://cdn.example/x/em_7?sig=a/b#c"), "em_7");
  EXPECT_EQ(BundleKeyOfUrl("em_7"), "em_7");
  EXPECT_EQ(BundleKeyOfUrl("https://cdn.example/x/.."), "");
  EXPECT_EQ(BundleKeyOfUrl("https://cdn.example/x/"), "");
}

// The content build's own bundle, which the game downloads from the stand-in.
TEST(AssetBundle, ReadsTheBuiltBundleWhoseChecksumTheIndexGives) {
  const std::string bytes = ReadContent("bundles/event_lanterns");
  const Json index = Json::Parse(ReadContent("bundles/index.json"));
  const Json* found = nullptr;
  for (size_t i = 0; i < index.Size(); ++i) {
    if (index.At(i).At("Key").AsString() == "event_lanterns") found = &index.At(i);
  }
  ASSERT_TRUE(found);
  const Json& entry = *found;
  EXPECT_EQ(entry.At("Crc").AsInt64(), BundleCrc(bytes));

  AssetBundle bundle("event_lanterns", 1, bytes);
  EXPECT_EQ(Json::Parse(bundle.Record("event")).At("Title").At("en").AsString(), "Lantern Festival");
  EXPECT_EQ(bundle.Sound("lanterns_lit"), "bundles/event_lanterns/1/lanterns_lit");
  EXPECT_EQ(bundle.Sound("nothing"), "");
  const Sprite banner = bundle.Image("banner");
  EXPECT_EQ(banner.Name(), "bundles/event_lanterns/1/banner");
  EXPECT_EQ(banner.Size(), (Vec2{320, 140}));
  EXPECT_FALSE(bundle.Image("nothing"));
  EXPECT_THROW(bundle.Record("nothing"), KeyNotFoundError);

  bundle.Unload();
  EXPECT_THROW(bundle.Record("event"), InvalidOperationError);
  EXPECT_EQ(banner.PictureFor(2, false)->Load().Width, 640) << "a sprite taken before the unload still draws";
}

TEST(AssetBundle, BytesThatAreNoWholeBundleAreRefused) {
  const std::string bytes = ReadContent("bundles/event_lanterns");
  // The fixed head is 16 bytes: 8 of mark, 4 of format and 4 of entry count. So 7 ends within the
  // mark, 15 one byte short of the head, and the last length lacks just the final byte.
  for (const size_t length : {size_t{0}, size_t{7}, size_t{15}, size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_THROW(AssetBundle("k", 1, bytes.substr(0, length)), BundleFormatError) << length;
  }
  std::string otherFormat = bytes;
  // Byte 8 is the lowest byte of the format number, right behind the mark.
  otherFormat[8] = 2;
  EXPECT_THROW(AssetBundle("k", 1, otherFormat), BundleFormatError);
}

namespace {

// A bundle file of the given entries, laid out as the content build writes it.
std::string BundleOf(const std::vector<std::tuple<BundleEntryKind, std::string, std::string>>& entries) {
  std::string head = "LWBUNDLE";
  // Appends the value with its lowest byte first: 300 in two bytes becomes 0x2C 0x01.
  const auto number = [](std::string& to, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  number(head, 1, 4);
  number(head, entries.size(), 4);
  // Starts at the 16 bytes of the head and adds 13 fixed bytes (1 + 2 + 2 + 4 + 4) and the name
  // for each entry, so it ends as the place where the data begins. For the four entries in the
  // test below that is 16 + 52 + 19 = 87; the first has 6 bytes, so the second's data starts at
  // 93.
  size_t tableSize = head.size();
  for (const auto& [kind, name, data] : entries) tableSize += 13 + name.size();
  std::string table;
  std::string body;
  for (const auto& [kind, name, data] : entries) {
    number(table, static_cast<uint8_t>(kind), 1);
    number(table, name.size(), 2);
    number(table, 0, 2);
    number(table, tableSize + body.size(), 4);
    number(table, data.size(), 4);
    table += name;
    body += data;
  }
  return head + table + body;
}

}  // namespace

// A picture that is no PNG and a record that is no JSON are left out, with one line each; the rest stays.
TEST(AssetBundle, EntriesThatAreNotWhatTheirKindSaysAreLeftOut) {
  // Only the opening signature is a PNG's. The entry is kept all the same, so building a bundle
  // does not depend on the rest being a picture.
  const std::string png = "\x89PNG\r\n\x1a\n and the rest";
  const std::string bytes = BundleOf({{BundleEntryKind::Image, "fake", "GIF89a"},
                                      {BundleEntryKind::Image, "real", png},
                                      {BundleEntryKind::Record, "broken", "{\"Title\": "},
                                      {BundleEntryKind::Record, "event", "{\"Title\": {}}"}});
  const EngineErrors errors;
  std::vector<std::string> warnings;
  CompositeDisposable listening;
  // Listening must start before the bundle is built, since the warnings come while its constructor
  // runs.
  EngineLog::Listen(listening, [&warnings](EngineLogType type, const std::string& message) {
    if (type == EngineLogType::Warning) warnings.push_back(message);
  });
  const AssetBundle bundle("k", 1, bytes);
  listening.Dispose();
  std::vector<std::string> kept;
  for (const AssetBundle::Entry& entry : bundle.Entries()) kept.push_back(entry.Name);
  EXPECT_EQ(kept, (std::vector<std::string>{"real", "event"}));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("fake"), std::string::npos);
  EXPECT_NE(warnings[1].find("broken"), std::string::npos);
  EXPECT_FALSE(bundle.Image("fake"));
  EXPECT_THROW(bundle.Record("broken"), KeyNotFoundError);
}

}  // namespace lw
