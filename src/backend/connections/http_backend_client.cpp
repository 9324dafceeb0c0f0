#include "backend/connections/http_backend_client.h"

#include <algorithm>

#include "backend/connections/backend_config.h"
#include "backend/connections/login.h"
#include "engine/core/strings.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_stream.h"
#include "engine/json/json_writer.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// How much of what a server says goes into a log line: of a refusal's message, a body quoted, or a line that its
// function logged; and how many of those lines are kept.
constexpr int LongestQuotedBody = 200;
constexpr std::size_t MostFunctionLogLines = 20;

std::string Quoted(std::string_view text) {
  return std::string(FirstCharacters(text, LongestQuotedBody));
}

BackendAnswer Failed(const std::string& function, BackendFailure kind, int status, std::string message) {
  return {.Error = BackendError{kind, status, std::move(message), function}};
}

// The server's own word on a refusal, or the start of whatever it sent. Of the body only its member "Error" is built,
// a text no longer than the body, of which the start is kept.
std::string RefusalMessage(const std::string& body) {
  static const std::unique_ptr<JsonShape> refusal = [] {
    std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members;
    members.emplace_back("Error", JsonShape::Plain());
    return JsonShape::Record(std::move(members));
  }();
  try {
    const Json json = Json::Parse(body, *refusal, [](const std::string&, const std::string&) {});
    if (const Json* error = json.Find("Error"); error && error->IsString()) return Quoted(error->AsString());
  } catch (const JsonError&) {
  }
  return Quoted(body);
}

OrderedMap<std::string, std::string> RequestHeaders(const BackendCall& call) {
  OrderedMap<std::string, std::string> headers;
  headers["Content-Type"] = "application/json";
  if (call.Request) headers[RequestIdHeader] = call.Request->Id;
  return headers;
}

// A refusal (4xx) is the server's judgement before any change, and a call that could not connect never left; a
// time-out, a server error or an answer that does not read leaves the call in doubt.
RequestOutcome OutcomeOf(const BackendAnswer& answer) {
  if (!answer.Error) return RequestOutcome::Ran;
  const BackendError& error = *answer.Error;
  if (error.Kind == BackendFailure::Refused && error.Status < 500) return RequestOutcome::Refused;
  return error.Kind == BackendFailure::CannotConnect ? RequestOutcome::NotRun : RequestOutcome::Unknown;
}

constexpr std::string_view ResultKey = "Result";
constexpr std::string_view LogsKey = "Logs";

std::unique_ptr<JsonShape> EnvelopeShape(const JsonShape& result) {
  static const std::unique_ptr<JsonShape> logLines = JsonShape::List(JsonShape::Plain(), MostFunctionLogLines);
  return JsonShape::RecordOf({{ResultKey, &result}, {LogsKey, logLines.get()}});
}

// Keeps the lists cut within the result, by their paths within it.
auto KeepCutsInResult(std::vector<std::pair<std::string, std::string>>& leftOut) {
  return [&leftOut](const std::string& path, const std::string& reason) {
    constexpr std::string_view InResult = "/Result";
    if (path.starts_with(InResult)) leftOut.emplace_back(path.substr(InResult.size()), reason);
  };
}

// What the envelope of an answer held.
struct ReadEnvelope {
  bool HasResult = false;
  // The call's reading of the result, or, for a call that gave none, the result built as its shape names.
  std::shared_ptr<IResultReading> Reading;
  Json Result;
  // A login's ticket, as a member of its result, and whether the result's reading failed as it closed: what fails
  // then is its record, not the result's text, which still holds the ticket.
  std::optional<std::string> Ticket;
  bool ResultCloseFailed = false;
  Json Logs;
};

// A result that no reading of the call reads: built as a document, as far as its shape names.
class ResultDocument final : public IResultReading {
 public:
  ResultDocument(const JsonShape& shape, Json& result) : filler_(shape, result) {}
  JsonFiller& Filler() override { return filler_; }

 private:
  class Root final : public JsonFiller {
   public:
    Root(const JsonShape& shape, Json& result) : shape_(shape), result_(result) {}
    void Key(std::string&) override {}
    void Plain(Json&& value) override { result_ = std::move(value); }
    std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
      return BuildApart(isObject, line, &shape_, [this](Json&& built) { result_ = std::move(built); });
    }
    void Fail(const JsonError& error) override { result_ = UnreadableMark(error.what()); }
    void Close() override {}
    std::string Step() const override { return {}; }

   private:
    const JsonShape& shape_;
    Json& result_;
  };
  Root filler_;
};

// The members of a login's result as they pass to its reading: the ticket is kept, as the result's last member of
// that name holds it, and no other.
class TicketWatch final : public JsonFiller {
 public:
  TicketWatch(std::unique_ptr<JsonFiller> result, std::optional<std::string>& ticket, bool& closeFailed)
      : result_(std::move(result)), ticket_(ticket), closeFailed_(closeFailed) {}

  void Key(std::string& key) override {
    isTicket_ = key == SessionTicketMember;
    if (isTicket_) ticket_.reset();
    if (result_) result_->Key(key);
  }
  void Plain(Json&& value) override {
    if (isTicket_ && value.IsString()) ticket_ = value.AsString();
    if (result_) result_->Plain(std::move(value));
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    return result_ ? result_->Open(isObject, line) : nullptr;
  }
  void Fail(const JsonError& error) override {
    if (isTicket_) ticket_.reset();
    if (result_) result_->Fail(error);
  }
  void Close() override {
    try {
      if (result_) result_->Close();
    } catch (const JsonError&) {
      closeFailed_ = true;
      throw;
    }
  }
  std::string Step() const override { return result_ ? result_->Step() : std::string(); }
  void Spans(std::size_t begin, std::size_t end) override {
    if (result_) result_->Spans(begin, end);
  }

 private:
  std::unique_ptr<JsonFiller> result_;
  std::optional<std::string>& ticket_;
  bool& closeFailed_;
  bool isTicket_ = false;
};

// The envelope of an answer: the result goes to the call's reading, the lines that its function logged are built,
// and nothing else is.
class EnvelopeFiller final : public JsonFiller {
 public:
  EnvelopeFiller(const BackendCall& call, const JsonShape& shape, ReadEnvelope& read)
      : call_(call), shape_(shape), read_(read) {}

  void Key(std::string& key) override {
    key_ = std::move(key);
    // Of two results the later holds, as in a document.
    if (key_ == ResultKey) BeginResult();
  }
  void Plain(Json&& value) override {
    if (key_ == ResultKey) return read_.Reading->Filler().Plain(std::move(value));
    if (key_ == LogsKey) read_.Logs = std::move(value);
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (key_ == ResultKey) {
      std::unique_ptr<JsonFiller> result = read_.Reading->Filler().Open(isObject, line);
      if (!BackendSession::IsLogin(call_.Function) || !isObject) return result;
      return std::make_unique<TicketWatch>(std::move(result), read_.Ticket, read_.ResultCloseFailed);
    }
    if (key_ != LogsKey) return PassOverApart();
    return BuildApart(isObject, line, ShapeWithin(&shape_, true, LogsKey),
                      [this](Json&& logs) { read_.Logs = std::move(logs); });
  }
  void Fail(const JsonError& error) override {
    if (key_ == ResultKey) {
      if (!std::exchange(read_.ResultCloseFailed, false)) read_.Ticket.reset();
      return read_.Reading->Filler().Fail(error);
    }
    if (key_ == LogsKey) read_.Logs = UnreadableMark(error.what());
  }
  void Close() override {}
  std::string Step() const override { return key_; }
  void Spans(std::size_t begin, std::size_t end) override {
    if (key_ == ResultKey) read_.Reading->Filler().Spans(begin, end);
  }

 private:
  void BeginResult() {
    read_.HasResult = true;
    read_.Result = Json();
    read_.Ticket.reset();
    const JsonShape* shape = ShapeWithin(&shape_, true, ResultKey);
    read_.Reading = call_.ReadsResult ? call_.ReadsResult() : std::make_shared<ResultDocument>(*shape, read_.Result);
  }

  const BackendCall& call_;
  const JsonShape& shape_;
  ReadEnvelope& read_;
  std::string key_;
};

// The top of the answer: the envelope, when it is an object.
class EnvelopeRoot final : public JsonFiller {
 public:
  EnvelopeRoot(const BackendCall& call, const JsonShape& shape) : call_(call), shape_(shape) {}

  void Key(std::string&) override {}
  void Plain(Json&&) override {}
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    if (!isObject) return PassOverApart();
    read_.emplace();
    return std::make_unique<EnvelopeFiller>(call_, shape_, *read_);
  }
  void Fail(const JsonError&) override { read_.reset(); }
  void Close() override {}
  std::string Step() const override { return {}; }

  // What the envelope held, or none where the answer was no envelope.
  std::optional<ReadEnvelope>& Read() { return read_; }

 private:
  const BackendCall& call_;
  const JsonShape& shape_;
  std::optional<ReadEnvelope> read_;
};

bool AreTexts(const Json& logs) {
  if (logs.IsNull()) return true;
  if (!logs.IsArray()) return false;
  for (const Json& line : logs.Elements())
    if (!line.IsString()) return false;
  return true;
}

void TakeLogLines(const Json& logs, BackendAnswer& answer) {
  if (!logs.IsArray()) return;
  for (const Json& line : logs.Elements()) {
    if (answer.Logs.size() == MostFunctionLogLines) break;
    answer.Logs.push_back(Quoted(line.AsString()));
  }
}

// Why an answer that holds no whole envelope of a result does not read: the strict parser's word where it is no JSON
// at all. That parse builds nothing.
std::string NoEnvelope(std::string_view body) {
  static const std::unique_ptr<JsonShape> nothing = JsonShape::Plain();
  try {
    Json::Parse(body, *nothing, [](const std::string&, const std::string&) {});
  } catch (const JsonError& error) {
    return std::string("the answer is not JSON: ") + error.what();
  }
  return "the answer is not {\"Result\", \"Logs\"}: " + Quoted(body);
}

// The answer, its result read straight into the call's record as the text is read; a damaged value costs what the
// result's reading lets it cost, and damage elsewhere in the envelope nothing.
BackendAnswer ReadAnswer(const BackendCall& call, int status, std::string_view body) {
  const std::unique_ptr<JsonShape> envelopeShape =
      EnvelopeShape(call.ResultShape ? *call.ResultShape : JsonShape::Whole());
  EnvelopeRoot root(call, *envelopeShape);
  JsonApart read;
  try {
    read = ReadJsonApartInto(body, *envelopeShape, root);
  } catch (const JsonStreamGivesUp&) {
    return Failed(call.Function, BackendFailure::Malformed, status, "the answer's result reads only as a document");
  }
  std::optional<ReadEnvelope>& envelope = root.Read();
  if (!read.Whole || !envelope || !envelope->HasResult) {
    return Failed(call.Function, BackendFailure::Malformed, status, NoEnvelope(body));
  }
  if (!AreTexts(envelope->Logs)) {
    return Failed(call.Function, BackendFailure::Malformed, status,
                  "the answer is not {\"Result\", \"Logs\"}: " + Quoted(body));
  }
  BackendAnswer answer{.Result = std::move(envelope->Result), .SessionTicket = std::move(envelope->Ticket)};
  if (call.ReadsResult) answer.Reading = std::move(envelope->Reading);
  const auto keep = KeepCutsInResult(answer.LeftOut);
  for (const auto& [path, reason] : read.LeftOut) keep(path, reason);
  TakeLogLines(envelope->Logs, answer);
  return answer;
}

}  // namespace

HttpBackendClient::HttpBackendClient(IHttpClient& http, std::string address, IDeviceNetwork& device,
                                     const CloudScriptRevisionProvider& revision, Lazy<ILoginProvider> login,
                                     ILogger& logger, IDisposer& disposer)
    : http_(http),
      address_(std::move(address)),
      device_(device),
      revision_(revision),
      login_(std::move(login)),
      logger_(logger),
      disposer_(disposer) {
  disposer_.Add(Disposable::Of(probing_));
}

void HttpBackendClient::Call(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done) {
  Send(owner, call, std::move(done), call.RenewsExpiredSocialToken);
}

void HttpBackendClient::Send(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done,
                             bool mayRenew, bool mayLogInAgain) {
  OrderedMap<std::string, std::string> headers = RequestHeaders(call);
  session_.AddTo(headers);
  const HttpRequest request{.Method = "POST",
                            .Url = address_ + "/" + EscapeUrlPiece(call.Function),
                            .Headers = std::move(headers),
                            .Body = RequestBody(call.Argument),
                            .TimeoutSeconds = TimeoutSeconds,
                            .MaxBodyBytes = BackendConfig::MaxAnswerBytes};
  calls_.OnNext(call);
  const std::uint64_t session = session_.Number();
  // The call waits for its answer once, however often the callback that holds it is copied: its argument may be a
  // whole savegame.
  const auto waiting = std::make_shared<const BackendCall>(call);
  http_.Send(owner, request,
             [this, &owner, waiting, done, mayRenew, mayLogInAgain, session](const HttpResponse& response) {
               const BackendCall& call = *waiting;
               const BackendAnswer answer = Interpret(call, response);
               session_.Take(call, answer);
               NoteSessionAnswer(call, answer, !mayLogInAgain);
               if (mayLogInAgain && LogInAgainFor(owner, call, answer, done, mayRenew, session)) return;
               if (call.Request) call.Request->Outcome = OutcomeOf(answer);
               if (answer.Error && answer.Error->Kind == BackendFailure::CannotConnect) LostServer();
               if (!mayRenew || !renewal_ || !answer.Error || !answer.Error->IsExpiredSocialToken())
                 return done(answer);
               renewal_->RenewSocialToken().Then(
                   owner, [this, &owner, waiting, done] { Send(owner, *waiting, done, false); },
                   [done, answer] { done(answer); });
             });
}

// The envelope is written around the argument, as a document of its own would hold a copy of it.
std::string HttpBackendClient::RequestBody(const Json& argument) const {
  JsonWriter body;
  body.BeginObject();
  body.PlainKey("Player");
  body.String(login_->CurrentBackendId().Value().value_or(""));
  body.PlainKey("Revision");
  body.Integer(revision_.CloudScriptRevisionToUse());
  body.PlainKey("Argument");
  body.Value(argument);
  body.EndObject();
  return body.TakeText();
}

bool HttpBackendClient::LogInAgainFor(IDisposer& owner, const BackendCall& call, const BackendAnswer& answer,
                                      const Callback<void(const BackendAnswer&)>& done, bool mayRenew,
                                      std::uint64_t sentInSession) {
  const std::optional<BackendCall> login = session_.Renewal(call, answer);
  if (!login || loginsHeldOff_) return false;
  Callback<void(bool)> resume = [this, &owner, call, answer, done, mayRenew](bool loggedIn) {
    if (loggedIn) return Send(owner, call, done, mayRenew, false);
    if (call.Request) call.Request->Outcome = OutcomeOf(answer);
    done(answer);
  };
  if (sentInSession != session_.Number()) {
    resume(true);
  } else {
    AwaitLogin(owner, *login, std::move(resume));
  }
  return true;
}

void HttpBackendClient::AwaitLogin(IDisposer& owner, const BackendCall& login, Callback<void(bool)> resume) {
  const auto waiting = std::make_shared<Waiting>(Waiting{std::move(resume), {}});
  waiting->Tie = Disposable([this, ended = waiting.get()] {
    std::erase_if(waitingForLogin_, [ended](const auto& entry) { return entry.get() == ended; });
  });
  waiting->Tie.AddTo(owner).AddTo(disposer_);
  waitingForLogin_.push_back(waiting);
  if (std::exchange(isLoggingInAgain_, true)) return;
  Send(
      disposer_, login,
      [this](const BackendAnswer& loggedIn) {
        isLoggingInAgain_ = false;
        for (const std::shared_ptr<Waiting>& entry : std::exchange(waitingForLogin_, {})) {
          entry->Tie.Dispose();
          entry->Resume(!loggedIn.Error);
        }
      },
      false, false);
}

void HttpBackendClient::NoteSessionAnswer(const BackendCall& call, const BackendAnswer& answer, bool afterLogin) {
  if (BackendSession::IsLogin(call.Function)) return;
  const bool refusedForSession = session_.Renewal(call, answer).has_value();
  if (!refusedForSession) {
    if (loginPause_ > 0 && (!answer.Error || answer.Error->Kind == BackendFailure::Refused)) {
      logger_.Info("The server takes the calls of the session again");
      loginPause_ = 0;
      loginsHeldOff_ = false;
      loginPauseEnds_.Dispose();
    }
    return;
  }
  if (!afterLogin || loginsHeldOff_) return;
  if (loginPause_ == 0) {
    logger_.Warning(
        "The server refuses the calls of a fresh login too ({0}); the game logs in again for such a call "
        "only after a pause, of {1} seconds at first and up to {2} minutes",
        call.Function, static_cast<int>(FirstLoginPauseSeconds), static_cast<int>(LongestLoginPauseSeconds / 60));
  }
  loginPause_ = loginPause_ == 0 ? FirstLoginPauseSeconds : std::min(2 * loginPause_, LongestLoginPauseSeconds);
  loginsHeldOff_ = true;
  loginPauseEnds_ = After(
      disposer_, loginPause_, [this] { loginsHeldOff_ = false; }, TimeBase::Unscaled);
}

BackendAnswer HttpBackendClient::Interpret(const BackendCall& call, const HttpResponse& response) {
  const std::string& function = call.Function;
  // The server answered, so the call may have run: no reading of it, but no lost connection either.
  if (response.IsTooLong) return Failed(function, BackendFailure::Malformed, 0, response.Error);
  if (response.Status == 0) {
    const bool timedOut =
        response.Error.find("imeout") != std::string::npos || response.Error.find("timed out") != std::string::npos;
    return Failed(function, timedOut ? BackendFailure::TimedOut : BackendFailure::CannotConnect, 0, response.Error);
  }
  if (!response.IsSuccess())
    return Failed(function, BackendFailure::Refused, response.Status, RefusalMessage(response.Body));
  return ReadAnswer(call, response.Status, response.Body);
}

// Until one request gets through, the server counts as out of reach, and is asked again now and then.
void HttpBackendClient::LostServer() {
  if (!serverIsReachable_) return;
  serverIsReachable_ = false;
  Every(
      probing_, ProbeIntervalSeconds,
      [this] {
        http_.Send(probing_,
                   {.Url = address_,
                    .TimeoutSeconds = BackendConfig::BackendTimeout,
                    .MaxBodyBytes = BackendConfig::MaxAnswerBytes},
                   [this](const HttpResponse& response) {
                     if (response.Status == 0 && !response.IsTooLong) return;
                     serverIsReachable_ = true;
                     probing_.Clear();
                   });
      },
      TimeBase::Unscaled);
}

}  // namespace lw
