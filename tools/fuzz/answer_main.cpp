// libFuzzer's entry for the server's answer to the start's largest call, getInitialState: the text is the body of a
// 200 answer, which the game's client reads as it reads one from the socket, and the connection then reads into the
// initial state. A damaged answer is refused or read in part, with lines; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analytics/analytics_bus.h"
#include "backend/connections/http_backend_client.h"
#include "backend/features/initial_server_state_service.h"
#include "engine/core/console.h"
#include "engine/core/disposable.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// A server whose every answer is the input, given at once.
class AnsweringClient final : public IBackendClient {
 public:
  explicit AnsweringClient(const std::string& body) : body_(body) {}
  void Call(IDisposer&, const BackendCall& call, Callback<void(const BackendAnswer&)> done) override {
    done(HttpBackendClient::Interpret(call, HttpResponse{.Status = 200, .Body = body_}));
  }

 private:
  const std::string& body_;
};

struct NoAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

struct Unheard final : ILogger {
  void Log(LogLevel, const std::string&, const std::exception*) override {}
  bool LogEnabled(LogLevel) const override { return false; }
};

void ReadInitialState(const std::string& body) {
  AnsweringClient client(body);
  NoAnalytics analytics;
  Unheard logger;
  InitialServerStateConnection connection(client, analytics, logger);
  CompositeDisposable owner;
  connection.GetInitialState({}).Subscribe(owner, [](const InitializeResult&) {});
  owner.Dispose();
}

}  // namespace
}  // namespace lw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (lw::Console::SetTerminalLevel(lw::LogLevel::None), true);
  (void)quiet;
  lw::ReadInitialState(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
