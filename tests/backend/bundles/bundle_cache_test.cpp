/*
 * Checks two stores against real files in a temporary folder: the record of downloads, kept as one
 * JSON line per bundle, and the store of the bundles' bytes by key and version. The record answers
 * from memory but reads its file again before each change, so the tests compare the file's text or
 * build a second instance on the same path. For the byte store they look at which keys are
 * accepted and what is left on the disk after a failed write.
 */
#include "backend/bundles/bundle_cache.h"

#include <filesystem>

#include "engine/files/files.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {

class DownloadCacheTest : public testing::Test {
 protected:
  const TemporaryFolder folder_;
  const std::string path_ = folder_.File(AssetBundleDownloadCache::FileName);
  LogLines log_;
};

// Keys differ by case, so em_7 and Em_7 are two bundles. Recording em_7 again replaces version 2
// and checksum 123 by 3 and 456 in its old place, the first line.
TEST_F(DownloadCacheTest, KeepsOneCompactLinePerBundleInTheOrderFirstRecorded) {
  AssetBundleDownloadCache cache(path_, log_);
  EXPECT_FALSE(files::Exists(path_));
  cache.AddCache("em_7", 2, 123);
  cache.AddCache("Em_7", 1, 5);
  cache.AddCache("em_7", 3, 456);
  EXPECT_EQ(files::Read(path_),
            "{\"Key\":\"em_7\",\"Version\":3,\"Crc\":456}\n{\"Key\":\"Em_7\",\"Version\":1,\"Crc\":5}\n");
  EXPECT_EQ(cache.GetVersion("em_7"), 3U);
  EXPECT_EQ(cache.GetCrc("Em_7"), 5U);
  EXPECT_FALSE(cache.IsCached("EM_7"));

  cache.RemoveCache("em_7");
  // Removing a key that was never recorded is allowed and changes nothing.
  cache.RemoveCache("unknown");
  EXPECT_EQ(AssetBundleDownloadCache(path_, log_).GetCache(), (std::vector<LocalAssetBundleCache>{{"Em_7", 1, 5}}));
  cache.RemoveCache("Em_7");
  EXPECT_FALSE(files::Exists(path_)) << "with nothing recorded there is no file";
  EXPECT_TRUE(AssetBundleDownloadCache(path_, log_).GetCache().empty());
}

TEST_F(DownloadCacheTest, ADamagedLineCostsOnlyItsBundle) {
  // The second line is cut off inside a name, and the third is valid JSON but no object. Both
  // count as unreadable, which makes the 2 in the log.
  files::Replace(path_, "{\"Key\":\"a\",\"Version\":1,\"Crc\":9}\n{\"Key\":\"b\",\"Vers\n[1,2]\n");
  AssetBundleDownloadCache cache(path_, log_);
  EXPECT_TRUE(cache.IsCached("a"));
  EXPECT_FALSE(cache.IsCached("b"));
  // However many lines do not read, one line says how many.
  ASSERT_EQ(log_.Lines.size(), 1U);
  EXPECT_NE(log_.Lines[0].find("2 lines of the local cache"), std::string::npos) << log_.Lines[0];
}

TEST_F(DownloadCacheTest, EachChangeStartsFromTheFileAsItIsThen) {
  AssetBundleDownloadCache first(path_, log_);
  AssetBundleDownloadCache second(path_, log_);
  first.AddCache("a", 1, 1);
  // The second instance was built before "a" was written. Saving only what it remembers would lose
  // that line, so it has to read the file first.
  second.AddCache("b", 2, 2);
  EXPECT_EQ(second.GetCache(), (std::vector<LocalAssetBundleCache>{{"a", 1, 1}, {"b", 2, 2}}));
  EXPECT_FALSE(first.IsCached("b")) << "queries answer from memory until the next change";
}

TEST(VersionedBundleCache, KeepsVersionsSideBySideAndRefusesWhatIsNoKey) {
  const TemporaryFolder folder;
  VersionedBundleCache cache(VersionedBundleCache::FolderIn(folder.Path()));
  cache.Store("em_7", 3, "three");
  cache.Store("em_7", 5, "five");
  cache.Store("other", 1, "x");
  EXPECT_EQ(cache.Read("em_7", 5), "five");
  EXPECT_EQ(cache.Read("em_7", 4), std::nullopt);
  auto versions = cache.Versions("em_7");
  // Versions promises no order, so the test sorts before comparing.
  std::sort(versions.begin(), versions.end());
  EXPECT_EQ(versions, (std::vector<uint32_t>{3, 5}));
  EXPECT_EQ(cache.Keys(), (std::vector<std::string>{"em_7", "other"}));
  // The three contents have 5 + 4 + 1 bytes.
  EXPECT_EQ(cache.TotalBytes(), 10U);
  EXPECT_TRUE(cache.Clear("em_7", 3));
  // The result tells whether there was something to remove.
  EXPECT_FALSE(cache.Clear("em_7", 3));
  cache.ClearAll();
  EXPECT_TRUE(cache.Keys().empty());

  // A key becomes a folder's name, so an empty one or one with a path in it is refused, by the
  // mere question as well as by the write.
  for (const char* key : {"", "../savegame.json", "..", "a/b"}) {
    EXPECT_THROW(cache.Store(key, 1, "x"), ArgumentError) << key;
    EXPECT_THROW(cache.Contains(key, 1), ArgumentError) << key;
  }
  EXPECT_FALSE(files::Exists(folder.File("savegame.json")));
}

// On a full disk the bundle is written whole or not at all, and leaves no empty folder behind; a version stored
// before stays.
TEST(VersionedBundleCache, AWriteThatFailsLeavesNothingOfTheBundle) {
  const TemporaryFolder folder;
  VersionedBundleCache cache(VersionedBundleCache::FolderIn(folder.Path()));
  const std::string keyFolder = VersionedBundleCache::FolderIn(folder.Path()) + "/emcandy";
  files::CreateFolder(keyFolder + "/5.tmp");  // the temporary file cannot be made
  EXPECT_THROW(cache.Store("emcandy", 5, "five"), IoError);
  EXPECT_FALSE(cache.Contains("emcandy", 5));
  EXPECT_FALSE(std::filesystem::exists(keyFolder));
  EXPECT_TRUE(cache.Keys().empty());

  // The failure above removed the key's folder together with the 5.tmp in it, so the obstacle must
  // be laid again. This time version 4 lives in the folder, which therefore has to stay.
  cache.Store("emcandy", 4, "four");
  files::CreateFolder(keyFolder + "/5.tmp");
  EXPECT_THROW(cache.Store("emcandy", 5, "five"), IoError);
  EXPECT_EQ(cache.Read("emcandy", 4), "four");
  EXPECT_FALSE(cache.Contains("emcandy", 5));
}

}  // namespace lw
