/*
 * Answers sign-ins according to a stored mode, and keeps the achievements and the best score that
 * the game reports, in memory and in a file. The file is read once, while the object is built;
 * later changes go through Keep, which writes the whole of the reports again. Whether the player
 * is signed in is not part of that file but a preference, which a successful SignIn sets and
 * Logout clears.
 */
#include "standins/platform_games.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/json/fields.h"
#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/read_apart_text.h"
#include "engine/reactive/timers.h"
#include "standins/network.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The reports as their file holds them: each achievement is built by itself, and kept as it stands until it proves
// to be one.
struct StoredReports {
  std::vector<Json> Achievements;
  Json BestScore;
  LW_FIELDS(Achievements, BestScore)
};

}  // namespace

// Read() uses file_ and logger_, so both must stay declared before reported_ in the class.
StandInPlatformGames::StandInPlatformGames(IPlayerPrefs& prefs, StandInNetwork& network, ILogger& logger,
                                           IDisposer& disposer)
    : prefs_(prefs),
      network_(network),
      logger_(logger),
      disposer_(disposer),
      file_("standin_platform_games.json", "The stand-in platform's reports", logger),
      reported_(Read()) {}

// A stored text that names no mode counts as Working.
StandInPlatformMode StandInPlatformGames::Mode() const {
  return ParseEnum<StandInPlatformMode>(mode_.Get()).value_or(StandInPlatformMode::Working);
}

void StandInPlatformGames::Authenticate(bool interactive, Callback<void(bool)> onResolve,
                                        Callback<void(const Failure&)> onReject) {
  // Unasked, no sign-in is tried and nothing waits: the callback gets the present state before
  // this returns.
  if (!interactive) return onResolve(IsAuthenticated());
  // Checked before the timer starts, so neither callback runs. Cancel and Fail are looked up in
  // SignIn, after the delay, so a switch to one of them during the wait still counts.
  if (Mode() == StandInPlatformMode::NeverAnswers) return;
  After(disposer_, SignInSeconds, [this, onResolve, onReject] { SignIn(onResolve, onReject); });
}

void StandInPlatformGames::SignIn(const Callback<void(bool)>& onResolve,
                                  const Callback<void(const Failure&)>& onReject) {
  // A cut network comes before the mode and resolves with false instead of rejecting, so even Fail
  // gives false while offline.
  if (!network_.CheckIfReachable()) {
    logger_.Warning("The sign-in to the platform's game services failed: no connection");
    return onResolve(false);
  }
  switch (Mode()) {
    case StandInPlatformMode::Cancel: return onResolve(false);
    case StandInPlatformMode::Fail:
      return onReject(InvalidOperationError("The stand-in platform refused the sign-in on purpose"));
    default: break;
  }
  // Set before the callback, so IsAuthenticated() is already true when the game hears of the
  // sign-in.
  prefs_.EditorPlatformLoggedIn.Set(true);
  onResolve(true);
}

void StandInPlatformGames::RequestAuthToken(Callback<void(const std::string&)> onResolve,
                                            Callback<void(const Failure&)> onReject) {
  if (!IsAuthenticated()) return onReject(InvalidOperationError("Not signed in"));
  onResolve(PlayerId());
}

void StandInPlatformGames::UnlockAchievement(const Achievement& achievement) {
  const std::vector<std::string>& ids = reported_.AchievementIds;
  // An achievement is known by its store id: a second report of it adds nothing and does not write
  // the file.
  if (std::find(ids.begin(), ids.end(), achievement.CurrentStoreId()) != ids.end()) return;
  // Both lists must grow together, since Keep pairs an id with its text by their index.
  Keep([&achievement](Reported& reported) {
    reported.AchievementIds.push_back(achievement.CurrentStoreId());
    reported.AchievementTexts.push_back(achievement.Text);
  });
}

void StandInPlatformGames::AddScoreToLeaderboard(int score, const std::string&) {
  // With 500 kept, another 500 changes nothing and 501 is written. The best starts at 0, so zero
  // and negative scores are not kept either.
  if (score <= reported_.BestScore) return;
  Keep([score](Reported& reported) { reported.BestScore = score; });
}

std::string StandInPlatformGames::PlayerId() const {
  const std::string stored = prefs_.EditorPlatformId.Get();
  return stored.empty() ? DefaultPlayerId : stored;
}

// A damaged file keeps what reads of it: an achievement that does not read costs itself, and so does the best score.
// A file of which nothing reads is set aside.
StandInPlatformGames::Reported StandInPlatformGames::Read() const {
  Reported reported;
  ApartReading<StoredReports> reading(ShapeOf<StoredReports>(), {.MaxEntries = SIZE_MAX});
  file_.ReadApartInto(ShapeOf<StoredReports>(), reading.Filler(), [this, &reading, &reported](const JsonApart&) {
    if (!reading.ReadAnObject()) throw JsonError("expected an object", 1);
    // An entry in place of which damage stands is told of by its kind, as is a list of them that is none.
    reading.TellMisses([](const std::string&, const std::string&) {});
    const StoredReports& file = reading.Value();
    // Gathered apart from the result and moved into it as the last step, so a throw on the way
    // leaves the result empty, with no achievements and a best score of 0.
    Reported read;
    std::size_t unread = 0;
    for (const Json& entry : file.Achievements) {
      const Json* id = entry.IsObject() ? entry.Find("Id") : nullptr;
      const Json* text = entry.IsObject() ? entry.Find("Text") : nullptr;
      if (id && id->IsString() && text && text->IsString()) {
        read.AchievementIds.push_back(id->AsString());
        read.AchievementTexts.push_back(text->AsString());
      } else if (!UnreadableReason(entry)) {  // damage is told of by its kind
        ++unread;
      }
    }
    const bool hasBest = file.BestScore.IsNumber();
    // Clamped before the cast, because a double beyond the range of an int has no defined
    // conversion: 3000000000 becomes 2147483647, -5 becomes 0, and 12.7 is cut to 12.
    if (hasBest) read.BestScore = static_cast<int>(std::clamp(file.BestScore.AsDouble(), 0.0, double{INT32_MAX}));
    // Either is enough: a best score without achievements is taken, and so is one achievement
    // without a best score.
    if (!hasBest && read.AchievementIds.empty()) throw JsonError("expected its achievements or its best score", 1);
    if (unread > 0)
      logger_.Warning("The stand-in platform's reports leave out {0} achievements that do not read", unread);
    reported = std::move(read);
  });
  return reported;
}

// The second function makes the file's text from the changed reports. Read looks for the same
// keys, so a key renamed here must be renamed there and in StoredReports, or earlier reports are
// no longer found.
void StandInPlatformGames::Keep(const Callback<void(Reported&)>& change) {
  file_.Change(reported_, change, [](const Reported& reported) {
    Json achievements = Json::Array();
    for (size_t i = 0; i < reported.AchievementIds.size(); ++i)
      achievements.Append(Json::Object({{"Id", reported.AchievementIds[i]}, {"Text", reported.AchievementTexts[i]}}));
    return Json::Object({{"Achievements", achievements}, {"BestScore", reported.BestScore}}).ToString();
  });
}

}  // namespace lw
