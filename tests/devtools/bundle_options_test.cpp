/*
 * Plays the whole game to check the bundle preview in the developer options: a download with
 * moving progress, a later load from the device without network, and a corrupt download that
 * stores nothing until a retry succeeds. Each test logs in, picks and loads the bundle through the
 * options, lets game time pass and then reads the screen, the cache records and the stored file.
 */
#include "app/application.h"
#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/connections/login.h"
#include "engine/audio/audio.h"
#include "engine/core/content_files.h"
#include "engine/files/files.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The real game, logged in, fetching the content build's bundle from the stand-in through the preview.
class BundleGameTest : public GameTest {
 protected:
  BundleGameTest() { options_.EngineSetup.Build = BuildKind::Development; }

  void LogIn() {
    Play("ready");
    Resolve<ILoginUpdater>().SetBackendId("1");
    Wait(0.5);
  }
  std::string Use(const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption("AssetBundle", name, std::move(value));
  }
  // The key is set first, because LoadBundle takes no value of its own.
  void Load() {
    Use("BundleKey", "event_lanterns");
    Use("LoadBundle");
    Wait(0.1);
  }
  // The percentage that the preview shows, from the screen.
  int ShownPercent() {
    const std::string screen = Play("screen");
    const size_t line = screen.find("ProgressMessage \"");
    // The offset 17 is the length of the searched text with its opening quote, so atoi starts at
    // the digits and stops behind them. A screen without the message gives -1, which is different
    // from 0 percent.
    return line == std::string::npos ? -1 : std::atoi(screen.c_str() + line + 17);
  }
  std::string CachedRecords() {
    // A file that does not exist reads as empty text, so a search in it simply finds nothing.
    return files::ReadIfExists(dataFolder_.File(AssetBundleDownloadCache::FileName)).value_or("");
  }
};

TEST_F(BundleGameTest, DownloadsTheBundleWithProgressAndThenLoadsItFromTheDevice) {
  LogIn();
  std::vector<std::string> played;
  CompositeDisposable listening;
  // Listening begins before the load, or the chime could be missed.
  Audio::Listen(listening, [&](const PlayedSound& sound) { played.push_back(sound.Clip); });
  Load();
  std::vector<int> shown;
  // Samples three seconds in steps of 0.1 and keeps a percentage only when it differs from the
  // last. A bar that ran backwards would break the sorted order checked below.
  for (int step = 0; step < 30; ++step) {
    Wait(0.1);
    if (const int percent = ShownPercent(); percent >= 0 && (shown.empty() || shown.back() != percent)) {
      shown.push_back(percent);
    }
  }
  EXPECT_GE(shown.size(), 5U) << "the bar moves as the pieces come";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  Play("see \"Lantern Festival\"\nsee \"Light the night\"");
  EXPECT_NE(std::find(played.begin(), played.end(), "sfx/bundles/event_lanterns/1/lanterns_lit"), played.end())
      << "the bundle's own chime";
  listening.Dispose();
  EXPECT_NE(CachedRecords().find("\"Key\":\"event_lanterns\""), std::string::npos);
  const std::string bytes = ReadContent("bundles/event_lanterns");
  EXPECT_EQ(files::ReadIfExists(dataFolder_.File("bundles/event_lanterns/1")), bytes);

  Restart();
  // After the restart the game goes offline without a login, so the festival can only come from
  // the stored bundle.
  Play("ready\noffline");
  Load();
  Wait(0.5);
  Play("see \"Lantern Festival\"");
}

TEST_F(BundleGameTest, ACorruptDownloadShowsTheFailureAndStoresNothing) {
  LogIn();
  // The mode must be set before the load, so that the first download is already corrupt.
  Use("StandInBundleMode", "Corrupt");
  Load();
  Wait(3);
  Play("see \"The content could not be loaded\"\nsee \"checksum\"\nno \"Lantern Festival\"");
  EXPECT_EQ(CachedRecords().find("event_lanterns"), std::string::npos);
  EXPECT_FALSE(files::Exists(dataFolder_.File("bundles/event_lanterns/1")));

  // The queue tries again after 30 s, and by then the server has mended its ways.
  Use("StandInBundleMode", "Working");
  // No second load is requested: 33 seconds pass the retry delay, and the queue's own attempt
  // replaces the failure on the screen.
  Wait(33);
  Play("see \"Lantern Festival\"\nno \"could not be loaded\"");
  EXPECT_NE(CachedRecords().find("event_lanterns"), std::string::npos);
}

}  // namespace
}  // namespace lw
