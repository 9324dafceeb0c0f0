#pragma once

#include "devtools/options_container.h"
#include "features/social/leaderboards.h"

// The options about the application and the device that it runs on.

namespace lw {

class ILogger;
struct CurrentVersion;

class IScreenShotService;

// The engine's drag threshold for a chosen one: larger on a screen denser than 160 dots per inch.
int ScaledDragThreshold(int distance, float dotsPerInch);

// Its drag threshold starts at 39 and reaches the engine with the first change.
class DebugOptionsApplicationContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsApplicationContainer(PlayerPrefsManager& prefs));

 private:
  void AddDeviceOptions(PlayerPrefsManager& prefs);
  void AddSavegameOptions();
  void AddLoggingOptions(PlayerPrefsManager& prefs);
  void AddErrorTests();

  int secondsUntilQuit_ = 0;
  int dragThreshold_ = 39;
};

class DebugOptionsCrashReportingContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsCrashReportingContainer(IPlayerPrefs& prefs));

 private:
  // An action that says in the log what it sends.
  void AddReport(const std::string& name, std::string value, Callback<void(const std::string&)> send);

  std::string userId_;
  std::string customKey_;
  std::string customValue_;
};

// Plays each kind of haptic feedback, which only iOS has.
class DebugOptionsIosTechContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsIosTechContainer();
};

// Invitations, their pictures and referrals: every channel's full support, a test share, the picture's size, a
// screenshot to the data folder, the referral count held back, a referrer told to the server, and made-up friends on
// the leaderboards.
class DebugOptionsPlayWithFriendsContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsPlayWithFriendsContainer(IScreenShotService& screenshots, IDisposer& disposer));

 private:
  void AddFakeFriendOptions();

  bool blockFriendReferralBackend_ = false;
  std::string referrerId_;
  int fakeFriendAmount_ = 5;
  bool fakeFriendAvatarLoadingError_ = false;
  FakeFriendAvatars fakeFriendAvatars_;
};

// Compares the game's own verdict on a version pattern with the backend's.
class DebugOptionsVersionBlocking final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsVersionBlocking(const CurrentVersion& version, IDisposer& disposer, ILogger& logger));

 private:
  void TestVersionMatching();

  const CurrentVersion& version_;
  IDisposer& disposer_;
  ILogger& logger_;
  std::string versionPattern_;
};

}  // namespace lw
