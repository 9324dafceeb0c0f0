#pragma once

#include <optional>
#include <string>

#include "engine/core/strings.h"
#include "standins/backend/standin_backend.h"
#include "support/loopback_server.h"

namespace lw {

// The stand-in server on a real socket: 127.0.0.1 at a free port, for as long as the object lives. It serves only while
// it is polled. `Override`, when set, answers instead of the stand-in (a status and a body, or none to stay silent).
class StandInBackendServer {
 public:
  explicit StandInBackendServer(StandInBackend& backend) : backend_(backend) {}

  const std::string& Url() const { return server_.Url(); }
  void Poll() { server_.Poll(); }

  // What came in, as the stand-in was asked.
  std::vector<HttpRequest> Requests;
  Callback<LoopbackServer::Reply(const HttpRequest&)> Override;

 private:
  LoopbackServer::Reply Answer(const LoopbackServer::Request& received) {
    const std::string requestLine = received.Head.substr(0, received.Head.find("\r\n"));
    const std::vector<std::string_view> words = Split(requestLine, ' ');
    HttpRequest request{.Method = std::string(words.at(0)), .Url = std::string(words.at(1)), .Body = received.Body};
    for (const std::string_view line : Split(received.Head, '\n')) {
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos || line.starts_with(words.at(0))) continue;
      request.Headers[std::string(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    Requests.push_back(request);
    if (Override) return Override(request);
    const std::optional<HttpResponse> response = backend_.Answer(request);
    if (!response) return std::nullopt;
    return LoopbackServer::Http(response->Status, response->Body);
  }

  StandInBackend& backend_;
  LoopbackServer server_{[this](const LoopbackServer::Request& request) { return Answer(request); }};
};

}  // namespace lw
