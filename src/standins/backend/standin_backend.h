#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/http/http.h"
#include "engine/json/mapping.h"
#include "engine/json/read_apart.h"
#include "standins/backend/staged_schedule.h"
#include "standins/standin_file.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class ILogger;
class StandInNetwork;

// How the stand-in server behaves: the preference "StandIn.Backend". Down refuses every connection, Silent never
// answers (the client gives up after its time-out), Rubbish answers with bodies that are not JSON or not of the
// expected shape, LosesAnswers carries out every call and then drops its answer (the client times out on a call that
// the server did run), RefusesLogins fails every login with a server error (500) and serves every other call.
LW_ENUM(StandInBackendMode, Working, Down, Silent, Rubbish, LosesAnswers, RefusesLogins);

// One call as the server sees it.
struct StandInRequest {
  std::string Function;
  // The caller's backend id; empty for nobody.
  std::string Player;
  int Revision = 0;
  Json Argument;
  // The id of a call that changes the state, from the request's header; empty for the others. One id is carried out
  // once: the same id again is answered as the first time, and changes nothing.
  std::string RequestId;
};

// A handler's answer: the function's result and the lines it logged.
struct StandInReply {
  Json Result;
  std::vector<std::string> Logs;
};

// Thrown by a handler to answer with an error status (400 for a bad argument, 401, 404, 409, ...).
class StandInRefusal : public Error {
 public:
  StandInRefusal(int status, const std::string& message) : Error(message), Status(status) {}
  int Status;
};

using StandInHandler = Callback<StandInReply(const StandInRequest&)>;

struct StandInHandlerOptions {
  // Calls from nobody, and calls without the ticket of a session that a login opened, are refused with 401; a call
  // acts as the player of its ticket. The login calls turn this off.
  bool NeedsPlayer = true;
};

// `answer` with each member of `staged` (an object, or null for none) in place of its own: how a test stages an answer
// that no good server would send.
Json WithStagedMembers(Json answer, const Json& staged);

// The game's server, inside the game. It answers `POST local://backend/<function>` with the same bodies as a real
// server, one frame later, and not at all while the network is cut.
//
// Each feature adds the handlers of its own calls, and keeps its own named parts of the server's state and schedule:
//
//   standIn.Handle("getInitialState", [&standIn](const StandInRequest& call) {
//     auto tickets = standIn.ReadState<TicketState>("Tickets");
//     ...
//     standIn.WriteState("Tickets", tickets);     // written with the call's answer
//     return StandInReply{ToJson(result)};
//   });
//
// The state lives in standin_backend.json in the data folder, {"State": {part: ...}, "Schedule": {part: ...}}: written
// through a temporary file. A file damaged in its shape (cut short, a stray quote) serves what reads of it, and is
// written whole at the next change; one of which no State reads is set aside. The schedule is
// content/config/standin_backend.json, of which each part that the data-folder file's "Schedule" has is replaced by
// that one, so that a test stages its case there.
//
// A staged schedule of a megabyte or more (a crowd of friends) moves at the first change to
// standin_backend_schedule.json as it was staged, and the state's file says {"State": ..., "ScheduleApart": true} from
// then on, so that a change writes only the state. That file is written first and changes no more: until the state's
// file has been written without the schedule, the schedule that it stages is the one read. Of a staged list, only what
// one answer can carry is read, and only as it is asked for (see StagedSchedule); the rest stays in the file.
//
// A call's changes stand only once they are written: when the write fails, the state is as before the call, and the
// call is answered 503, which leaves it in doubt for the caller, who asks again later. A record of the state is read
// as the game reads its savegame: a field that does not read keeps its default, a list's entry that does not read is
// left out, and so is a player's entry of a part kept per player ({player: record}) that is no object, each with a
// line; the rest serves.
class StandInBackend final : public IHttpClient {
 public:
  static constexpr auto Url = "local://backend";
  static constexpr auto StateFile = "standin_backend.json";
  // Where a long staged schedule is kept, apart from the state, which changes with every call.
  static constexpr auto ScheduleFile = "standin_backend_schedule.json";
  // A staged schedule at least this long is kept in the file of its own from the first change on.
  static constexpr std::size_t ScheduleApartFrom = std::size_t{1} << 20;

  LW_INJECT(StandInBackend(StandInNetwork& network, ILogger& logger));

  // Registry. A second handler for one function replaces the first.
  void Handle(const std::string& function, StandInHandler handler, StandInHandlerOptions options = {});

  // The named parts of the state, as JSON or as records; a missing part reads as null, or as a default record. Outside
  // a call, a change is written at once, and undone when that fails.
  const Json& State(std::string_view part) const;
  void SetState(std::string_view part, Json value);
  template <class T>
  T ReadState(std::string_view part) const {
    T value{};
    ReadStored(State(part), value, std::string(part));
    return value;
  }
  template <class T>
  void WriteState(std::string_view part, const T& value) {
    SetState(part, ToJson(value));
  }
  // Sets the member `key` of the object that `find` gives in a part, leaving the rest of the part as it is held: how a
  // value of a hundred kilobytes, a cloud savegame, is replaced without the part being copied, written as text and read
  // back. False, and nothing changed, where `find` gives no object. The part as it was is kept until the change is
  // written, as by SetState; `find` must give the same object of a copy of the part.
  bool SetStateMember(std::string_view part, const Callback<Json*(Json& part)>& find, std::string_view key, Json value);

  // The named parts of the schedule.
  const Json& Schedule(std::string_view part) const;
  // A member of a part, and the first entries of a list among a part's members: what reads no more of a long staged
  // list than it needs, as Schedule(part) does.
  const Json* ScheduleMember(std::string_view part, std::string_view member) const;
  Json ScheduleEntries(std::string_view part, std::string_view list, std::size_t most) const;
  template <class T>
  T ReadSchedule(std::string_view part) const {
    return ReadPart<T>(Schedule(part));
  }

  // A part kept per player ({player: entry}), and one player's entry of it. A part that is no object reads as an empty
  // one, and an entry that is no object, whichever player's, as none; each with a line, and left out at the next change
  // of the part.
  Json PlayersOf(std::string_view part) const;
  Json PlayerEntry(std::string_view part, const std::string& player) const;

  // One line for each value of the state that does not read in full, once in a run: `path` names it ("Social/7").
  void Unread(const std::string& path, const std::vector<std::string>& misses) const;
  void Unread(const std::string& path, const std::string& miss) const { Unread(path, std::vector{miss}); }

  // A new session of the player, whose ticket every later call of the player must carry (the header
  // X-Session-Ticket). Sessions live as long as the server runs: a new run of the game logs in anew.
  std::string OpenSession(const std::string& player);

  // 1, 2, 3, ... per counter, kept in the state: account ids and the like. Written with the rest of the call's changes.
  std::int64_t NextNumber(std::string_view counter);
  // How the ids that a counter gave are found in the state, should the counter itself not read: each is a text of the
  // state (a value or a key), `Prefix` and then `Offset` plus the number, written in `Base`. A damaged counter goes on
  // from the highest of them; one that names none goes on from the highest whole number that the state holds.
  struct CounterIds {
    std::string Prefix;
    int Base = 10;
    std::int64_t Offset = 0;
  };
  void CountsIds(std::string counter, CounterIds ids) { counterIds_[std::move(counter)] = std::move(ids); }

  // The parts of the state that are kept per player ({player: record}); each feature names its own.
  void KeepsPerPlayer(std::string part);
  // Gives `to` what each per-player part keeps of `from`, in the place of its own (none where `from` has none), and
  // the answers that `from`'s calls got, so that a call that `from` asked is still carried out once. Outside a call
  // it is written at once; inside one, with the rest of the call's changes.
  void MovePlayer(const std::string& from, const std::string& to);

  // From now on, also in later runs.
  StandInBackendMode Mode() const;
  void SetMode(StandInBackendMode mode) { mode_.Set(EnumName(mode)); }

  // As on a full disk: the next `count` writes of the state fail, once `after` more have succeeded. For the developer
  // tools, and for a test that fails one write at each step of a journey.
  void FailStateWrites(int count, int after = 0) {
    failingWrites_ = count > 0 ? count : 0;
    writesBeforeFailing_ = after > 0 ? after : 0;
  }
  int FailingStateWrites() const { return failingWrites_; }

  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override;

  // The server's answer to one request, at once. Down, Silent and LosesAnswers have none. The loopback test server
  // wraps this.
  std::optional<HttpResponse> Answer(const HttpRequest& request);

 private:
  struct Registration {
    StandInHandler Handler;
    StandInHandlerOptions Options;
  };

  template <class T>
  static T ReadPart(const Json& json) {
    T value{};
    if (!json.IsNull()) ReadJson(json, value);
    return value;
  }

  template <class T>
  struct IsPerPlayer : std::false_type {};
  template <class T>
  struct IsPerPlayer<std::map<std::string, T>> : std::true_type {};

  // Reads a stored value apart, as said above; `path` names it in the lines.
  template <class T>
  void ReadStored(const Json& json, T& value, const std::string& path) const {
    if (json.IsNull()) return;
    if constexpr (IsPerPlayer<T>::value) {
      if (!json.IsObject()) return Unread(path, "expected an object of players");
      for (const JsonMember& player : json.Members()) {
        const std::string at = path + "/" + std::string(player.Key);
        if (detail::JsonRecord<typename T::mapped_type> && !player.Value.IsObject()) {
          Unread(at, "expected an object, and is left out");
          continue;
        }
        ReadStored(player.Value, value[std::string(player.Key)], at);
      }
    } else {
      ReadApartMisses misses;
      ReadApart(json, value, {.MaxEntries = SIZE_MAX, .RecordEntriesApart = true}, misses);
      if (!misses.Empty()) Unread(path, misses.Lines());
    }
  }

  HttpResponse Serve(const std::string& function, const std::string& body, const std::string& requestId,
                     const std::string& ticket = {});
  HttpResponse Run(const Registration& registration, const StandInRequest& call);
  // The answer that an id got the first time, if it came before.
  std::optional<HttpResponse> Recalled(const StandInRequest& call) const;
  void Remember(const StandInRequest& call, const HttpResponse& response);
  HttpResponse Rubbish();
  // Carries out one well-behaved request and gives its answer.
  HttpResponse Carry(const HttpRequest& request);
  void Load();
  StagedSchedule::Unread UnreadSchedule() const;
  // Reads the file value by value: each damaged value costs itself; one of which no State reads is refused.
  void LoadStateFile(const std::string& text);
  void TakeLoaded(Json state, const std::optional<Json>& apart);
  // Counters that do not read are left out, each with a line, and go on from the ids already given.
  void SetAsideDamagedCounters(Json& state);
  std::int64_t HighestGiven(std::string_view counter) const;
  void LoadScheduleFile();
  bool ApartSays(const Json& apart) const;
  // Sets a part of the state, keeping what it held until the change is written.
  void Change(std::string_view part, Json value);
  // Writes the changes made since the last commit; when that fails, the state is as it was before them.
  bool Commit();
  bool Save();
  // Writes one of the two files; a write asked to fail fails here.
  bool Store(StandInFile& file, std::string_view text);
  static std::string MemberText(const Json& value);

  StandInNetwork& network_;
  ILogger& logger_;
  std::unordered_map<std::string, Registration> handlers_;
  std::vector<std::string> perPlayerParts_;
  // The player of each ticket, and where the tickets' chance comes from: the machine's, not the game's Random.
  std::unordered_map<std::string, std::string> sessions_;
  RandomSource tickets_;
  StandInFile file_;
  StandInFile scheduleFile_;
  int failingWrites_ = 0;
  int writesBeforeFailing_ = 0;
  Json state_ = Json::Object();
  StagedSchedule staged_;
  Json schedule_ = Json::Object();
  Preference<std::string> mode_{"StandIn.Backend"};
  int rubbishServed_ = 0;
  // While a call runs, its changes are written once at its end, with its answer: a kill leaves all of it or none.
  bool serving_ = false;
  // What each part changed since the last commit held before, none for a part that was missing.
  std::vector<std::pair<std::string, std::optional<Json>>> before_;
  // The staged schedule's text in the file, made at the first write, when it is kept there.
  std::optional<std::string> scheduleText_;
  // A long staged schedule is in its own file, which holds all of it as it was staged, and which the state's file
  // says it has. Its text waits here until the first write, when the state's file staged it.
  bool scheduleApart_ = false;
  std::optional<std::string> scheduleToMove_;
  // The length of the state's file as last written, which the next one's text gets room for at once.
  std::size_t savedLength_ = 0;
  mutable std::set<std::string> unreadReported_;
  std::set<std::string, std::less<>> damagedCounters_;
  std::map<std::string, CounterIds, std::less<>> counterIds_;
};

}  // namespace lw
