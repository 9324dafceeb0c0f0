#include "standins/backend/lucky_games.h"

#include <cmath>

#include "engine/clock/clock.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

namespace lw {
namespace {

// When the player first asked; noted at that first answer, so that the windows stay put across restarts.
DateTime FirstLogin(StandInBackend& backend, const std::string& player) {
  const Json stored = backend.PlayerEntry("LuckyGames", player);
  if (const Json* first = stored.Find("FirstLogin")) {
    const std::optional<DateTime> time = first->IsString() ? DateTime::ParseIso(first->AsString()) : std::nullopt;
    if (time) return *time;
    backend.Unread("LuckyGames/" + player + "/FirstLogin", "expected a time, and is this ask from now on");
  }
  const DateTime now = Clock::UtcNow();
  Json players = backend.PlayersOf("LuckyGames");
  players.Set(player, Json::Object({{"FirstLogin", now.ToIso()}}));
  backend.SetState("LuckyGames", std::move(players));
  return now;
}

// The one window of id 1, as the list that the answer carries under `key`; an empty list while the schedule opens none.
Json FirstWindow(StandInBackend& backend, const StandInRequest& call, const char* key) {
  const int days = backend.ReadSchedule<StandInLuckyGames>("LuckyGames").FirstWindowDays;
  if (days <= 0) return Json::Object({{key, Json::Array()}});
  const DateTime start = FirstLogin(backend, call.Player);
  const DateTime now = Clock::UtcNow();
  const auto seconds = [&now](DateTime time) { return std::round((time - now).TotalSeconds()); };
  const Json window = Json::Object({{"Id", 1},
                                    {"RemainingSecondsToStart", seconds(start)},
                                    {"RemainingSecondsToEnd", seconds(start + TimeSpan::FromDays(days))}});
  return Json::Object({{key, Json::Array({window})}});
}

}  // namespace

void HandleLuckyGameCalls(StandInBackend& backend, StandInServerState& serverState) {
  serverState.AddInitialStateField(
      "LuckyWheels", [&backend](const StandInRequest& call) { return FirstWindow(backend, call, "LuckyWheels"); });
  serverState.AddInitialStateField(
      "LuckyDraws", [&backend](const StandInRequest& call) { return FirstWindow(backend, call, "LuckyDraws"); });
}

}  // namespace lw
