/*
 * Builds the console pages for the application, crash reports, haptics, playing with friends and
 * version matching. The constructors register options; the work happens in the callbacks, which
 * look up services at that moment or use references given to the constructor. Those references,
 * and the container that callbacks capture through this, must live as long as the options. Fields
 * such as userId_ and versionPattern_ are edited through one option and read by another when it
 * runs.
 */
#include "devtools/options/application_options.h"

#include <algorithm>

#include "analytics/events/benchmark.h"
#include "backend/features/version_blocking.h"
#include "domain/mine_identifier.h"
#include "engine/assets/picture.h"
#include "engine/core/engine_log.h"
#include "engine/core/numeric.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/app_events.h"
#include "engine/ui/drag_settings.h"
#include "features/social/leaderboards.h"
#include "features/social/referrals.h"
#include "features/social/sharing.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/platform/application_services.h"
#include "framework/platform/build_info.h"
#include "framework/platform/screenshots.h"
#include "localization/localization_store.h"
#include "managers/model/manager_data.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savegame_files.h"
#include "ui/input/haptics.h"
#include "utility/collections/version_comparer.h"
#include "utility/logging/crash_reporter.h"
#include "utility/logging/log_sinks.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

LW_ERROR(CrashReporterTestingException, Error);

constexpr const char* CaughtErrorText = "[ThrowErrorCatchLogCustomException]  This is a debug Option Log";

InvalidOperationError TestError() {
  return InvalidOperationError("A debug option asked for this error.");
}

[[noreturn]] void ThrowingMethod() {
  throw TestError();
}

// Returns an action that throws the test error and passes it to the handler inside the catch
// block. The handler is copied into the action, which can run after this call has returned. The
// error it receives is a reference, valid only while it runs.
Action CatchingTestError(Callback<void(const Error&)> handler) {
  return [handler] {
    try {
      ThrowingMethod();
    } catch (const Error& error) {
      handler(error);
    }
  };
}

}  // namespace

// At 320 dots per inch a distance of 10 becomes 20, and at 250 it becomes 15, since 15.625 is cut
// off. At 80 the scaled 5 is below the distance, so 10 stays. A density of 0 also leaves the
// distance as it is.
int ScaledDragThreshold(int distance, float dotsPerInch) {
  // The same distance for the finger on a dense screen as on one of 160 dots per inch; never less than asked for.
  return std::max(distance, static_cast<int>(distance * static_cast<double>(dotsPerInch) / 160));
}

DebugOptionsApplicationContainer::DebugOptionsApplicationContainer(PlayerPrefsManager& prefs)
    : AbstractDebugOptionsContainer("Application") {
  AddDeviceOptions(prefs);
  AddSavegameOptions();
  StartCategory("Logging & Exceptions");
  AddLoggingOptions(prefs);
  AddErrorTests();
}

void DebugOptionsApplicationContainer::AddDeviceOptions(PlayerPrefsManager& prefs) {
  AddValue<int>(
      "TargetFramerate", [] { return AppEvents::Get().TargetFrameRate(); },
      [](int rate) { AppEvents::Get().SetTargetFrameRate(rate); })
      .Within(0, 60);
  AddValue<int>(
      "DragThreshold", [this] { return dragThreshold_; },
      [this](int distance) {
        // The field keeps the distance as entered and only the setting gets the scaled one.
        // Otherwise the option would show the scaled number, and confirming it would scale it
        // again.
        dragThreshold_ = distance;
        DragSettings::Get().Threshold = static_cast<float>(ScaledDragThreshold(distance, Platform::Get().DotsPerInch));
      });
  AddPreference("WriteLoadingTimesToFile", prefs.WriteLoadingTimesToFile);
  AddPreference("GDPRConsentAccepted", prefs.GdprConsentProvided);
  AddAction("ClearPlayerPrefs", [] {
    PreferencesStore::Get().DeleteAll();
    // The running leak helper gets a call of its own, which switches its advanced logs off as
    // well.
    GetRegisteredInstance<IDisposerMemoryLeakHelper>().SetAdvancedLogsActive(false);
  });
  AddAction("RemoveSavedLanguage", [&prefs] {
    // The choice is recorded twice, as the stored language and as the flag that the player made
    // it. Both go, so that no flag is left for a language that is no longer stored.
    LocalizationStore::ForgetChosenLanguage();
    prefs.PlayerHasSetLanguageManually.Set(false);
    EngineLog::Warning("The saved language was removed.");
  });
  AddValue<int>(
      "QuitAfterNSeconds", [this] { return secondsUntilQuit_; },
      [this](int seconds) {
        // The service does the quitting; the field is for display and shows what was last entered,
        // not the seconds left.
        GetRegisteredInstance<IPerformanceMeasurementService>().QuitAfterNSeconds(seconds);
        secondsUntilQuit_ = seconds;
      });
  AddAction("TriggerLowMemory", [] { GetRegisteredInstance<ICheatApplicationWrapper>().TriggerLowMemory(); });
}

void DebugOptionsApplicationContainer::AddSavegameOptions() {
  // Another savegame reloads the game by itself.
  AddAction("ClearLocalSavegame", [] {
    GetRegisteredInstance<ISavegameUpdater>().SetSavegame(GetRegisteredInstance<SavegameFactory>().Create());
  });
  AddValue<bool>(
      "SavegameWriteAccessBlocked", [] { return GetRegisteredInstance<SavegameFileWriter>().WriteAccessBlocked; },
      [](bool blocked) { GetRegisteredInstance<SavegameFileWriter>().WriteAccessBlocked = blocked; });
}

void DebugOptionsApplicationContainer::AddLoggingOptions(PlayerPrefsManager& prefs) {
  // The callback puts the logger back to its default level, so a level picked with LogLevel is
  // gone once it has run.
  AddPreference("DisableLogs", prefs.LogsDisabled,
                [] { QORLogger::Factory().UpdateLogLevel(QORLogger::DefaultLogLevel()); });
  AddValue<LogLevel>(
      "LogLevel", [] { return QORLogger::Factory().Level(); },
      [](LogLevel level) { QORLogger::Factory().UpdateLogLevel(level); });
  AddValue<bool>(
      "DisposerEnableAdvancedLogs", [&prefs] { return prefs.DisposerAdvancedLogsActive.Get(); },
      [](bool active) { GetRegisteredInstance<IDisposerMemoryLeakHelper>().SetAdvancedLogsActive(active); });
}

// Sends errors to the log in different ways: passed on without a throw, thrown and caught, or
// caught and replaced by another. The action of ThrowReflectionError catches nothing, so its error
// goes on to whoever ran it.
void DebugOptionsApplicationContainer::AddErrorTests() {
  AddAction("LogCustomException",
            [] { QORLogger::Critical(TestError(), "[CustomException] This is a debug Option Log"); });
  AddAction("ThrowReflectionError", [] { ThrowingMethod(); });
  AddAction("ThrowReflectionErrorCatchLogException",
            CatchingTestError([](const Error& error) { QORLogger::Critical(error, CaughtErrorText); }));
  AddAction("ThrowReflectionErrorCatchLogNewException", CatchingTestError([](const Error& error) {
              // The new error holds the first only as text, since what() is all that is taken
              // over; its type is lost.
              const std::string message = std::string("!Fancy Custom Message! - Inner Message: ") + error.what();
              QORLogger::Critical(CrashReporterTestingException(message), CaughtErrorText);
            }));
  AddAction("LogError", [] { QORLogger::Error(TestError(), "[ERROR] This is a debug Option Log"); });
  AddAction("LogCritical", [] { QORLogger::Critical(TestError(), "[Critical] This is a debug Option Log"); });
}

DebugOptionsCrashReportingContainer::DebugOptionsCrashReportingContainer(IPlayerPrefs& prefs)
    : AbstractDebugOptionsContainer("Logging") {
  AddReport("Log", "Cheat Log Value", &CrashReporterWrapper::Log);
  AddReport("LogException", "Cheat Exception", [](const std::string& name) {
    CrashReporterWrapper::RecordCustomException(name, "Who needs a reason?",
                                                "Crash caused from the application category with a custom exception.");
  });
  AddReport("LogExceptionWithStackTrace", "Cheat Stack Trace Exception", [](const std::string& name) {
    CrashReporterWrapper::RecordCustomException(name, "stack trace", CaptureStackTrace());
  });

  StartCategory("Custom Logging");
  AddAction("SetCustomCrashReporterIdToDefaultId", [this, &prefs] {
    userId_ = prefs.LastBackendId.Get();
    EngineLog::Info("The crash reporter's user id is now \"" + userId_ + "\".");
  });
  AddField("CrashReporterUserId", userId_);
  // The value serves only the log line here. The callback ignores it and sends userId_ as it
  // stands at that moment, whether typed or filled in from the last backend id.
  AddReport("SendCustomCrashReporterId", "CrashReporterUserId",
            [this](const std::string&) { CrashReporterWrapper::SetUserIdentifier(userId_); });
  AddField("CustomKey", customKey_);
  AddField("CustomValue", customValue_);
  AddAction("SendKeyValuePair", [this] {
    // Taking the texts out empties both fields for the next pair, so running this again without
    // typing sends two empty texts.
    CrashReporterWrapper::SetKeyValue(std::exchange(customKey_, {}), std::exchange(customValue_, {}));
  });
}

// Adds an action that logs the value and then sends it, so the log shows the attempt even if the
// sending throws. Name, value and callback are copied into the action, because the arguments are
// gone when it runs.
void DebugOptionsCrashReportingContainer::AddReport(const std::string& name, std::string value,
                                                    Callback<void(const std::string&)> send) {
  AddAction(name, [name, value, send] {
    EngineLog::Info(Format("[DebugOptionsCrashReportingContainer]: {0} {1}", name, value));
    send(value);
  });
}

DebugOptionsIosTechContainer::DebugOptionsIosTechContainer() : AbstractDebugOptionsContainer("Haptic Feedback") {
  using enum HapticFeedbackType;
  for (const HapticFeedbackType type : {SelectionChange, ImpactLight, ImpactMedium, ImpactHeavy, Success, Warning}) {
    // The type is captured by value, as the loop variable is gone by the time the action runs.
    AddAction(EnumName(type), [type] { HapticFeedbackService::Vibrate(type); });
  }
}

DebugOptionsPlayWithFriendsContainer::DebugOptionsPlayWithFriendsContainer(IScreenShotService& screenshots,
                                                                           IDisposer& disposer)
    : AbstractDebugOptionsContainer("Play With Friends") {
  AddValue<bool>(
      "EnableFullChannelSupport", [] { return InviteChannelSettings::Get().FullChannelSupportCheatActive; },
      [](bool active) {
        // The flag is set before the event goes out, so whatever reloads the scene already finds
        // the new value.
        InviteChannelSettings::Get().FullChannelSupportCheatActive = active;
        Publish(ReloadGameSceneEvent{});
      })
      .Sorted(10);
  AddValue<int>(
      "ScreenShotSize", [] { return ShareScreenShotSettings::Get().DesiredScreenShotSize; },
      [](int size) { ShareScreenShotSettings::Get().DesiredScreenShotSize = size; })
      .Sorted(20);
  AddAction("ShareScreenShot",
            [] {
              GetRegisteredInstance<SocialSharingService>().ShareLink(
                  std::make_shared<DebugPlacement>("This is a Test Invite", false, false));
            })
      .Sorted(30)
      .ClosingTheConsole();
  AddAction("SaveScreenShot",
            [&screenshots, &disposer] {
              screenshots.CaptureMiddleSquare().Then(disposer, [](const Bitmap& picture) {
                SavePng(picture, Platform::Get().DataDir + "/ScreenShot.png");
              });
            })
      .Sorted(40)
      .ClosingTheConsole();
  AddValue<bool>(
      "BlockFriendReferralBackend", [this] { return blockFriendReferralBackend_; },
      [this](bool blocked) {
        blockFriendReferralBackend_ = blocked;
        GetRegisteredInstance<FriendReferralBackend>().IsBlocked = blocked;
      })
      .Sorted(60);
  AddField("ReferrerId", referrerId_).Sorted(70);
  AddAction("SetReferrer", [this] {
    GetRegisteredInstance<AddReferrerService>().CheatSetReferrer(referrerId_);
  }).Sorted(80);
  AddFakeFriendOptions();
}

// Made-up friends join the leaderboards of this game level, with pictures that load or that never do.
void DebugOptionsPlayWithFriendsContainer::AddFakeFriendOptions() {
  AddField("FakeFriendAmount", fakeFriendAmount_).Within(0, 30).Sorted(90);
  AddField("FakeFriendAvatarLoadingError", fakeFriendAvatarLoadingError_).Sorted(91);
  AddField("FakeFriendPictureUrl", fakeFriendAvatars_.PictureUrl).Sorted(92);
  AddField("FakeFriendBrokenPictureUrl", fakeFriendAvatars_.BrokenUrl).Sorted(93);
  AddAction("CreateFakeFriendLeaderboard", [this] {
    // The fields above are read when the action runs, so they have to be set first.
    GetRegisteredInstance<FakeFriendLeaderboard>().Add(CreateFakeFriendLeaderboard(
        fakeFriendAmount_, fakeFriendAvatarLoadingError_, fakeFriendAvatars_, GetRegisteredInstance<IManagerData>(),
        GetRegisteredInstance<IMineIdentifierData>()));
  }).Sorted(94);
}

// The pattern starts as the app's own version. It is edited separately, so typing another one
// leaves version_ alone.
DebugOptionsVersionBlocking::DebugOptionsVersionBlocking(const CurrentVersion& version, IDisposer& disposer,
                                                         ILogger& logger)
    : AbstractDebugOptionsContainer("Version Backend Matching"),
      version_(version),
      disposer_(disposer),
      logger_(logger),
      versionPattern_(version.Version) {
  AddField("TestPattern", versionPattern_);
  AddValue<std::string>(
      "CheatVersion", [] { return GetRegisteredInstance<ICheatBuildInfoUpdater>().CheatVersion().value_or(""); },
      [](const std::string& version) { GetRegisteredInstance<ICheatBuildInfoUpdater>().SetCheatVersion(version); });
  AddAction("TestVersionMatching", [this] { TestVersionMatching(); });
}

// Both versions are asked about independently; only a disagreement is logged.
void DebugOptionsVersionBlocking::TestVersionMatching() {
  const IVersionComparer& versions = GetRegisteredInstance<IVersionComparer>();
  // A pattern that the client finds invalid is refused here, before anything is sent to the
  // backend.
  if (!versions.IsValidPattern(versionPattern_))
    throw ArgumentError("'" + versionPattern_ + "' is not a valid Pattern");
  // Works out the client's answer at once, asks the backend for its own, and compares them when
  // that arrives. If the client says true and the backend false, an error is logged; if both say
  // false, nothing is. A failed request gives a warning and no comparison.
  const auto check = [this, &versions](const char* which, const std::string& version) {
    const bool clientMatch = versions.FitsVersionPatterns(version, versionPattern_);
    // The callback gets copies of the version and the pattern, since the field may be edited
    // before the answer comes and the log must name what was tested. The comparer is used only
    // before the request, so a reference is enough for it.
    GetRegisteredInstance<IVersionMatchingBackend>()
        .CheckIfVersionMatchesPattern(version, versionPattern_)
        .Then(
            disposer_,
            [this, which, version, pattern = versionPattern_, clientMatch](bool backendMatch) {
              if (backendMatch == clientMatch) return;
              logger_.Error(
                  "Backend: {0} Version {1} for custom pattern {2} is a mismatch. Client match == {3}, Backend match "
                  "is == {4}",
                  which, version, pattern, clientMatch, backendMatch);
            },
            [this, which](const Failure& failure) {
              logger_.Warning("Backend: the check of the {0} version failed: {1}", which, failure.Message());
            });
  };
  // Neither request waits for the other's answer, so the log needs the label to tell the two
  // apart.
  check("Cheat", GetRegisteredInstance<ICheatBuildInfoUpdater>().CheatVersion().value_or(""));
  check("App", version_.Version);
}

}  // namespace lw
