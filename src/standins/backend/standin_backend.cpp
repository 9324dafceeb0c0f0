#include "standins/backend/standin_backend.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <random>
#include <utility>

#include "backend/connections/backend_config.h"
#include "backend/connections/request_ids.h"
#include "backend/connections/session_ticket.h"

#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "engine/json/config.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/json_writer.h"
#include "engine/json/read_text.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "standins/backend/object_at_top.h"
#include "standins/backend/staged_schedule.h"
#include "standins/network.h"
#include "utility/logging/logger.h"

namespace lw {

Json WithStagedMembers(Json answer, const Json& staged) {
  if (!staged.IsObject()) return answer;
  for (const auto& [key, value] : staged.Members()) answer.Set(key, value);
  return answer;
}
namespace {

// What every call's body holds. A call carries at most a savegame, which takes far less than the bound.
struct CallEnvelope {
  std::string Player;
  int Revision = 0;
  Json Argument;
  LW_FIELDS(Player, Revision, Argument)
};
constexpr std::size_t MostRequestBytes = 32 << 20;

HttpResponse Status(int status, const std::string& message) {
  return {.Status = status, .Body = ToJsonText(Json::Object({{"Error", message}}))};
}

// loginWithDevice, loginWithPlatform: the calls that open a session.
bool IsLogin(std::string_view url) {
  return url.substr(url.rfind('/') + 1).starts_with("login");
}

const Json& Null() {
  static const Json null;
  return null;
}

// The answers that calls with an id got, by player and id, the latest of them.
constexpr auto AnswersPart = "Answers";
constexpr std::size_t RememberedAnswers = 100;
constexpr std::size_t LongestRequestId = 64;

// The largest counter that a number of the state holds exactly, also where it is read as a double.
constexpr std::int64_t MaxCounter = std::int64_t{1} << 53;

// Among the damaged counters, when Counters as a whole did not read: each that is not counted again yet.
constexpr std::string_view AnyCounter = "*";

bool IsCounter(const Json& value) {
  return value.GetType() == Json::Type::Integer && value.AsInt64() >= 0 && value.AsInt64() < MaxCounter;
}

// The number that `text` says as an id of `ids`, if it is one.
std::optional<std::int64_t> IdNumber(std::string_view text, const StandInBackend::CounterIds& ids) {
  if (!text.starts_with(ids.Prefix) || text.size() == ids.Prefix.size() || text.size() - ids.Prefix.size() > 16)
    return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : text.substr(ids.Prefix.size())) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : 99;
    if (digit >= ids.Base) return std::nullopt;
    number = number * static_cast<std::uint64_t>(ids.Base) + static_cast<std::uint64_t>(digit);
  }
  if (number < static_cast<std::uint64_t>(ids.Offset)) return std::nullopt;
  return static_cast<std::int64_t>(std::min<std::uint64_t>(number - ids.Offset, MaxCounter - 2));
}

// The highest of `number(text)` over every text and key within `value`, and of every whole number with `numbers`.
template <class F>
std::int64_t HighestWithin(const Json& value, const F& number, bool numbers) {
  std::int64_t highest = 0;
  const auto take = [&](std::optional<std::int64_t> found) { highest = std::max(highest, found.value_or(0)); };
  if (value.IsString()) {
    take(number(value.AsString()));
  } else if (numbers && IsCounter(value)) {
    take(value.AsInt64());
  } else if (value.IsArray()) {
    for (const Json& element : value.Elements()) highest = std::max(highest, HighestWithin(element, number, numbers));
  } else if (value.IsObject()) {
    for (const JsonMember& member : value.Members()) {
      take(number(member.Key));
      highest = std::max(highest, HighestWithin(member.Value, number, numbers));
    }
  }
  return highest;
}

}  // namespace

// A ticket must not be guessed from another: its chance is the machine's.
StandInBackend::StandInBackend(StandInNetwork& network, ILogger& logger)
    : network_(network),
      logger_(logger),
      tickets_((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()),
      file_(StateFile, "The stand-in backend's state", logger),
      scheduleFile_(ScheduleFile, "The stand-in backend's staged schedule", logger) {
  Load();
}

void StandInBackend::Handle(const std::string& function, StandInHandler handler, StandInHandlerOptions options) {
  handlers_[function] = {std::move(handler), options};
}

const Json& StandInBackend::State(std::string_view part) const {
  const Json* found = state_.Find(part);
  return found ? *found : Null();
}

Json StandInBackend::PlayersOf(std::string_view part) const {
  const Json& stored = State(part);
  if (!stored.IsObject()) {
    if (!stored.IsNull())
      Unread(std::string(part), "expected an object of players, and is replaced at its next change");
    return Json::Object();
  }
  // Any player's entry that is no object, not only the asking player's, costs itself.
  const auto isDamaged = [](const Json& entry) { return !entry.IsObject() && !entry.IsNull(); };
  Json players = stored;
  for (const JsonMember& player : players.Members()) {
    if (isDamaged(player.Value))
      Unread(std::string(part) + "/" + player.Key, "expected an object, and is left out at the next change");
  }
  players.RemoveIf(isDamaged);
  return players;
}

Json StandInBackend::PlayerEntry(std::string_view part, const std::string& player) const {
  const Json players = PlayersOf(part);
  const Json* entry = players.Find(player);
  return entry && entry->IsObject() ? *entry : Json::Object();
}

void StandInBackend::SetState(std::string_view part, Json value) {
  Change(part, std::move(value));
  if (!serving_) Commit();
}

bool StandInBackend::SetStateMember(std::string_view part, const Callback<Json*(Json&)>& find, std::string_view key,
                                    Json value) {
  Json* held = state_.Find(part);
  Json* object = held ? find(*held) : nullptr;
  if (!object || !object->IsObject()) return false;
  Json* current = object->Find(key);
  if (current && *current == value) return true;
  const bool noted = std::ranges::any_of(before_, [part](const auto& earlier) { return earlier.first == part; });
  if (!noted) {
    // The part as it was is copied while the member is out of it, and the member then goes into the copy.
    Json old = current ? std::exchange(*current, Json()) : Json();
    Json before = *held;
    if (current) find(before)->Set(key, std::move(old));
    before_.emplace_back(part, std::move(before));
  }
  object->Set(key, std::move(value));
  if (!serving_) Commit();
  return true;
}

void StandInBackend::Change(std::string_view part, Json value) {
  Json* held = state_.Find(part);
  if (held && *held == value) return;
  const bool noted = std::ranges::any_of(before_, [part](const auto& earlier) { return earlier.first == part; });
  if (!noted) before_.emplace_back(part, held ? std::optional(std::move(*held)) : std::nullopt);
  state_.Set(part, std::move(value));
}

bool StandInBackend::Commit() {
  if (before_.empty()) return true;
  const bool written = Save();
  if (!written) {
    for (auto& [part, before] : before_) before ? state_.Set(part, std::move(*before)) : state_.Remove(part);
  }
  before_.clear();
  return written;
}

void StandInBackend::Unread(const std::string& path, const std::vector<std::string>& misses) const {
  std::string reasons;
  for (const std::string& miss : misses) reasons += (reasons.empty() ? "" : "; ") + miss;
  if (!unreadReported_.insert(path + " " + reasons).second) return;
  logger_.Warning("The stand-in backend's state {0} does not read in full, and serves without it: {1}", path, reasons);
}

StagedSchedule::Unread StandInBackend::UnreadSchedule() const {
  return [this](const std::string& path, const std::string& why) {
    logger_.Warning("The stand-in backend's staged schedule {0} does not read in full, and serves without it: {1}",
                    path, why);
  };
}

const Json& StandInBackend::Schedule(std::string_view part) const {
  if (const Json* staged = staged_.Part(part)) return *staged;
  const Json* found = schedule_.Find(part);
  return found ? *found : Null();
}

const Json* StandInBackend::ScheduleMember(std::string_view part, std::string_view member) const {
  if (staged_.Has(part)) return staged_.Member(part, member);
  const Json& shipped = Schedule(part);
  return shipped.IsObject() ? shipped.Find(member) : nullptr;
}

Json StandInBackend::ScheduleEntries(std::string_view part, std::string_view list, std::size_t most) const {
  if (staged_.Has(part)) return staged_.Entries(part, list, most);
  Json entries = Json::Array();
  const Json* shipped = ScheduleMember(part, list);
  if (!shipped || !shipped->IsArray()) return entries;
  for (const Json& entry : shipped->Elements()) {
    if (entries.Size() >= most) break;
    entries.Append(entry);
  }
  return entries;
}

std::int64_t StandInBackend::NextNumber(std::string_view counter) {
  Json counters = State("Counters").IsObject() ? State("Counters") : Json::Object();
  const Json* last = counters.Find(counter);
  std::int64_t given = last && last->IsNumber() ? last->AsInt64() : 0;
  // Once it counts again, the counter is in Counters.
  if (damagedCounters_.erase(std::string(counter)) > 0 || (damagedCounters_.contains(AnyCounter) && !last)) {
    given = std::max(given, HighestGiven(counter));
  } else if (!last && counterIds_.contains(counter)) {
    // A counter lost from a file that keeps its ids goes on from them as a damaged one does.
    given = HighestGiven(counter);
    if (given > 0)
      Unread("Counters/" + std::string(counter), "missing while its ids are kept; it goes on from the highest of them");
  }
  const std::int64_t next = given + 1;
  counters.Set(counter, next);
  SetState("Counters", std::move(counters));
  return next;
}

std::int64_t StandInBackend::HighestGiven(std::string_view counter) const {
  const auto ids = counterIds_.find(counter);
  if (ids != counterIds_.end()) {
    return HighestWithin(
        state_, [&](std::string_view text) { return IdNumber(text, ids->second); }, false);
  }
  // Nothing says how its ids look: any whole number of the state may be one.
  const CounterIds digits;
  return HighestWithin(
      state_,
      [&](std::string_view text) {
        std::int64_t highest = 0;
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t begin = text.find_first_of("0123456789", at);
          if (begin == std::string_view::npos) break;
          const std::size_t end = std::min(text.find_first_not_of("0123456789", begin), text.size());
          highest = std::max(highest, IdNumber(text.substr(begin, end - begin), digits).value_or(0));
          at = end;
        }
        return std::optional(highest);
      },
      true);
}

void StandInBackend::SetAsideDamagedCounters(Json& state) {
  Json* counters = state.Find("Counters");
  if (!counters || counters->IsNull()) return;
  if (!counters->IsObject()) {
    Unread("Counters", "expected an object of counters; each goes on from the ids already given");
    *counters = Json::Object();
    damagedCounters_.insert(std::string(AnyCounter));
    return;
  }
  for (const JsonMember& counter : counters->Members()) {
    if (IsCounter(counter.Value)) continue;
    Unread("Counters/" + std::string(counter.Key),
           "expected a counter from 0 to 2^53; it goes on from the ids already given");
    damagedCounters_.emplace(counter.Key);
  }
  for (const std::string& counter : damagedCounters_) counters->Remove(counter);
}

void StandInBackend::KeepsPerPlayer(std::string part) {
  if (std::ranges::find(perPlayerParts_, part) == perPlayerParts_.end()) perPlayerParts_.push_back(std::move(part));
}

void StandInBackend::MovePlayer(const std::string& from, const std::string& to) {
  for (const std::string& part : perPlayerParts_) {
    if (!State(part).IsObject()) continue;
    Json players = State(part);
    const Json* moving = players.Find(from);
    if (moving) {
      Json taken = *moving;
      players.Remove(from);
      players.Set(to, std::move(taken));
    } else {
      players.Remove(to);
    }
    SetState(part, std::move(players));
  }
  if (!State(AnswersPart).IsObject()) return;
  const std::string prefix = from + "/";
  Json answers = Json::Object();
  for (const JsonMember& answer : State(AnswersPart).Members()) {
    const std::string& key = answer.Key;
    answers.Set(key.starts_with(prefix) ? to + "/" + key.substr(prefix.size()) : key, answer.Value);
  }
  SetState(AnswersPart, std::move(answers));
}

StandInBackendMode StandInBackend::Mode() const {
  return ParseEnum<StandInBackendMode>(mode_.Get()).value_or(StandInBackendMode::Working);
}

void StandInBackend::Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) {
  // Cut off, or refusing connections: the client hears so in the next frame, as it would from a closed port.
  if (!network_.CheckIfReachable() || Mode() == StandInBackendMode::Down) {
    Post(owner, [done] { done({.Error = "Could not connect to the stand-in backend"}); });
    return;
  }
  Post(owner, [this, &owner, request, done] {
    if (std::optional<HttpResponse> response = Answer(request)) {
      // As a real transport does: an answer longer than the request takes is given up.
      const bool tooLong = request.MaxBodyBytes != 0 && response->Body.size() > request.MaxBodyBytes;
      done(tooLong ? TooLongAnswer(request.MaxBodyBytes) : *response);
      return;
    }
    // Silent: the request runs out of time, as a real one would.
    After(
        owner, request.TimeoutSeconds, [done] { done({.Error = "Timeout was reached"}); }, TimeBase::Unscaled);
  });
}

std::optional<HttpResponse> StandInBackend::Answer(const HttpRequest& request) {
  const StandInBackendMode mode = Mode();
  if (mode == StandInBackendMode::Down || mode == StandInBackendMode::Silent) return std::nullopt;
  if (mode == StandInBackendMode::Rubbish) return Rubbish();
  if (mode == StandInBackendMode::RefusesLogins && IsLogin(request.Url)) {
    return Status(500, "The server failed to log the caller in");
  }
  if (mode == StandInBackendMode::LosesAnswers) {
    // The call is carried out, its state kept; only the answer never arrives.
    Carry(request);
    return std::nullopt;
  }
  return Carry(request);
}

HttpResponse StandInBackend::Carry(const HttpRequest& request) {
  if (request.Method != "POST") return Status(405, "Only POST is served");
  const std::string_view url = request.Url;
  const std::size_t slash = url.rfind('/');
  if (slash == std::string_view::npos) return Status(404, "No function named");
  const auto id = request.Headers.Find(RequestIdHeader);
  const auto ticket = request.Headers.Find(SessionTicketHeader);
  return Serve(std::string(url.substr(slash + 1)), request.Body, id ? *id : std::string(),
               ticket ? *ticket : std::string());
}

std::string StandInBackend::OpenSession(const std::string& player) {
  const std::string ticket = fmt::format("{:016x}{:016x}", tickets_.Next(), tickets_.Next());
  sessions_[ticket] = player;
  return ticket;
}

HttpResponse StandInBackend::Serve(const std::string& function, const std::string& body, const std::string& requestId,
                                   const std::string& ticket) {
  const auto found = handlers_.find(function);
  if (found == handlers_.end()) return Status(404, "No function " + function);
  StandInRequest call{.Function = function, .RequestId = requestId.substr(0, LongestRequestId)};
  try {
    CallEnvelope envelope = ReadWholeText<CallEnvelope>(body, MostRequestBytes);
    call.Player = std::move(envelope.Player);
    call.Revision = envelope.Revision;
    call.Argument = std::move(envelope.Argument);
  } catch (const JsonError& error) {
    return Status(400, std::string("The body is not a call: ") + error.what());
  }
  if (found->second.Options.NeedsPlayer) {
    if (call.Player.empty()) return Status(401, "Nobody is logged in");
    const auto session = sessions_.find(ticket);
    if (session == sessions_.end()) return Status(401, "No valid session goes with the call");
    // The ticket says who calls, not the body: just after a login to a new account the game still names the one
    // before, and a body naming another player acts as nobody but the ticket's.
    call.Player = session->second;
  }
  if (std::optional<HttpResponse> earlier = Recalled(call)) return *earlier;
  serving_ = true;
  HttpResponse response = Run(found->second, call);
  serving_ = false;
  Remember(call, response);
  // A change that is not written is not done: the caller hears of a failure of the server's own, and asks again.
  if (!Commit()) return Status(503, "The server could not store the change");
  return response;
}

std::optional<HttpResponse> StandInBackend::Recalled(const StandInRequest& call) const {
  if (call.RequestId.empty()) return std::nullopt;
  const Json* answers = State(AnswersPart).Find(call.Player + "/" + call.RequestId);
  if (!answers || !answers->IsObject()) return std::nullopt;
  const Json* status = answers->Find("Status");
  const Json* body = answers->Find("Body");
  if (!status || !status->IsNumber() || !body || !body->IsString()) return std::nullopt;
  return HttpResponse{.Status = status->AsInt(), .Body = body->AsString()};
}

// A refusal for the player's sign-in is no answer of the function: the call is sent again after a renewal, and runs.
// Nor is a failure of the server's own (5xx), after which the client asks again.
void StandInBackend::Remember(const StandInRequest& call, const HttpResponse& response) {
  if (call.RequestId.empty() || response.Status == 401 || response.Status >= 500) return;
  Json answers = State(AnswersPart).IsObject() ? State(AnswersPart) : Json::Object();
  answers.Set(call.Player + "/" + call.RequestId,
              Json::Object({{"Function", call.Function}, {"Status", response.Status}, {"Body", response.Body}}));
  // The oldest go first: an id is asked again within a start or two, not after a hundred changes.
  while (answers.Size() > RememberedAnswers) answers.Remove(std::string((*answers.Members().begin()).Key));
  Change(AnswersPart, std::move(answers));
}

HttpResponse StandInBackend::Run(const Registration& registration, const StandInRequest& call) {
  try {
    StandInReply reply = registration.Handler(call);
    Json logs = Json::Array();
    for (const std::string& line : reply.Logs) logs.Append(line);
    Json answer = Json::Object();
    answer.Set("Result", std::move(reply.Result));
    answer.Set("Logs", std::move(logs));
    return {.Status = 200, .Body = answer.ToString()};
  } catch (const StandInRefusal& refusal) {
    return Status(refusal.Status, refusal.what());
  } catch (const JsonError& error) {
    return Status(400, std::string("Bad argument: ") + error.what());
  }
}

// Three kinds in turn: not JSON at all, JSON that is no answer, and an answer whose result has the wrong type.
HttpResponse StandInBackend::Rubbish() {
  static constexpr const char* Bodies[] = {"<html>502 Bad Gateway</html>", R"({"Answer": [1, 2, 3]})",
                                           R"({"Result": "rubbish", "Logs": []})"};
  return {.Status = 200, .Body = Bodies[rubbishServed_++ % 3]};
}

void StandInBackend::Load() {
  schedule_ = LoadConfig<Json>("standin_backend");
  if (!schedule_.IsObject()) schedule_ = Json::Object();
  file_.Read([this](const std::string& text) { LoadStateFile(text); });
  if (scheduleApart_) LoadScheduleFile();
}

namespace {

// What the state's file holds, as its reader meets it: the State and the word of the schedule built, each damaged
// value of them marked, and a staged schedule read into its parts.
struct StateFileRead {
  std::optional<Json> State;
  std::optional<Json> ScheduleApart;
  bool StagesSchedule = false;
  // The staged schedule's text as it stands in the file, where its object closed.
  std::optional<std::string_view> ScheduleText;
  // Why a Schedule that is there stages nothing.
  std::optional<std::string> ScheduleRefused;
};

class StateFileMembers final : public JsonFiller {
 public:
  StateFileMembers(StateFileRead& read, StagedSchedule& staged, std::string_view text, StagedSchedule::Unread unread)
      : read_(read), staged_(staged), text_(text), unread_(std::move(unread)) {}

  void Key(std::string& key) override { key_ = std::move(key); }
  void Plain(Json&& value) override {
    if (key_ == "Schedule") return RefuseSchedule(value.IsNull() ? std::nullopt : std::optional(Why(value)));
    if (std::optional<Json>* built = Built()) *built = std::move(value);
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (key_ == "Schedule" && isObject) {
      RefuseSchedule(std::nullopt);
      read_.StagesSchedule = true;
      return staged_.Filler(text_, BackendConfig::MaxAnswerBytes, unread_);
    }
    if (key_ == "Schedule") {
      RefuseSchedule("expected an object");
      return PassOverApart();
    }
    if (!Built()) return PassOverApart();
    return BuildApart(isObject, line, &JsonShape::Whole(),
                      [built = Built()](Json&& value) { *built = std::move(value); });
  }
  void Spans(std::size_t begin, std::size_t end) override {
    if (key_ == "Schedule" && read_.StagesSchedule) read_.ScheduleText = text_.substr(begin, end - begin);
  }
  void Fail(const JsonError& error) override {
    if (key_ == "Schedule") return RefuseSchedule(error.what());
    if (std::optional<Json>* built = Built()) *built = UnreadableMark(error.what());
  }
  void Close() override {}
  std::string Step() const override { return key_; }

 private:
  std::optional<Json>* Built() {
    return key_ == "State" ? &read_.State : key_ == "ScheduleApart" ? &read_.ScheduleApart : nullptr;
  }
  static std::string Why(const Json& value) {
    const std::string* why = UnreadableReason(value);
    return why ? *why : "expected an object";
  }
  void RefuseSchedule(std::optional<std::string> why) {
    read_.StagesSchedule = false;
    read_.ScheduleText.reset();
    read_.ScheduleRefused = std::move(why);
  }

  StateFileRead& read_;
  StagedSchedule& staged_;
  std::string_view text_;
  StagedSchedule::Unread unread_;
  std::string key_;
};

// The damage that costs the file's form rather than one plain value (a bad literal, a number or text that does not
// read, a list nested too deep), kind by kind with their counts; empty for none.
std::string DamageOfForm(const JsonApart& read) {
  std::string damage;
  for (const auto& [kind, count] : read.DamageByKind) {
    if (DamagesOnlyItsValue(kind)) continue;
    damage += fmt::format("{}{}: {}", damage.empty() ? "" : "; ", kind, count);
  }
  if (!read.Whole) damage += damage.empty() ? "cut short" : "; cut short";
  return damage;
}

// The steps of a cut's open path within the file's member `member`, when it goes into that member.
std::optional<std::vector<std::string>> OpenWithin(const JsonApart& read, std::string_view member) {
  if (read.Whole || read.OpenPath.empty() || read.OpenPath.front() != member) return std::nullopt;
  return std::vector<std::string>(read.OpenPath.begin() + 1, read.OpenPath.end());
}

}  // namespace

// Read straight into the state and the staged schedule, so that a staged crowd of friends costs what an answer can
// carry of it. A value that does not read costs itself, and so does the record that a cut went into. A file damaged in
// its form says so once; one that is no object, or whose State does not read, is set aside whole.
void StandInBackend::LoadStateFile(const std::string& text) {
  StateFileRead file;
  StagedSchedule staged;
  ObjectAtTop top([&] { return std::make_unique<StateFileMembers>(file, staged, text, UnreadSchedule()); });
  const JsonApart read = ReadJsonApartInto(text, JsonShape::Whole(), top);
  if (!top.Opened()) throw JsonError("expected an object of the State and the Schedule", 1);
  const std::string damage = DamageOfForm(read);
  if (!file.State && !damage.empty()) throw JsonError(damage, 1);
  if (file.State && (file.State->IsNull() || UnreadableReason(*file.State)))
    throw JsonError("the State does not read", 1);
  if (file.State && !file.State->IsObject()) file.State->ThrowExpected("an object for State");
  if (!damage.empty()) {
    logger_.Warning(
        "The stand-in backend's state {0} is damaged ({1}); what reads of it serves, and it is written whole "
        "at its next change",
        StateFile, damage);
  }
  Json state = file.State ? std::move(*file.State) : Json();
  if (const auto open = OpenWithin(read, "State")) LeaveOutCutRecord(state, *open);
  LeaveOutUnread(state, "", [this](const std::string& path, const std::string& why) { Unread(path.substr(1), why); });
  TakeLoaded(std::move(state), file.ScheduleApart);
  if (file.ScheduleRefused) UnreadSchedule()("Schedule", *file.ScheduleRefused + "; the content's schedule serves");
  if (!file.StagesSchedule) return;
  // The file stages a schedule of its own: that one holds, and a long one moves apart at the first change, as it was
  // staged where it reads whole.
  if (const auto open = OpenWithin(read, "Schedule")) staged.LeaveOutCut(*open);
  staged_ = std::move(staged);
  scheduleApart_ = false;
  std::string moved = file.ScheduleText ? std::string(*file.ScheduleText) : ToJsonText(staged_.All());
  if (moved.size() >= ScheduleApartFrom) scheduleToMove_ = std::move(moved);
}

void StandInBackend::TakeLoaded(Json state, const std::optional<Json>& apart) {
  if (state.IsObject()) SetAsideDamagedCounters(state);
  scheduleApart_ = apart && ApartSays(*apart);
  if (state.IsObject()) state_ = std::move(state);
}

// A schedule file of which no object reads is set aside, and the state's file written without it from then on; one
// that cannot be read now stays, and so does the state's word of it. A damaged value costs itself, with a line for
// each kind of damage.
void StandInBackend::LoadScheduleFile() {
  bool found = false;
  const StandInFileRead read = scheduleFile_.Read([this, &found](const std::string& text) {
    found = true;
    std::vector<std::string> damage;
    staged_ = ReadStagedSchedule(text, BackendConfig::MaxAnswerBytes, UnreadSchedule(),
                                 "The stand-in backend's staged schedule",
                                 [&damage](const std::string& line) { damage.push_back(line); });
    for (const std::string& line : damage) logger_.Warning("{0}", line);
  });
  scheduleApart_ = read == StandInFileRead::Unreadable || (read == StandInFileRead::Read && found);
  if (read == StandInFileRead::Read && !found) {
    logger_.Warning(
        "The stand-in backend's state says that its staged schedule is kept in {0}, which is missing; the "
        "content's schedule serves",
        ScheduleFile);
  }
}

// Whether the state's file says that its schedule is kept apart: true or false, and anything else is read as false.
bool StandInBackend::ApartSays(const Json& apart) const {
  if (apart.IsBool()) return apart.AsBool();
  Unread("ScheduleApart", "expected true or false; the schedule is read from the state's file or the content");
  return false;
}

// The value's text as the writer indents it one level down, inside the file's object. Every line break in it is the
// writer's: one within a text is written as the escape.
std::string StandInBackend::MemberText(const Json& value) {
  JsonWriter writer(JsonWriter::Style::Indented);
  writer.Value(value);
  const std::string flat = writer.TakeText();
  std::string nested;
  nested.reserve(flat.size() + flat.size() / 8);
  for (std::size_t start = 0; start < flat.size();) {
    const std::size_t end = std::min(flat.find('\n', start), flat.size() - 1) + 1;
    nested.append(flat, start, end - start);
    if (flat[end - 1] == '\n') nested.append("  ");
    start = end;
  }
  return nested;
}

// Written from the state itself, in place: the saved game that it holds makes a copy cost a megabyte or more. A short
// staged schedule, which does not change while the stand-in runs, is put in from a text made once; a long one is
// written to its own file once, before the first state's file that says so, and not again. The file's text gets
// room for the last one's length at once, so that it does not double its way there, and goes once written: kept, it
// held a quarter of a megabyte for the whole run.
bool StandInBackend::Save() {
  if (scheduleToMove_) {
    if (!Store(scheduleFile_, *scheduleToMove_)) return false;
    scheduleToMove_.reset();
    scheduleApart_ = true;
  }
  // The state is written in place, inside the file's object, which is closed once the schedule's member follows it.
  JsonWriter writer(JsonWriter::Style::Indented);
  writer.Reserve(savedLength_ + savedLength_ / 8);
  writer.BeginObject();
  writer.PlainKey("State");
  writer.Value(state_);
  std::string text = writer.TakeText();
  if (scheduleApart_) {
    text.append(",\n  \"ScheduleApart\": true");
  } else {
    if (!scheduleText_) scheduleText_ = MemberText(staged_.All());
    text.append(",\n  \"Schedule\": ").append(*scheduleText_);
  }
  text.append("\n}");
  savedLength_ = text.size();
  return Store(file_, text);
}

bool StandInBackend::Store(StandInFile& file, std::string_view text) {
  if (writesBeforeFailing_ > 0) {
    --writesBeforeFailing_;
  } else if (failingWrites_ > 0) {
    --failingWrites_;
    file.FailWrites(1);
  }
  return file.Write(text);
}

}  // namespace lw
