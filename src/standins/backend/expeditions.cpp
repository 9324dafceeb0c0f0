/*
 * Answers the expedition calls from a stored record per player. Every call builds a new
 * ExpeditionServer, which reads the schedule and the records, turns the day over and draws tickets
 * if the player has run out. A step then changes or reads the record, and the records are written
 * back before the reply leaves. Nothing is cached between calls, and no timer runs: the end of an
 * expedition is a stored time that is compared with the clock on each ask. A refusal thrown on the
 * way skips the write, so the record stays as it was.
 */
#include "standins/backend/expeditions.h"

#include <algorithm>
#include <map>

#include "engine/clock/clock.h"
#include "engine/core/random.h"
#include "standins/backend/standin_backend.h"

namespace lw {
namespace {

// The stored form is also the sent form, as TicketsJson and ActiveJson pass it through ToJson:
// renaming a field changes both the saved state and the answers.
struct ExpeditionStoredReward {
  int ItemID = 0;
  int Amount = 0;
  LW_FIELDS(ItemID, Amount)
};

// Duration is in seconds. A drawn ticket's Rarity runs from 1 to 4; a staged ticket may carry
// other values.
struct ExpeditionStoredTicket {
  std::string TicketID;
  int Rarity = 1;
  std::int64_t Duration = 0;
  std::vector<ExpeditionStoredReward> Rewards;
  bool IsTutorialTicket = false;
  LW_FIELDS(TicketID, Rarity, Duration, Rewards, IsTutorialTicket)
};

// Copies what it needs from its ticket, since the ticket is erased at the start. A fast-forward
// moves only EndsAt; TotalDuration keeps the full length.
struct ExpeditionStoredRun {
  std::string SharedGroupId;
  std::int64_t TotalDuration = 0;
  std::string EndsAt;  // ISO 8601, UTC
  int Rarity = 1;
  std::vector<ExpeditionStoredReward> Rewards;
  LW_FIELDS(SharedGroupId, TotalDuration, EndsAt, Rarity, Rewards)
};

// One player's expeditions. The days are "YYYY-MM-DD" in UTC.
struct ExpeditionStoredPlayer {
  std::vector<ExpeditionStoredTicket> Tickets;
  std::string TicketsHash;
  std::optional<ExpeditionStoredRun> Active;
  // The day that StartedToday counts for; StartDay compares it with today on each call.
  std::string Day;
  int StartedToday = 0;
  // Cleared to allow a reroll at once: a text that is no time counts as 0 seconds left.
  std::string RerollAllowedAt;
  bool TutorialGranted = false;
  LW_FIELDS(Tickets, TicketsHash, Active, Day, StartedToday, RerollAllowedAt, TutorialGranted)
};

using ExpeditionPlayers = std::map<std::string, ExpeditionStoredPlayer>;

constexpr const char* ExpeditionPart = "Expeditions";
// Indexed by rarity - 1, so rarity 3 takes 7200 seconds.
constexpr std::int64_t ExpeditionRaritySeconds[] = {30 * 60, 60 * 60, 2 * 3600, 4 * 3600};

// Lies after `now` even at midnight itself: 23:30 leaves 1800 seconds, 00:00 leaves a full 86400,
// so the countdown to the cap's reset does not show 0.
DateTime ExpeditionNextMidnight(DateTime now) {
  return now.Date() + TimeSpan::FromDays(1);
}

// A time gone by and a text that is no time both give 0, which the callers take as "ended" or
// "allowed".
std::int64_t ExpeditionSecondsUntil(DateTime now, const std::string& iso) {
  const std::optional<DateTime> time = DateTime::ParseIso(iso);
  return time ? std::max<std::int64_t>(0, (*time - now).WholeSeconds()) : 0;
}

class ExpeditionServer {
 public:
  ExpeditionServer(StandInBackend& backend, const std::vector<int>& items, const StandInRequest& call)
      : backend_(backend),
        items_(items),
        schedule_(backend.ReadSchedule<StandInExpeditionSchedule>(ExpeditionPart)),
        players_(backend.ReadState<ExpeditionPlayers>(ExpeditionPart)),
        player_(players_[call.Player]),
        now_(Clock::UtcNow()),
        // The server's own draws, one sequence per call: they take nothing from the game's, whose order the
        // game's chances depend on.
        chance_(static_cast<std::uint64_t>(backend.NextNumber("ExpeditionDraws")) * 0x9E3779B97F4A7C15ull) {
    StartDay();
    // With an expedition running, an empty list stays empty until it is collected or left. This
    // also refills the list on the first call after a Leave that left no tickets.
    if (player_.Tickets.empty() && !player_.Active) NewTickets(false);
  }

  // Writes the records of all players, as they were read together.
  void Save() { backend_.WriteState(ExpeditionPart, players_); }

  Json State() const {
    Json state = Json::Object({{"ActiveExpedition", ActiveJson()},
                               {"ExpeditionTickets", TicketsJson()},
                               {"ExpeditionsToJoin", Json::Array()},
                               {"SecondsRemainingToReroll", ExpeditionSecondsUntil(now_, player_.RerollAllowedAt)},
                               {"ExpeditionTicketsHash", player_.TicketsHash},
                               {"MaxExpeditionsPerDay", schedule_.MaxPerDay},
                               {"ExpeditionsStartedToday", player_.StartedToday},
                               {"SecondsRemainingToCapReset", (ExpeditionNextMidnight(now_) - now_).WholeSeconds()}});
    return WithStagedMembers(std::move(state), schedule_.Answer);
  }

  // Staged tickets replace only what is sent; the player's own tickets and their hash stay in the
  // record.
  Json TicketsJson() const {
    if (schedule_.Tickets.IsArray()) return schedule_.Tickets;
    return ToJson(player_.Tickets);
  }

  // A staged expedition is only shown. Start, Collect and FastForward go by player_.Active, so it
  // neither blocks a start nor can be collected.
  Json ActiveJson() const {
    if (!schedule_.ActiveExpedition.IsNull()) return schedule_.ActiveExpedition;
    if (!player_.Active) return Json();
    const ExpeditionStoredRun& active = *player_.Active;
    const Json joined = schedule_.Participants.IsArray() ? schedule_.Participants : Json::Array();
    return Json::Object({{"SharedGroupId", active.SharedGroupId},
                         {"TotalDuration", active.TotalDuration},
                         {"LastDiscount", 0},
                         {"NextDiscount", 0},
                         {"SecondsRemaining", ExpeditionSecondsUntil(now_, active.EndsAt)},
                         {"Participants", joined},
                         {"Attendance", 1 + static_cast<int>(joined.Size())},
                         {"IsOwnExpedition", true},
                         {"Rarity", active.Rarity},
                         {"Rewards", ToJson(active.Rewards)}});
  }

  // All checks come before the first change, so a refused start costs neither a ticket nor one of
  // the day's starts.
  void Start(const Json& argument) {
    if (player_.Active) throw StandInRefusal(409, "An expedition is running already");
    if (player_.StartedToday >= schedule_.MaxPerDay) throw StandInRefusal(409, "No expeditions are left today");
    const Json* id = argument.IsObject() ? argument.Find("TicketId") : nullptr;
    if (!id || !id->IsString()) throw StandInRefusal(400, "A start names its ticket");
    // A staged ticket starts as it stands; the player's own one is used up.
    std::vector<ExpeditionStoredTicket> served = player_.Tickets;
    if (schedule_.Tickets.IsArray()) ReadJson(schedule_.Tickets, served);
    const auto ticket = std::ranges::find(served, id->AsString(), &ExpeditionStoredTicket::TicketID);
    if (ticket == served.end()) throw StandInRefusal(404, "There is no such ticket");
    const TimeSpan duration = TimeSpan::FromSeconds(static_cast<double>(ticket->Duration));
    // The end is fixed here: a ticket of 3600 seconds started at 10:00 ends at 11:00, however
    // often the state is asked for.
    player_.Active = ExpeditionStoredRun{.SharedGroupId = "EX" + std::to_string(backend_.NextNumber("Expedition")),
                                         .TotalDuration = ticket->Duration,
                                         .EndsAt = (now_ + duration).ToIso(),
                                         .Rarity = ticket->Rarity,
                                         .Rewards = ticket->Rewards};
    // `ticket` points into the copy `served`, so it stays valid while the player's own list is
    // erased from. A staged ticket whose id the player does not own erases nothing.
    std::erase_if(player_.Tickets,
                  [&ticket](const ExpeditionStoredTicket& own) { return own.TicketID == ticket->TicketID; });
    NewHash();
    ++player_.StartedToday;
  }

  // A second collect of the same expedition finds none, and answers the state as it is.
  void Collect() {
    if (!player_.Active) return;
    if (ExpeditionSecondsUntil(now_, player_.Active->EndsAt) > 0)
      throw StandInRefusal(409, "The expedition has not ended");
    // Collecting only ends the run; no reward is booked here.
    player_.Active.reset();
    // Tickets left over are kept: three tickets last for three expeditions, and new ones are drawn
    // when the third is collected.
    if (player_.Tickets.empty()) NewTickets(false);
  }

  // The ticket and the day's start stay spent.
  void Leave() { player_.Active.reset(); }

  // Replaces all tickets, a tutorial ticket included, and leaves a running expedition alone. The
  // next reroll waits for midnight, not for 24 hours: after one at 23:50, another is allowed ten
  // minutes later.
  void Reroll() {
    if (ExpeditionSecondsUntil(now_, player_.RerollAllowedAt) > 0) throw StandInRefusal(409, "One reroll a day");
    NewTickets(false);
    player_.RerollAllowedAt = ExpeditionNextMidnight(now_).ToIso();
  }

  void ResetRerollTimer() { player_.RerollAllowedAt.clear(); }

  Json GrantTutorialTicket() {
    // The flag outlives the ticket, so starting it or rerolling it away does not bring a second
    // one. A repeated call answers the tickets with the hash unchanged.
    if (!player_.TutorialGranted) {
      player_.TutorialGranted = true;
      player_.Tickets.insert(player_.Tickets.begin(), Ticket(1, schedule_.TutorialSeconds, true));
      NewHash();
    }
    return TicketsJson();
  }

  // No flag limits this: each call adds another ticket at the end of the list.
  Json GrantQuickTicket() {
    player_.Tickets.push_back(Ticket(1, schedule_.QuickSeconds, false));
    NewHash();
    return TicketsJson();
  }

  // Works as a reroll but neither checks nor sets RerollAllowedAt.
  Json GrantRarerTickets() {
    NewTickets(true);
    return TicketsJson();
  }

  void ResetCap() { player_.StartedToday = 0; }
  // Lasts until the day changes, when StartDay counts from 0 again.
  void MaxOutCap() { player_.StartedToday = schedule_.MaxPerDay; }

  // Moves the end earlier, but not before now. With the end at 11:00 and the clock at 10:15, 600
  // seconds give 10:50 and 3600 seconds give 10:15, which can be collected at once.
  Json FastForward(std::int64_t seconds) {
    if (!player_.Active) throw StandInRefusal(404, "No expedition is running");
    const DateTime end = DateTime::ParseIso(player_.Active->EndsAt).value_or(now_);
    player_.Active->EndsAt = std::max(now_, end - TimeSpan::FromSeconds(static_cast<double>(seconds))).ToIso();
    return ActiveJson();
  }

  bool StartsWithoutExpedition() const { return schedule_.StartWithoutExpedition; }

 private:
  void StartDay() {
    // The first ten characters of the ISO text are the date, such as "2026-01-05".
    const std::string today = now_.Date().ToIso().substr(0, 10);
    // Any other day resets the count, also an earlier one after the clock was set back.
    if (player_.Day == today) return;
    player_.Day = today;
    player_.StartedToday = 0;
  }

  // Leaves the hash alone; whoever puts the ticket into the list must call NewHash.
  ExpeditionStoredTicket Ticket(int rarity, std::int64_t seconds, bool tutorial) {
    ExpeditionStoredTicket ticket{.TicketID = "TK" + std::to_string(backend_.NextNumber("ExpeditionTicket")),
                                  .Rarity = rarity,
                                  .Duration = seconds,
                                  .IsTutorialTicket = tutorial};
    // A rarer ticket pays more, and the game hides some of its last rewards: a legendary one keeps two in full sight.
    const int count = items_.empty() ? 0 : rarity + chance_.Range(1, 3);
    // Range leaves out its upper bound, as the index below needs. So a common ticket gets 2 or 3
    // rewards and a legendary one 5 or 6, each of 1 to 3 pieces; the same item may come twice.
    // Without items there are no rewards.
    for (int i = 0; i < count; ++i) {
      const int item = items_[static_cast<std::size_t>(chance_.Range(0, static_cast<int>(items_.size())))];
      ticket.Rewards.push_back({item, chance_.Range(1, 4)});
    }
    return ticket;
  }

  // Three tickets; the rarer are epic or legendary.
  void NewTickets(bool rarer) {
    player_.Tickets.clear();
    for (int i = 0; i < 3; ++i) {
      const double roll = chance_.Value();
      // The chances are 50, 30, 15 and 5 percent: a roll of 0.85 gives rarity 3 and a ticket of
      // 7200 seconds.
      int rarity = roll < 0.5 ? 1 : roll < 0.8 ? 2 : roll < 0.95 ? 3 : 4;
      // The same roll is read again, now as 60 percent epic and 40 percent legendary.
      if (rarer) rarity = roll < 0.6 ? 3 : 4;
      player_.Tickets.push_back(Ticket(rarity, ExpeditionRaritySeconds[rarity - 1], false));
    }
    NewHash();
  }

  // Called after every change to player_.Tickets, so that a changed list shows by its hash. Keep
  // this up in any new method that touches the list.
  void NewHash() { player_.TicketsHash = "H" + std::to_string(backend_.NextNumber("ExpeditionTicketsHash")); }

  StandInBackend& backend_;
  // Owned by the handler that builds this server, which holds it for the whole call.
  const std::vector<int>& items_;
  StandInExpeditionSchedule schedule_;
  // Must be declared before player_, which refers to an entry in it: members are initialised in
  // this order. Writing through player_ therefore changes what Save stores.
  ExpeditionPlayers players_;
  ExpeditionStoredPlayer& player_;
  // Read once, so that all the countdowns in one answer agree.
  DateTime now_;
  RandomSource chance_;
};

using ExpeditionStep = Callback<Json(ExpeditionServer&, const StandInRequest&)>;

// The handler shares the items but only refers to the backend, which must outlive it.
void ServeExpedition(StandInBackend& backend, const std::shared_ptr<std::vector<int>>& items,
                     const std::string& function, ExpeditionStep step) {
  backend.Handle(function, [&backend, items, step](const StandInRequest& call) {
    ExpeditionServer server(backend, *items, call);
    Json result = step(server, call);
    // Runs for reading calls too, which keeps the tickets that the constructor may have drawn. If
    // the step throws, it is not reached.
    server.Save();
    return StandInReply{std::move(result)};
  });
}

// The calls that change the state and answer it whole.
void ServeExpeditionState(StandInBackend& backend, const std::shared_ptr<std::vector<int>>& items,
                          const std::string& function,
                          Callback<void(ExpeditionServer&, const StandInRequest&)> change) {
  ServeExpedition(backend, items, function, [change](ExpeditionServer& server, const StandInRequest& call) {
    change(server, call);
    return server.State();
  });
}

}  // namespace

void HandleExpeditionCalls(StandInBackend& backend, std::vector<int> rewardItems) {
  backend.KeepsPerPlayer(ExpeditionPart);
  // The prefixes must match those that Start, Ticket and NewHash put before their numbers.
  backend.CountsIds("Expedition", {.Prefix = "EX"});
  backend.CountsIds("ExpeditionTicket", {.Prefix = "TK"});
  backend.CountsIds("ExpeditionTicketsHash", {.Prefix = "H"});
  const auto items = std::make_shared<std::vector<int>>(std::move(rewardItems));
  const auto nothing = [](ExpeditionServer&, const StandInRequest&) {};
  ServeExpeditionState(backend, items, "getExpeditionState", nothing);
  ServeExpedition(backend, items, "startExpedition", [](ExpeditionServer& server, const StandInRequest& call) {
    server.Start(call.Argument);
    Json state = server.State();
    // Only the answer lacks the expedition; it is running and saved, so the next
    // "getExpeditionState" shows it.
    if (server.StartsWithoutExpedition()) state.Set("ActiveExpedition", Json());
    return state;
  });
  ServeExpeditionState(backend, items, "collectExpeditionRewards",
                       [](ExpeditionServer& server, const StandInRequest&) { server.Collect(); });
  ServeExpeditionState(backend, items, "leaveExpedition",
                       [](ExpeditionServer& server, const StandInRequest&) { server.Leave(); });
  ServeExpeditionState(backend, items, "cancelExpedition",
                       [](ExpeditionServer& server, const StandInRequest&) { server.Leave(); });
  ServeExpeditionState(backend, items, "rerollAllExpeditionTickets",
                       [](ExpeditionServer& server, const StandInRequest&) { server.Reroll(); });
  ServeExpeditionState(backend, items, "resetRerollTimer",
                       [](ExpeditionServer& server, const StandInRequest&) { server.ResetRerollTimer(); });
  ServeExpeditionState(backend, items, "resetExpeditionCap",
                       [](ExpeditionServer& server, const StandInRequest&) { server.ResetCap(); });
  ServeExpeditionState(backend, items, "maxOutExpeditionCap",
                       [](ExpeditionServer& server, const StandInRequest&) { server.MaxOutCap(); });
  ServeExpedition(backend, items, "grantTutorialExpeditionTicket",
                  [](ExpeditionServer& server, const StandInRequest&) { return server.GrantTutorialTicket(); });
  ServeExpedition(backend, items, "grantQuickExpeditionTicket",
                  [](ExpeditionServer& server, const StandInRequest&) { return server.GrantQuickTicket(); });
  ServeExpedition(backend, items, "grantRarerExpeditionTickets",
                  [](ExpeditionServer& server, const StandInRequest&) { return server.GrantRarerTickets(); });
  // About 68 years in seconds, so a drawn ticket's expedition, at most 4 hours long, ends now.
  ServeExpedition(backend, items, "fastForwardActiveExpedition",
                  [](ExpeditionServer& server, const StandInRequest&) { return server.FastForward(INT32_MAX); });
  ServeExpedition(backend, items, "fastForwardActiveExpeditionSeconds",
                  [](ExpeditionServer& server, const StandInRequest& call) {
                    if (!call.Argument.IsNumber()) throw StandInRefusal(400, "A number of seconds");
                    return server.FastForward(call.Argument.AsInt64());
                  });
}

}  // namespace lw
