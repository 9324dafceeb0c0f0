/*
 * Checks small services against exact text, stored values and drawn items: logging, player
 * preferences, weighted choice, sequence helpers and version patterns. The logger and the
 * preferences live in process-wide singletons, so the preference tests work in a temporary folder
 * and reset those singletons to read the stored state afresh. The other tests need no shared state
 * and feed fixed numbers where chance would come in.
 */
#include "engine/core/process_wide.h"
#include "engine/platform/preferences_store.h"
#include "support/test_support.h"
#include "utility/collections/sequences.h"
#include "utility/collections/version_comparer.h"
#include "utility/logging/log_sinks.h"
#include "utility/preferences/player_prefs.h"
#include "utility/random/weighted_random.h"

namespace lw {
namespace {

TEST(Logger, PrefixesItsCategoryAndFollowsTheSharedLevel) {
  std::vector<std::string> lines;
  QORLogger::Factory().AddLogger(std::make_shared<CrashReporterLogger>(
      [&](const std::string& text) { lines.push_back(text); },
      [&](const std::string& name, const std::string& reason, const std::string&) { lines.push_back(name + reason); }));
  Logger logger("Lift");
  logger.Info("at {0}", 3);
  // The level is shared, so it also binds the logger made before this call.
  QORLogger::Factory().UpdateLogLevel(LogLevel::Warning);
  logger.Info("dropped");
  logger.Warning(IoError("jam"), "stuck");
  QORLogger::Critical(Error("rope"), "fell ");
  EXPECT_EQ(lines, (std::vector<std::string>{"[Lift] at 3", "[W] [Lift] stuck\nIoError: jam", "fell Error: rope"}));
  EXPECT_EQ(LogColorizer::Colorize("timeout, TIME."), "timeout, \x1b[38;2;63;171;91mTIME\x1b[0m.");
}

TEST(PlayerPrefs, SurviveARestart) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  PlayerPrefsManager& before = PlayerPrefsManager::Instance();
  const std::string id = before.InstallationId();
  const ReadOnlyProperty<bool> fast = before.EnableHighPerformanceMode.Watch();
  EXPECT_TRUE(fast.Value());
  before.EnableHighPerformanceMode.Set(false);
  EXPECT_FALSE(fast.Value());
  before.SentAnalyticsEvents.Set({3, 14});
  before.LastCloudSaveSyncTime.Set(DateTime::MaxTicks - 1);
  before.LogsDisabled.Set(true);

  // This plays the restart: the next Instance() has to read its values from the file. The id was
  // copied out beforehand for the comparison.
  ResetProcessWide();
  PreferencesStore::Get().Open(folder.File("preferences"));
  PlayerPrefsManager& after = PlayerPrefsManager::Instance();
  EXPECT_EQ(after.InstallationId(), id);
  // The setting is stored under a key of another name and not inverted: false is 0. A result of -1
  // would mean that the key is missing.
  EXPECT_EQ(PreferencesStore::Get().GetInt("EnableBatterSaver", -1), 0);
  EXPECT_EQ(after.SentAnalyticsEvents.Get(), (std::vector{3, 14}));
  EXPECT_EQ(after.LastCloudSaveSyncTime.Get(), DateTime::MaxTicks - 1);
  EXPECT_EQ(QORLogger::DefaultLogLevel(), LogLevel::None);
}

TEST(PlayerPrefs, TheCloudSaveSwitchIsTheKeysPresenceAndNoSignInStateIsStoredBelowZero) {
  const TemporaryFolder folder;
  // Marks a missing key, both in the table and as the default when reading; no case stores this
  // number.
  constexpr int Absent = -9;
  const struct {
    int Stored;
    bool Disabled;
  } switches[] = {{Absent, false}, {1, true}, {0, true}, {2, true}, {-1, true}};
  for (const auto& [stored, disabled] : switches) {
    ResetProcessWide();
    PreferencesStore::Get().Open(folder.File("preferences"));
    const std::string key = "game.cloudsave.disabled";
    stored == Absent ? PreferencesStore::Get().DeleteKey(key) : PreferencesStore::Get().SetInt(key, stored);
    EXPECT_EQ(PlayerPrefsManager::Instance().CloudSaveDisabled().Value(), disabled) << stored;
  }

  PreferencesStore& store = PreferencesStore::Get();
  PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
  const ReadOnlyProperty<bool> cloudSaveDisabled = prefs.CloudSaveDisabled();
  // The last pass of the loop left -1 stored, so there is a key to delete here.
  prefs.SetCloudSaveIsDisabled(false);
  EXPECT_FALSE(store.HasKey("game.cloudsave.disabled"));
  EXPECT_FALSE(cloudSaveDisabled.Value());
  prefs.SetCloudSaveIsDisabled(true);
  EXPECT_EQ(store.GetInt("game.cloudsave.disabled", Absent), 1);
  EXPECT_TRUE(cloudSaveDisabled.Value());

  const struct {
    int Written;
    int Stored;
  } states[] = {{-3, 0}, {-1, 0}, {0, 0}, {2, 2}};
  for (const auto& [written, stored] : states) {
    // Negative states are raised to 0 on writing, so -3 and -1 both read back as 0.
    prefs.SetConsistentPlatformConnectionState(written);
    EXPECT_EQ(store.GetInt("ConsistentPlatformLoginState", Absent), stored) << written;
    EXPECT_EQ(prefs.ConsistentPlatformConnectionState(), stored) << written;
  }
}

TEST(RandomGenerator, GivesEachOutcomeTheNumbersOfItsWeight) {
  struct Counting : IRandomRangeProvider {
    // Ignores the upper bound and counts up from min, so that successive draws walk through the
    // numbers in order.
    int Range(int min, int) override { return min + Calls++; }
    int Calls = 0;
  } provider;
  RandomGenerator<char> generator(provider);
  // This fails before the provider is asked: a number used up here would shift the draws below,
  // and the fifth would throw.
  EXPECT_THROW(generator.GetRandom(), InvalidOperationError);
  for (const auto& [item, weight] : {std::pair('x', 3), {'y', 0}, {'z', 2}}) generator.AddOutcome(item, weight);
  EXPECT_THROW(generator.AddOutcome('n', -1), InvalidOperationError);

  std::string drawn;
  for (int i = 0; i < 5; ++i) drawn += generator.GetRandom();
  // Of the five numbers 'x' owns three, 'z' two and 'y' none. A sixth draw lies past the end and
  // throws.
  EXPECT_EQ(drawn, "xxxzz");
  EXPECT_THROW(generator.GetRandom(), InvalidOperationError);
}

TEST(ChooseByRandom, ForgivesRoundingButNotAnIncompleteTable) {
  // A roll on the border belongs to the next entry.
  EXPECT_EQ(detail::ChooseProportion({0.5, 0.5}, 0.5), 1u);
  // The roll lies just past the sum, 1 - 1e-12, and goes to the last entry with a share, not to
  // the one with 0. Against a sum of 0.9, a roll of 0.95 is too far off to forgive.
  EXPECT_EQ(detail::ChooseProportion({0.5, 0.5 - 1e-12, 0}, 1 - 1e-13), 1u);
  EXPECT_THROW(detail::ChooseProportion({0.5, 0.4}, 0.95), InvalidOperationError);
}

TEST(Sequences, TiesGoToTheEarliestElement) {
  const std::vector numbers{13, 27, 37, 11, 21};
  // The keys are 3, 7, 7, 1, 1, so 27 wins over 37 and 11 over 21.
  const auto lastDigit = [](int number) { return number % 10; };
  EXPECT_EQ(MaxBy(numbers, lastDigit), 27);
  EXPECT_EQ(MinBy(numbers, lastDigit), 11);
  EXPECT_EQ(ToPrettyString(DistinctBy(numbers, lastDigit)), "[13, 27, 11]");
}

TEST(VersionComparer, ComparesAsManyPartsAsTheBoundHas) {
  const VersionComparer comparer;
  // "1.24" fits because the third part is not compared. Parts compare as numbers, so 24 is above
  // 9, and a range may be open at either end.
  for (const char* pattern : {"", "-", "1.24", "-1.24.3", "1.9-", "2,1.20-1.30"}) {
    EXPECT_TRUE(comparer.FitsVersionPatterns("1.24.3", pattern)) << pattern;
  }
  for (const char* pattern : {"1.20-1.23.9,1.25", "1.24.4-", "1.24.3.1-", "1.2"}) {
    EXPECT_FALSE(comparer.FitsVersionPatterns("1.24.3", pattern)) << pattern;
  }
  for (const char* pattern : {"1,,2", "1,", "1-2-3", "1 - 2", "1234567890"}) {
    EXPECT_THROW(comparer.FitsVersionPatterns("1", pattern), ArgumentError) << pattern;
  }
  // A malformed version does not fit even the open range, but it does not throw as a malformed
  // pattern does.
  EXPECT_FALSE(comparer.FitsVersionPatterns("1..2", "-"));
}

}  // namespace
}  // namespace lw
