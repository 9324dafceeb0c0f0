#include "standins/backend/server_state.h"

#include <charconv>
#include <cmath>

#include "engine/clock/clock.h"
#include "utility/collections/version_comparer.h"

namespace lw {
namespace {

// A time of the schedule: ISO 8601, or an offset from the stand-in's first day ("+3d", "+12h", "-30m", "+90s"), so
// that a schedule reads sensibly on whatever day the game is first played.
std::optional<DateTime> ScheduledTime(const Json& time, DateTime origin) {
  if (!time.IsString()) return std::nullopt;
  const std::string& text = time.AsString();
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return DateTime::ParseIso(text);
  double count = 0;
  const auto [unit, error] = std::from_chars(text.data() + 1, text.data() + text.size(), count);
  if (error != std::errc() || unit + 1 != text.data() + text.size()) return std::nullopt;
  const double sign = text[0] == '-' ? -1 : 1;
  switch (*unit) {
    case 'd': return origin + TimeSpan::FromDays(sign * count);
    case 'h': return origin + TimeSpan::FromHours(sign * count);
    case 'm': return origin + TimeSpan::FromMinutes(sign * count);
    case 's': return origin + TimeSpan::FromSeconds(sign * count);
    default: return std::nullopt;
  }
}

// The entry with each of its times replaced by the seconds from now to it, rounded to whole seconds. An entry that
// gives the seconds itself keeps them, so that a test can stage a number that is no time at all.
Json Remaining(const Json& entry, std::initializer_list<std::pair<const char*, const char*>> times, DateTime origin) {
  if (!entry.IsObject()) return entry;
  Json sent = entry;
  for (const auto& [timeKey, secondsKey] : times) {
    const Json* time = entry.Find(timeKey);
    if (!time) continue;
    const std::optional<DateTime> moment = ScheduledTime(*time, origin);
    if (!moment) throw StandInRefusal(500, std::string("The schedule's ") + timeKey + " is no time");
    sent.Remove(timeKey);
    sent.Set(secondsKey, std::round((*moment - Clock::UtcNow()).TotalSeconds()));
  }
  return sent;
}

Json EachRemaining(const Json& list, std::initializer_list<std::pair<const char*, const char*>> times,
                   DateTime origin) {
  Json sent = Json::Array();
  if (!list.IsArray()) return sent;
  for (const Json& entry : list.Elements()) sent.Append(Remaining(entry, times, origin));
  return sent;
}

// ["a", "b"] as [{key: "a"}, {key: "b"}].
Json NamedEntries(const Json& list, const char* key) {
  Json sent = Json::Array();
  if (!list.IsArray()) return sent;
  for (const Json& name : list.Elements()) sent.Append(Json::Object({{key, name}}));
  return sent;
}

const Json* Member(const Json& object, std::string_view key) {
  return object.IsObject() ? object.Find(key) : nullptr;
}

std::string Text(const Json& argument, std::string_view key) {
  const Json* found = Member(argument, key);
  return found && found->IsString() ? found->AsString() : std::string();
}

Json ListOf(const Json& object, std::string_view key) {
  const Json* found = Member(object, key);
  return found && found->IsArray() ? *found : Json::Array();
}

// A time-limited offer's times, in the initial state and in its own answer alike.
Json OffersRemaining(const Json& offers, DateTime origin) {
  return EachRemaining(offers,
                       {{"Start", "SecondsRemainingToStart"},
                        {"End", "SecondsRemainingToEnd"},
                        {"RegularSaleStart", "SecondsRemainingToRegularSaleStart"}},
                       origin);
}

Json Scheduled(const Json& schedule, std::string_view key) {
  const Json* found = Member(schedule, key);
  return found ? *found : Json();
}

// The active event and the event seasons, with the seconds to each of their times.
void SetEventTimes(Json& state, const Json& schedule, DateTime origin) {
  if (const Json event = Scheduled(schedule, "ActiveEvent"); event.IsObject())
    state.Set("ActiveEvent",
              Remaining(event, {{"Start", "SecondsRemainingToStart"}, {"End", "SecondsRemainingToEnd"}}, origin));
  if (const Json seasons = Scheduled(schedule, "EventSeasons"); seasons.IsArray())
    state.Set("EventSeasons",
              Json::Object({{"Seasons", EachRemaining(seasons,
                                                      {{"Announcement", "SecondsRemainingToAnnouncement"},
                                                       {"Start", "SecondsRemainingToStart"},
                                                       {"End", "SecondsRemainingToEnd"},
                                                       {"Collect", "SecondsRemainingToCollect"}},
                                                      origin)}}));
}

// The lucky draws and wheels and the feature tests, with the seconds to each of their times.
void SetGameTimes(Json& state, const Json& schedule, DateTime origin) {
  const std::initializer_list<std::pair<const char*, const char*>> window = {{"Start", "RemainingSecondsToStart"},
                                                                             {"End", "RemainingSecondsToEnd"}};
  if (const Json draws = Scheduled(schedule, "LuckyDraws"); draws.IsArray())
    state.Set("LuckyDraws", Json::Object({{"LuckyDraws", EachRemaining(draws, window, origin)}}));
  if (const Json wheels = Scheduled(schedule, "LuckyWheels"); wheels.IsArray())
    state.Set("LuckyWheels", Json::Object({{"LuckyWheels", EachRemaining(wheels, window, origin)}}));
  state.Set("FeatureTests", EachRemaining(Scheduled(schedule, "FeatureTests"),
                                          {{"SampleStart", "SecondsToSampleStart"},
                                           {"SampleEnd", "SecondsToSampleEnd"},
                                           {"Start", "SecondsToStart"},
                                           {"End", "SecondsToEnd"}},
                                          origin));
}

bool ExcludedFromAbTest(const Json& argument) {
  const Json* excluded = Member(argument, "ExcludedFromAbTest");
  return excluded && excluded->IsBool() && excluded->AsBool();
}

}  // namespace

StandInServerState::StandInServerState(StandInBackend& backend) : backend_(backend) {
  backend.Handle("getInitialState", [this](const StandInRequest& call) { return StandInReply{InitialState(call)}; });
  backend.KeepsPerPlayer("ItemTickets");
  backend.CountsIds("ItemTicket", {.Prefix = "granted-"});
  backend.KeepsPerPlayer("Statistics");
  HandleItemTickets(backend);
  HandleScheduleQueries(backend);
  HandleStatistics(backend);
}

void StandInServerState::HandleItemTickets(StandInBackend& backend) {
  backend.Handle("redeemItemTickets", [this](const StandInRequest& call) {
    const Json open = OpenTickets(call.Player);
    const Json asked = ListOf(call.Argument, "TicketIds");
    Json redeemed = PlayerTickets(call.Player, "Redeemed");
    for (const Json& id : asked.Elements()) {
      for (const Json& ticket : open.Elements()) {
        if (ticket.At("TicketId") == id) redeemed.Append(id);
      }
    }
    StorePlayerTickets(call.Player, "Redeemed", std::move(redeemed));
    return StandInReply{Json::Object({{"ItemTickets", OpenTickets(call.Player)}})};
  });

  backend.Handle("grantItemTickets", [this](const StandInRequest& call) {
    const std::string id = "granted-" + std::to_string(backend_.NextNumber("ItemTicket"));
    Json granted = PlayerTickets(call.Player, "Granted");
    granted.Append(Json::Object({{"TicketId", id}, {"Items", ListOf(call.Argument, "Items")}}));
    StorePlayerTickets(call.Player, "Granted", std::move(granted));
    return StandInReply{Json::Object({{"ItemTickets", OpenTickets(call.Player)}}), {"Granted the item ticket " + id}};
  });
}

void StandInServerState::HandleScheduleQueries(StandInBackend& backend) {
  backend.Handle("getSegmentedData", [this](const StandInRequest&) {
    const Json& segments = backend_.Schedule("Segments");
    return StandInReply{Json::Object({{"Offers", NamedEntries(ListOf(segments, "Offers"), "ItemId")},
                                      {"Features", NamedEntries(ListOf(segments, "Features"), "FeatureName")}})};
  });

  backend.Handle("getTimeLimitedOffers", [this](const StandInRequest&) {
    const Json offers = ListOf(backend_.Schedule("ServerState"), "TimeLimitedOffers");
    return StandInReply{Json::Object({{"Offers", OffersRemaining(offers, Origin())}})};
  });

  backend.Handle("checkVersionMatchesPattern", [](const StandInRequest& call) {
    const VersionComparer versions;
    const std::string pattern = Text(call.Argument, "Pattern");
    if (!versions.IsValidPattern(pattern)) throw StandInRefusal(400, "'" + pattern + "' is not a valid Pattern");
    return StandInReply{
        Json::Object({{"IsMatch", versions.FitsVersionPatterns(Text(call.Argument, "Version"), pattern)}})};
  });
}

void StandInServerState::HandleStatistics(StandInBackend& backend) {
  for (const char* function : {"setPlayerLevel", "setMineStatistics", "setEventMineStatistics",
                               "setExpeditionsCompletedDaily", "updatePlayerStatistics"}) {
    backend.Handle(function, [this, function](const StandInRequest& call) {
      Record(call.Player, function, call.Argument);
      return StandInReply{};
    });
  }
  // The heartbeat and any other event of the player's: only the time of the last one is kept.
  backend.Handle("writePlayerEvent", [this](const StandInRequest& call) {
    Record(call.Player, "LastPlayerEvent",
           Json::Object({{"EventName", Text(call.Argument, "EventName")}, {"Time", Clock::UtcNow().ToIso()}}));
    return StandInReply{};
  });
}

// One of the player's ticket lists: "Granted" or "Redeemed".
Json StandInServerState::PlayerTickets(const std::string& player, const char* list) const {
  return ListOf(backend_.PlayerEntry("ItemTickets", player), list);
}

void StandInServerState::StorePlayerTickets(const std::string& player, const char* list, Json entries) {
  SetPlayerMember("ItemTickets", player, list, std::move(entries));
}

void StandInServerState::AddInitialStateField(std::string name, Callback<Json(const StandInRequest&)> field) {
  fields_.emplace_back(std::move(name), std::move(field));
}

DateTime StandInServerState::Origin() const {
  const Json& stored = backend_.State("ScheduleOrigin");
  const std::optional<DateTime> read = stored.IsString() ? DateTime::ParseIso(stored.AsString()) : std::nullopt;
  if (read) return *read;
  if (!stored.IsNull()) backend_.Unread("ScheduleOrigin", "expected a time, and is this day from now on");
  const DateTime now = Clock::UtcNow();
  const DateTime origin = now - now.TimeOfDay();
  backend_.SetState("ScheduleOrigin", Json(origin.ToIso()));
  return origin;
}

Json StandInServerState::InitialState(const StandInRequest& call) const {
  const DateTime origin = Origin();
  const Json& schedule = backend_.Schedule("ServerState");
  Json state = Json::Object();
  if (const Json test = Scheduled(schedule, "AbTest"); test.IsObject() && !ExcludedFromAbTest(call.Argument))
    state.Set("AbTestGroup", Remaining(test, {{"End", "SecondsRemaining"}}, origin));
  state.Set("SegmentedOffers", NamedEntries(Scheduled(schedule, "SegmentedOffers"), "ItemId"));
  state.Set("SegmentedFeatures", NamedEntries(Scheduled(schedule, "SegmentedFeatures"), "FeatureName"));
  state.Set("TimeLimitedOffers", OffersRemaining(Scheduled(schedule, "TimeLimitedOffers"), origin));
  state.Set("ItemTickets", OpenTickets(call.Player));
  SetEventTimes(state, schedule, origin);
  state.Set("VersionBlocking", Json::Object({{"BlockedVersions", Scheduled(schedule, "BlockedVersions")}}));
  SetGameTimes(state, schedule, origin);
  // What the schedule stages itself stands.
  for (const auto& [name, field] : fields_) {
    if (!state.Has(name)) state.Set(name, field(call));
  }
  return WithStagedMembers(std::move(state), Scheduled(schedule, "Answer"));
}

// The scheduled tickets and those granted to the player, less those that the player has redeemed.
Json StandInServerState::OpenTickets(const std::string& player) const {
  const Json redeemed = PlayerTickets(player, "Redeemed");
  Json open = Json::Array();
  const auto add = [&](const Json& tickets) {
    for (const Json& ticket : tickets.Elements()) {
      const Json* id = Member(ticket, "TicketId");
      if (!id) continue;
      bool isRedeemed = false;
      for (const Json& done : redeemed.Elements()) isRedeemed = isRedeemed || done == *id;
      if (!isRedeemed) open.Append(ticket);
    }
  };
  add(ListOf(backend_.Schedule("ServerState"), "ItemTickets"));
  add(PlayerTickets(player, "Granted"));
  return open;
}

void StandInServerState::Record(const std::string& player, const char* what, Json value) {
  SetPlayerMember("Statistics", player, what, std::move(value));
}

// Sets one member of the player's entry in a part of the state that is kept per player, and stores that part.
void StandInServerState::SetPlayerMember(const char* part, const std::string& player, const char* member, Json value) {
  Json perPlayer = backend_.PlayersOf(part);
  Json mine = backend_.PlayerEntry(part, player);
  mine.Set(member, std::move(value));
  perPlayer.Set(player, std::move(mine));
  backend_.SetState(part, std::move(perPlayer));
}

}  // namespace lw
