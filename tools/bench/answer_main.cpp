// Reads the server's answer to getInitialState from a file as the game does, through the client and the connection,
// and prints a line once it is read. With a second argument, `document`, it reads the answer as a document first, as
// the client once did, for a figure to set beside the game's.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "analytics/analytics_bus.h"
#include "backend/connections/http_backend_client.h"
#include "backend/features/initial_server_state_service.h"
#include "engine/core/console.h"
#include "engine/core/disposable.h"
#include "engine/files/files.h"
#include "support/answer_documents.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// A server whose answer is the file's text, handed over as the transport hands what it received.
class AnsweringClient final : public IBackendClient {
 public:
  explicit AnsweringClient(std::string body) : response_{.Status = 200, .Body = std::move(body)} {}
  void Call(IDisposer&, const BackendCall& call, Callback<void(const BackendAnswer&)> done) override {
    done(HttpBackendClient::Interpret(call, response_));
  }

 private:
  HttpResponse response_;
};

struct NoAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

bool ReadAsTheGame(std::string body) {
  AnsweringClient client(std::move(body));
  NoAnalytics analytics;
  Logger logger("bench_answer");
  InitialServerStateConnection connection(client, analytics, logger);
  CompositeDisposable owner;
  bool read = false;
  connection.GetInitialState({}).Subscribe(owner, [&read](const InitializeResult&) { read = true; });
  owner.Dispose();
  return read;
}

}  // namespace
}  // namespace lw

int main(int argc, char** argv) {
  const bool asDocument = argc == 3 && std::string_view(argv[2]) == "document";
  if (argc != 2 && !asDocument) return 2;
  lw::Console::SetTerminalLevel(lw::LogLevel::None);
  std::string body = lw::files::Read(argv[1]);
  const bool read = asDocument ? !lw::answers::AsDocument<lw::InitializeResult>(body).Refused.has_value()
                               : lw::ReadAsTheGame(std::move(body));
  if (!read) return 1;
  std::puts("ready");
  std::fflush(stdout);
}
