#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/session_ticket.h"
#include "engine/core/strings.h"
#include "engine/json/json_apart.h"
#include "engine/json/mapping.h"
#include "engine/json/read_apart.h"

// An answer read as a document first, as the transport once read every answer: the envelope parsed strictly as far as
// the result's shape names, or read apart where that parse fails, then its result read whole, apart, or entry by entry
// apart. The transport's reading straight into records is held to it, by the tests and by the answers' fuzz target.
namespace lw::answers {

using Paths = std::vector<std::pair<std::string, std::string>>;

// What an answer gave, in a form to compare: the envelope's refusal, or the record as JSON (or why it did not read),
// its misses in order, the lists cut, the function's log lines and a login's ticket.
struct Outcome {
  std::optional<std::string> Malformed;
  std::optional<std::string> Refused;
  std::string Record;
  Paths Misses;
  Paths LeftOut;
  std::vector<std::string> Logs;
  std::optional<std::string> Ticket;
  bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "malformed: " << outcome.Malformed.value_or("-") << ", refused: " << outcome.Refused.value_or("-")
      << ", record: " << outcome.Record << ", ticket: " << outcome.Ticket.value_or("-") << ", misses:";
  for (const auto& [path, reason] : outcome.Misses) out << " [" << path << ": " << reason << "]";
  out << ", left out:";
  for (const auto& [path, reason] : outcome.LeftOut) out << " [" << path << ": " << reason << "]";
  return out << ", " << outcome.Logs.size() << " log lines";
}

// The call as a connection makes it for a result of type T.
template <class T>
BackendCall CallFor(std::string function) {
  BackendCall call{.Function = std::move(function), .ResultShape = &ResultShapeOf<T>()};
  call.ReadsResult = &MakeResultReading<T>;
  return call;
}

namespace detail {

inline auto Into(Paths& paths) {
  return [&paths](const std::string& path, const std::string& reason) { paths.emplace_back(path, reason); };
}

// The record, read from the result as a document, as the connection read it.
template <class T>
void ReadDocumentResult(const Json& result, Outcome& outcome) {
  T value{};
  if constexpr (ReadsApart<T> || ReadsEntriesApart<T>) {
    if (ReadsApart<T> ? !result.IsObject() : !result.IsArray()) {
      outcome.Refused = ReadsApart<T> ? "expected an object" : "expected an array";
      return;
    }
    if constexpr (ReadsApart<T>) {
      ReadApart(result, value, {.MaxEntries = T::MaxEntriesApart}, Into(outcome.Misses));
    } else {
      ReadEachApart(result, value, {.MaxEntries = T::value_type::MaxEntriesApart}, Into(outcome.Misses));
    }
  } else {
    try {
      ReadJson(result, value);
    } catch (const JsonError& error) {
      outcome.Refused = error.what();
      return;
    }
    CutToBounds(value, Into(outcome.Misses));
  }
  outcome.Record = ToJson(value).ToString();
}

template <class T>
void ReadStraightResult(IResultReading& reading, Outcome& outcome) {
  auto& read = static_cast<ResultReadingOf<T>&>(reading);
  T value{};
  if constexpr (ReadsApart<T> || ReadsEntriesApart<T>) {
    if (!read.OfItsKind()) {
      outcome.Refused = read.Expected;
      return;
    }
    read.TellMisses(Into(outcome.Misses));
    value = read.Value();
  } else {
    if (const std::optional<JsonError> error = read.Error()) {
      outcome.Refused = error->what();
      return;
    }
    value = read.Value();
    CutToBounds(value, Into(outcome.Misses));
  }
  outcome.Record = ToJson(value).ToString();
}

}  // namespace detail

// The answer of a 200 with this body, read as a document first.
template <class T>
Outcome AsDocument(std::string_view body, const std::string& function = "getSample") {
  static const std::unique_ptr<JsonShape> logLines = JsonShape::List(JsonShape::Plain(), 20);
  const std::unique_ptr<JsonShape> envelopeShape =
      JsonShape::RecordOf({{"Result", &ResultShapeOf<T>()}, {"Logs", logLines.get()}});
  Outcome outcome;
  Json envelope;
  try {
    envelope = Json::Parse(body, *envelopeShape, detail::Into(outcome.LeftOut));
  } catch (const JsonError& error) {
    JsonApart read = ReadJsonApart(body, *envelopeShape);
    if (!read.Whole || !read.Value.IsObject() || !read.Value.Has("Result")) {
      outcome.Malformed = std::string("the answer is not JSON: ") + error.what();
      outcome.LeftOut.clear();
      return outcome;
    }
    outcome.LeftOut = std::move(read.LeftOut);
    envelope = std::move(read.Value);
  }
  const Json* result = envelope.Find("Result");
  const Json* logs = envelope.Find("Logs");
  bool logsAreTexts = !logs || logs->IsNull() || logs->IsArray();
  if (logs && logs->IsArray())
    for (const Json& line : logs->Elements()) logsAreTexts = logsAreTexts && line.IsString();
  if (!result || !logsAreTexts) {
    outcome.Malformed =
        std::string("the answer is not {\"Result\", \"Logs\"}: ") + std::string(FirstCharacters(body, 200));
    outcome.LeftOut.clear();
    return outcome;
  }
  Paths inResult;
  for (auto& [path, reason] : outcome.LeftOut)
    if (path.starts_with("/Result")) inResult.emplace_back(path.substr(7), reason);
  outcome.LeftOut = std::move(inResult);
  if (logs && logs->IsArray())
    for (const Json& line : logs->Elements())
      if (outcome.Logs.size() < 20) outcome.Logs.emplace_back(FirstCharacters(line.AsString(), 200));
  const bool login = BackendSession::IsLogin(function);
  if (const Json* ticket = login && result->IsObject() ? result->Find(SessionTicketMember) : nullptr;
      ticket && ticket->IsString())
    outcome.Ticket = ticket->AsString();
  detail::ReadDocumentResult<T>(*result, outcome);
  return outcome;
}

// The same answer as the transport reads it, straight into the record.
template <class T>
Outcome Straight(std::string_view body, const std::string& function = "getSample") {
  const BackendAnswer answer =
      HttpBackendClient::Interpret(CallFor<T>(function), {.Status = 200, .Body = std::string(body)});
  Outcome outcome;
  if (answer.Error) {
    outcome.Malformed = answer.Error->Message;
    return outcome;
  }
  outcome.LeftOut = answer.LeftOut;
  outcome.Logs = answer.Logs;
  outcome.Ticket = answer.SessionTicket;
  detail::ReadStraightResult<T>(*answer.Reading, outcome);
  return outcome;
}

}  // namespace lw::answers
