#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/http/http.h"
#include "engine/json/mapping.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class ILogger;
class StandInNetwork;

// How the stand-in server behaves: the preference "StandIn.Backend". Down refuses every connection, Silent never
// answers (the client gives up after its time-out), Rubbish answers with bodies that are not JSON or not of the
// expected shape, LosesAnswers carries out every call and then drops its answer (the client times out on a call that
// the server did run).
LW_ENUM(StandInBackendMode, Working, Down, Silent, Rubbish, LosesAnswers);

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
//     standIn.WriteState("Tickets", tickets);     // saved at once
//     return StandInReply{ToJson(result)};
//   });
//
// The state lives in standin_backend.json in the data folder, {"State": {part: ...}, "Schedule": {part: ...}}: written
// through a temporary file, set aside when damaged. The schedule is content/config/standin_backend.json, of which each
// part that the data-folder file's "Schedule" has is replaced by that one, so that a test stages its case there.
class StandInBackend final : public IHttpClient {
 public:
  static constexpr auto Url = "local://backend";
  static constexpr auto StateFile = "standin_backend.json";

  LW_INJECT(StandInBackend(StandInNetwork& network, ILogger& logger));

  // Registry. A second handler for one function replaces the first.
  void Handle(const std::string& function, StandInHandler handler, StandInHandlerOptions options = {});

  // The named parts of the state, as JSON or as records; a missing part reads as null, or as a default record.
  const Json& State(std::string_view part) const;
  void SetState(std::string_view part, Json value);
  template <class T>
  T ReadState(std::string_view part) const {
    return ReadPart<T>(State(part));
  }
  template <class T>
  void WriteState(std::string_view part, const T& value) {
    SetState(part, ToJson(value));
  }

  // The named parts of the schedule.
  const Json& Schedule(std::string_view part) const;
  template <class T>
  T ReadSchedule(std::string_view part) const {
    return ReadPart<T>(Schedule(part));
  }

  // A new session of the player, whose ticket every later call of the player must carry (the header
  // X-Session-Ticket). Sessions live as long as the server runs: a new run of the game logs in anew.
  std::string OpenSession(const std::string& player);

  // 1, 2, 3, ... per counter, kept in the state: account ids and the like. Written with the rest of the call's changes.
  std::int64_t NextNumber(std::string_view counter);

  // From now on, also in later runs.
  StandInBackendMode Mode() const;
  void SetMode(StandInBackendMode mode) { mode_.Set(EnumName(mode)); }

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
  void Save();

  StandInNetwork& network_;
  ILogger& logger_;
  std::unordered_map<std::string, Registration> handlers_;
  // The player of each ticket, and where the tickets' chance comes from: the machine's, not the game's Random.
  std::unordered_map<std::string, std::string> sessions_;
  RandomSource tickets_;
  Json state_ = Json::Object();
  Json scheduleOverrides_ = Json::Object();
  Json schedule_ = Json::Object();
  Preference<std::string> mode_{"StandIn.Backend"};
  int rubbishServed_ = 0;
  // While a call runs, its changes are written once at its end, with its answer: a kill leaves all of it or none.
  bool serving_ = false;
  bool changed_ = false;
  // The length of the last text written, and whether writing it failed.
  std::size_t writtenBytes_ = 0;
  bool isFailing_ = false;
};

}  // namespace lw
