/*
 * Serves a key forge per player from the state's part "KeyForge". HandleForgeCall wraps each
 * change the same way: it checks the mode, reads the forges, lets the change work on the caller's
 * one, stores them and answers. A change refuses by throwing, which skips the store, so a refused
 * call leaves no trace. A running process is kept as its end time, and the seconds left are worked
 * out anew for each answer.
 */
#include "standins/backend/key_forge.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/clock/clock.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// A key takes at most a year, and a player holds at most this many of a kind.
constexpr std::int64_t LongestForging = 366LL * 24 * 3600;
constexpr std::int64_t MostKeys = 2147483647;

using Forges = std::map<std::string, StandInForge>;

// Gives a reference, so callers change the count in place. Any type but 1, 2 and 3 is refused.
std::int64_t& ForgedKeysOf(StandInForge& forge, int keyType) {
  switch (keyType) {
    case 1: return forge.BronzeKeys;
    case 2: return forge.SilverKeys;
    case 3: return forge.GoldKeys;
    default: throw StandInRefusal(400, "No such key: " + std::to_string(keyType));
  }
}

// Counts are kept in 64 bits but sent as 32: a stored 3000000000 goes out as 2147483647 instead of
// wrapping round to a negative number.
int NarrowKeys(std::int64_t count) {
  return static_cast<int>(std::clamp<std::int64_t>(count, -MostKeys - 1, MostKeys));
}

// An end that cannot be read counts as now, so the key is ready rather than stuck for good.
DateTime ForgingEnd(const StandInForgingProcess& process) {
  return DateTime::ParseIso(process.End).value_or(Clock::UtcNow());
}

// The state as the server sends it, with the seconds left from the game's clock.
Json ForgeStateOf(const StandInForge& forge) {
  Json state = Json::Object({{"BronzeKeys", NarrowKeys(forge.BronzeKeys)},
                             {"SilverKeys", NarrowKeys(forge.SilverKeys)},
                             {"GoldKeys", NarrowKeys(forge.GoldKeys)},
                             {"RunningProcess", Json()}});
  if (const auto& process = forge.Process) {
    // Rounded down and never below 0: 59.9 seconds left are sent as 59, and 0.9 as 0.
    const double left = std::max(0.0, std::floor((ForgingEnd(*process) - Clock::UtcNow()).TotalSeconds()));
    // Only the answer names kind 4; the stored type stays, so finishing still pays the right key.
    const int keyType = KeyForgeMode() == StandInKeyForgeMode::UnknownKey ? 4 : process->KeyType;
    state.Set("RunningProcess", Json::Object({{"KeyType", keyType},
                                              {"TotalDurationInSeconds", process->TotalDurationInSeconds},
                                              {"RemainingSeconds", left}}));
  }
  return state;
}

std::int64_t ForgeArgument(const StandInRequest& call, const char* name, std::int64_t lowest, std::int64_t highest) {
  const Json* value = call.Argument.IsObject() ? call.Argument.Find(name) : nullptr;
  if (!value || !value->IsNumber()) throw StandInRefusal(400, std::string("Missing ") + name);
  const double number = value->AsDouble();
  // The range is checked on the double, before the cast, which is undefined for values that do not
  // fit. NaN would pass both comparisons, hence isfinite. A fraction within the range is cut off:
  // 2.7 becomes 2, while 0.5 is refused where the lowest is 1.
  if (!std::isfinite(number) || number < static_cast<double>(lowest) || number > static_cast<double>(highest)) {
    throw StandInRefusal(400, std::string("Out of range: ") + name);
  }
  return static_cast<std::int64_t>(number);
}

// The reference points into forge.Process and dies with its reset.
StandInForgingProcess& RunningForging(StandInForge& forge) {
  if (!forge.Process) throw StandInRefusal(409, "No key is being forged");
  return *forge.Process;
}

// The forge calls: each changes the caller's forge, which is stored at once, and answers with its state.
void HandleForgeCall(StandInBackend& backend, const std::string& function,
                     Callback<Json(StandInForge&, const StandInRequest&)> change) {
  backend.Handle(function, [&backend, change](const StandInRequest& call) {
    if (KeyForgeMode() == StandInKeyForgeMode::Failing) throw StandInRefusal(503, "The key forge is unavailable");
    auto forges = backend.ReadState<Forges>("KeyForge");
    // A player without a forge gets an empty one here, stored with the rest.
    const Json answer = change(forges[call.Player], call);
    backend.WriteState("KeyForge", forges);
    // The change has been stored by now; only the answer lacks the state.
    if (KeyForgeMode() == StandInKeyForgeMode::Stateless) return StandInReply{Json()};
    return StandInReply{answer};
  });
}

// The arguments are checked first, so a bad one is refused with 400 even while a key is being
// forged. A start at 12:00:00 with 60 seconds ends at 12:01:00.
Json StartForging(StandInForge& forge, const StandInRequest& call) {
  const auto keyType = static_cast<int>(ForgeArgument(call, "KeyType", 1, 3));
  const std::int64_t total = ForgeArgument(call, "TotalDurationInSeconds", 1, LongestForging);
  if (forge.Process) throw StandInRefusal(409, "A key is being forged already");
  forge.Process = StandInForgingProcess{keyType, total, (Clock::UtcNow() + TimeSpan::FromSeconds(total)).ToIso()};
  return ForgeStateOf(forge);
}

Json SpeedUpForging(StandInForge& forge, const StandInRequest& call) {
  const std::int64_t reduction = ForgeArgument(call, "ReductionInSeconds", 0, LongestForging);
  StandInForgingProcess& process = RunningForging(forge);
  // The end does not fall before now: with 30 seconds left, a reduction of 50 makes the key ready
  // at once. The total duration stays as it was.
  const DateTime end = std::max(Clock::UtcNow(), ForgingEnd(process) - TimeSpan::FromSeconds(reduction));
  process.End = end.ToIso();
  return ForgeStateOf(forge);
}

Json CancelForging(StandInForge& forge, const StandInRequest&) {
  // Called only for its refusal when nothing is being forged.
  RunningForging(forge);
  forge.Process.reset();
  return ForgeStateOf(forge);
}

Json FinishForging(StandInForge& forge, const StandInRequest&) {
  const StandInForgingProcess& process = RunningForging(forge);
  // Less than a second left counts as ready, since the state already shows 0 seconds then; a
  // client that finishes at 0 is not turned away.
  if (ForgingEnd(process) - Clock::UtcNow() >= TimeSpan::FromSeconds(1))
    throw StandInRefusal(409, "The key is not ready");
  std::int64_t& keys = ForgedKeysOf(forge, process.KeyType);
  // At the limit the count stays and the process still ends. The type had to be read before the
  // reset below, which destroys `process`.
  keys = std::min(MostKeys, keys + 1);
  forge.Process.reset();
  return ForgeStateOf(forge);
}

Json ConsumeForgedKeys(StandInForge& forge, const StandInRequest& call) {
  // In the order of the key types, as wanted[keyType - 1] relies on it.
  const std::int64_t wanted[] = {ForgeArgument(call, "BronzeKeys", 0, MostKeys),
                                 ForgeArgument(call, "SilverKeys", 0, MostKeys),
                                 ForgeArgument(call, "GoldKeys", 0, MostKeys)};
  // All or nothing: with 2 bronze keys and no silver, a wish for 1 of each takes neither. All
  // three kinds are therefore checked before any is reduced.
  bool enough = true;
  for (int keyType = 1; keyType <= 3; ++keyType) enough = enough && ForgedKeysOf(forge, keyType) >= wanted[keyType - 1];
  if (enough) {
    for (int keyType = 1; keyType <= 3; ++keyType) ForgedKeysOf(forge, keyType) -= wanted[keyType - 1];
  }
  // Built after the deduction, so it shows the new counts; on a failure it carries the unchanged
  // state beside the reason.
  Json answer = Json::Object({{"Result", ForgeStateOf(forge)}, {"Failure", Json()}});
  if (!enough) answer.Set("Failure", Json::Object({{"NotEnoughKeys", true}}));
  return answer;
}

// Sets the amounts rather than adding to them, and leaves a running process alone. If a later
// argument is refused, those already set are not stored.
Json SetForgedKeyAmounts(StandInForge& forge, const StandInRequest& call) {
  forge.BronzeKeys = ForgeArgument(call, "BronzeKeys", 0, MostKeys);
  forge.SilverKeys = ForgeArgument(call, "SilverKeys", 0, MostKeys);
  forge.GoldKeys = ForgeArgument(call, "GoldKeys", 0, MostKeys);
  return ForgeStateOf(forge);
}

}  // namespace

void HandleKeyForgeCalls(StandInBackend& backend, StandInServerState& serverState) {
  backend.KeepsPerPlayer("KeyForge");
  serverState.AddInitialStateField("ForgingState", [&backend](const StandInRequest& call) {
    // A failing forge gives null here instead of refusing, unlike the six calls.
    if (KeyForgeMode() == StandInKeyForgeMode::Stateless || KeyForgeMode() == StandInKeyForgeMode::Failing)
      return Json();
    const auto forges = backend.ReadState<Forges>("KeyForge");
    // Looks up without inserting, as nothing is written here; a player without a forge is sent
    // zero keys and no process.
    const auto forge = forges.find(call.Player);
    return ForgeStateOf(forge == forges.end() ? StandInForge{} : forge->second);
  });
  HandleForgeCall(backend, "startForgingProcess", &StartForging);
  HandleForgeCall(backend, "speedUpForgingProcess", &SpeedUpForging);
  HandleForgeCall(backend, "cancelForgingProcess", &CancelForging);
  HandleForgeCall(backend, "finishForgingProcess", &FinishForging);
  HandleForgeCall(backend, "consumeKeys", &ConsumeForgedKeys);
  HandleForgeCall(backend, "setKeyAmounts", &SetForgedKeyAmounts);
}

// Read from the preference on each ask, so a new mode holds from the next call on. A text that
// names no mode means Working.
StandInKeyForgeMode KeyForgeMode() {
  return ParseEnum<StandInKeyForgeMode>(Preference<std::string>("StandIn.KeyForge").Get())
      .value_or(StandInKeyForgeMode::Working);
}

void SetKeyForgeMode(StandInKeyForgeMode mode) {
  Preference<std::string>("StandIn.KeyForge").Set(EnumName(mode));
}

}  // namespace lw
