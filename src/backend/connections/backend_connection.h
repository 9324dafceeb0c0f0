#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analytics/analytics_bus.h"
#include "backend/connections/answer_texts.h"
#include "backend/connections/backend_client.h"
#include "backend/connections/backend_exceptions.h"
#include "backend/connections/result_readings.h"
#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"
#include "engine/json/read_apart.h"
#include "engine/reactive/observable.h"
#include "utility/logging/logger.h"
#include "utility/promises/promise.h"

namespace lw {

class IBuildInfoProvider;

// An answer whose record says `static constexpr size_t MaxEntriesApart = N;` is read apart (engine/json/read_apart.h):
// a field or list entry that does not read costs only itself, with a line, and a list keeps at most N entries. So is a
// list of such records. Every answer's texts are then held to their bounds (answer_texts.h).
template <class T>
concept ReadsApart = requires {
  { T::MaxEntriesApart } -> std::convertible_to<size_t>;
};
template <class T>
concept ReadsEntriesApart = requires {
  typename T::value_type;
  requires std::same_as<T, std::vector<typename T::value_type>>;
  requires ReadsApart<typename T::value_type>;
};

// What of an answer its reader looks at: a list that no record bounds keeps what reading apart keeps of it, and an
// answer that nothing reads builds no list or object.
template <class TResultDto>
const JsonShape& ResultShapeOf() {
  if constexpr (std::same_as<TResultDto, Unit>) {
    return ShapeOf<bool>();
  } else if constexpr (ReadsApart<TResultDto>) {
    return ShapeOf<TResultDto, TResultDto::MaxEntriesApart>();
  } else if constexpr (ReadsEntriesApart<TResultDto>) {
    return ShapeOf<TResultDto, TResultDto::value_type::MaxEntriesApart>();
  } else {
    return ShapeOf<TResultDto>();
  }
}

// What reads an answer's result straight into its record as the transport reads the answer (result_readings.h).
template <class T>
struct ReadingFor {
  using Type = WholeResultReading<T>;
};
template <ReadsApart T>
struct ReadingFor<T> {
  using Type = ApartResultReading<T>;
};
template <ReadsEntriesApart T>
struct ReadingFor<T> {
  using Type = EntriesResultReading<typename T::value_type>;
};
template <class TResultDto>
using ResultReadingOf = typename ReadingFor<TResultDto>::Type;

template <class TResultDto>
std::shared_ptr<IResultReading> MakeResultReading() {
  if constexpr (std::same_as<TResultDto, Unit>) {
    return std::make_shared<UnreadResult>();
  } else if constexpr (ReadsApart<TResultDto>) {
    return std::make_shared<ResultReadingOf<TResultDto>>(ResultShapeOf<TResultDto>(),
                                                         ReadApartLimits{.MaxEntries = TResultDto::MaxEntriesApart});
  } else if constexpr (ReadsEntriesApart<TResultDto>) {
    return std::make_shared<ResultReadingOf<TResultDto>>(
        ResultShapeOf<TResultDto>(), ReadApartLimits{.MaxEntries = TResultDto::value_type::MaxEntriesApart});
  } else {
    return std::make_shared<ResultReadingOf<TResultDto>>(ResultShapeOf<TResultDto>());
  }
}

// How a call's answer becomes what its stream emits.
template <class TResultDto>
struct RequestOptions {
  // Asks the server to note the call in the player's event stream; every call of the game does.
  bool GeneratePlayStreamEvent = true;
  // When given, it decides what the stream emits for the parsed answer; the base then emits nothing itself.
  Callback<void(const Observer<TResultDto>&, const TResultDto&)> CallOnNextManually;
  // Together, and only together: an answer that IsErroneous marks fails the stream with CreateException's failure.
  Callback<bool(const TResultDto&)> IsErroneous;
  Callback<Failure(const TResultDto&)> CreateException;
  // How many changes of the player's stored data the call makes.
  int AmountOfPlayerUpdates = 0;
  // A refusal for the social network's run-out token renews it and sends the call again, once.
  bool RenewsExpiredSocialToken = true;
};

// The base of a feature's connection: each operation is one call of a named server function with one JSON argument
// (a record with LW_FIELDS, a Json, or nothing), and its answer is parsed into a record with LW_FIELDS, or Unit.
//
// A stream from SendRequest emits at most one value and completes. A call that the server refused, that could not
// reach it, or whose answer is not of the record's shape, writes one warning and completes without a value: the
// feature keeps what it had. Unsubscribing abandons the call.
class AbstractBackendConnection {
 public:
  virtual ~AbstractBackendConnection() = default;

  IAnalyticsBus& AnalyticsBus() const { return analytics_; }

 protected:
  AbstractBackendConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger)
      : client_(client), analytics_(analytics), logger_(logger) {}

  template <class TResultDto, class Args = std::nullptr_t>
  Observable<TResultDto> SendRequest(std::string functionName, const Args& args = nullptr,
                                     RequestOptions<TResultDto> options = {}) const {
    BackendCall call{std::move(functionName),          ArgumentJson(args),
                     options.GeneratePlayStreamEvent,  options.AmountOfPlayerUpdates,
                     options.RenewsExpiredSocialToken, RequestIdScope::Current()};
    call.ResultShape = &ResultShapeOf<TResultDto>();
    call.ReadsResult = &MakeResultReading<TResultDto>;
    return Observable<TResultDto>::Create([this, call, options](const Observer<TResultDto>& observer) {
      // The answer needs only the call's name: a copy of the call would keep its argument, as a savegame that is
      // uploaded, for as long as the answer takes.
      client_.Call(observer.Owner(), call,
                   [this, function = call.Function, options, observer](const BackendAnswer& answer) {
                     HandleResult(function, answer, options, observer);
                   });
    });
  }

  // The first value of SendRequest; a call that ends without one rejects the promise.
  template <class TResultDto, class Args = std::nullptr_t>
  Promise<TResultDto> GetRequest(IDisposer& owner, std::string functionName, const Args& args = nullptr,
                                 RequestOptions<TResultDto> options = {}) const {
    return FirstToPromise(owner, SendRequest<TResultDto>(std::move(functionName), args, std::move(options)));
  }

  // A function whose answer is a FailableCall: a present failure fails the stream with the failure record's own
  // exception, otherwise the result is emitted (or handed to `callOnNextManually`).
  template <class TFailibleCall, class TResultDto, class TFailureDto, class Args = std::nullptr_t>
  requires std::derived_from<TFailureDto, ICloudScriptFailureDto> Observable<TResultDto> SendFailibleRequest(
      std::string functionName, const Args& args = nullptr, bool generatePlayStreamEvent = true,
      Callback<void(const Observer<TResultDto>&, const TResultDto&)> callOnNextManually = {},
      int amountOfPlayerUpdates = 0)
  const {
    RequestOptions<TFailibleCall> options{
        .GeneratePlayStreamEvent = generatePlayStreamEvent,
        .IsErroneous = [](const TFailibleCall& answer) { return answer.Failure.has_value(); },
        .CreateException = [](const TFailibleCall& answer) { return answer.Failure->CreateException(); },
        .AmountOfPlayerUpdates = amountOfPlayerUpdates};
    const Observable<TFailibleCall> answers = SendRequest<TFailibleCall>(std::move(functionName), args, options);
    const auto resultOf = [](const TFailibleCall& answer) { return answer.Result.value_or(TResultDto{}); };
    if (!callOnNextManually) return answers.Select(resultOf);
    return Observable<TResultDto>::Create([answers, resultOf, callOnNextManually](const Observer<TResultDto>& out) {
      answers.Subscribe(
          out.Owner(), [=](const TFailibleCall& answer) { callOnNextManually(out, resultOf(answer)); },
          [out](const Failure& failure) { out.OnError(failure); }, [out] { out.OnCompleted(); });
    });
  }

  ILogger& Logger() const { return logger_; }

 private:
  template <class Args>
  static Json ArgumentJson(const Args& args) {
    if constexpr (std::same_as<Args, std::nullptr_t>) {
      return Json();
    } else if constexpr (std::same_as<Args, Json>) {
      return args;
    } else {
      return ToJson(args);
    }
  }

  template <class TResultDto>
  void HandleResult(const std::string& functionName, const BackendAnswer& answer,
                    const RequestOptions<TResultDto>& options, const Observer<TResultDto>& observer) const {
    LogBackendLogs(functionName, answer.Logs, answer.Error.has_value());
    if (answer.Error) {
      HandlePlayFabError(*answer.Error);
      observer.OnCompleted();
      return;
    }
    if (!outages_.empty()) outages_.erase(functionName);
    LogCutLists(functionName, answer.LeftOut);
    ParseAndEmitResult(functionName, answer, options, observer);
    observer.OnCompleted();
  }

  // The record that the answer's reading read, or none, with a line, for an answer that is not of the record's kind
  // (no object, or no list) or, read whole, holds a value that does not read.
  template <class TResultDto>
  std::optional<TResultDto> ReadAnswer(const std::string& functionName, IResultReading& reading) const {
    auto& read = static_cast<ResultReadingOf<TResultDto>&>(reading);
    if constexpr (ReadsApart<TResultDto> || ReadsEntriesApart<TResultDto>) {
      if (!read.OfItsKind()) {
        LogMalformedAnswer(functionName, JsonError(read.Expected, 0));
        return std::nullopt;
      }
      ReadApartMisses misses;
      read.TellMisses(misses);
      for (const std::string& line : misses.Lines()) LogLeftOut(functionName, line);
      return read.Value();
    } else {
      if (const std::optional<JsonError> error = read.Error()) {
        LogMalformedAnswer(functionName, *error);
        return std::nullopt;
      }
      TResultDto parsed = read.Value();
      ReadApartMisses cuts;
      CutToBounds(parsed, cuts);
      for (const std::string& line : cuts.Lines()) LogLeftOut(functionName, line);
      return parsed;
    }
  }

  template <class TResultDto>
  void ParseAndEmitResult(const std::string& functionName, const BackendAnswer& answer,
                          const RequestOptions<TResultDto>& options, const Observer<TResultDto>& observer) const {
    if constexpr (std::same_as<TResultDto, Unit>) {
      observer.OnNext(Unit{});
    } else {
      // Every client reads a result with the reading that the call gave it.
      if (!answer.Reading) {
        LogMalformedAnswer(functionName, JsonError("no reading of its result came back", 0));
        return;
      }
      std::optional<TResultDto> parsed = ReadAnswer<TResultDto>(functionName, *answer.Reading);
      if (!parsed) return;
      if (!HoldTexts(functionName, *parsed)) return;
      if (options.IsErroneous && options.CreateException && options.IsErroneous(*parsed)) {
        observer.OnError(options.CreateException(*parsed));
      } else if (options.CallOnNextManually) {
        options.CallOnNextManually(observer, *parsed);
      } else {
        observer.OnNext(*parsed);
      }
    }
  }

  // A text past its bound counts as a value that does not read: in an answer read apart it costs its field or its
  // list's entry, each with a line; any other answer it refuses whole, with one line, and false.
  template <class TResultDto>
  bool HoldTexts(const std::string& functionName, TResultDto& parsed) const {
    if constexpr (ReadsApart<TResultDto> || ReadsEntriesApart<TResultDto>) {
      ReadApartMisses longTexts;
      HoldTextsToBounds(parsed, longTexts);
      for (const std::string& line : longTexts.Lines()) LogLeftOut(functionName, line);
      return true;
    } else {
      const std::optional<detail::LongText> found = LongTextOf(parsed);
      if (found) LogMalformedAnswer(functionName, JsonError(found->Reason(""), 0));
      return !found;
    }
  }

 protected:
  // Warns of the failure; a connection may say more of it where it is heard of. A call that the server cannot be
  // reached for, leaves unanswered or refuses is warned of once for a run of the same failure, until it is answered:
  // a server that is down, or refuses every call, costs a line, not one a heartbeat.
  virtual void HandlePlayFabError(const BackendError& error) const;

 private:
  void LogMalformedAnswer(const std::string& functionName, const JsonError& error) const;
  void LogLeftOut(const std::string& functionName, const std::string& line) const;
  void LogCutLists(const std::string& functionName,
                   const std::vector<std::pair<std::string, std::string>>& leftOut) const;
  void LogBackendLogs(const std::string& functionName, const std::vector<std::string>& logs, bool failed) const;
  static std::string ExtractErrorLog(const std::string& functionName) {
    return "Backend error log for " + functionName;
  }

  IBackendClient& client_;
  IAnalyticsBus& analytics_;
  ILogger& logger_;
  // The failure that each function met last, of those that last failed.
  mutable std::unordered_map<std::string, std::string> outages_;
};

// The argument of a hashed call: the hash of the answer that the client holds, and the call's own argument.
struct HashedRequest {
  std::optional<std::string> OldHash;
  Json Args;
  LW_FIELDS(OldHash, Args)
};

// The answer of a hashed call: the result only when it changed since the hash that was sent.
template <class TResultDto>
struct HashedDto {
  bool Changed = false;
  std::string NewHash;
  std::optional<TResultDto> Result;
  LW_FIELDS(Changed, NewHash, Result)
};

// A connection whose large answers come only when they changed: it sends the hash of the last accepted answer of each
// function, and an unchanged answer emits nothing.
class HashedBackendConnection : public AbstractBackendConnection {
 protected:
  using AbstractBackendConnection::AbstractBackendConnection;

  template <class TResultDto, class Args = std::nullptr_t>
  Observable<TResultDto> SendHashedRequest(std::string functionName, const Args& args = nullptr,
                                           bool generatePlayStreamEvent = true) {
    HashedRequest request;
    if (const auto found = hashes_.find(functionName); found != hashes_.end()) request.OldHash = found->second;
    if constexpr (std::same_as<Args, Json>) {
      request.Args = args;
    } else if constexpr (!std::same_as<Args, std::nullptr_t>) {
      request.Args = ToJson(args);
    }
    RequestOptions<HashedDto<TResultDto>> options{
        .GeneratePlayStreamEvent = generatePlayStreamEvent,
        .CallOnNextManually = [this, functionName](const Observer<HashedDto<TResultDto>>& observer,
                                                   const HashedDto<TResultDto>& answer) {
          UpdateHashes(functionName, answer.Changed, answer.NewHash, answer.Result.has_value(),
                       [&] { observer.OnNext(answer); });
        }};
    return SendRequest<HashedDto<TResultDto>>(functionName, request, std::move(options))
        .Select([](const HashedDto<TResultDto>& answer) { return *answer.Result; });
  }

  // Forgets the hash of one function, so that its next call asks for the whole answer.
  void ClearHash(const std::string& functionName) { hashes_.erase(functionName); }

 private:
  // A changed answer without a result is refused, and keeps the hash.
  void UpdateHashes(const std::string& functionName, bool changed, const std::string& newHash, bool hasResult,
                    const Action& emit);

  std::unordered_map<std::string, std::string> hashes_;
};

// A connection whose calls send only the version of the build, in a request record whose one field is `Version`: the
// server answers what that version may see.
class VersionedBackendConnection : public AbstractBackendConnection {
 protected:
  VersionedBackendConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                             const IBuildInfoProvider& build)
      : AbstractBackendConnection(client, analytics, logger), build_(build) {}

  template <class TResultDto, class TRequestDto>
  Observable<TResultDto> SendVersionRequest(std::string functionName) const {
    return SendRequest<TResultDto>(std::move(functionName), TRequestDto{BuildVersion()});
  }

 private:
  std::string BuildVersion() const;

  const IBuildInfoProvider& build_;
};

}  // namespace lw
