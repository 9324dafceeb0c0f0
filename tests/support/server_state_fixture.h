#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_bus.h"
#include "backend/connections/backend_client.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "backend/connections/session_ticket.h"
#include "engine/clock/clock.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "framework/platform/build_info.h"
#include "savegame/model/mine_records.h"
#include "standins/backend/server_state.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {

// Hands each call to the stand-in server, as the game's client does, and its answer back a frame later.
struct StandInClient final : IBackendClient {
  explicit StandInClient(StandInBackend& server) : Server(server) {}

  void Call(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done) override {
    Calls.push_back(call.Function);
    // The player is logged in as by a login: with a session of its own.
    if (sessionOf_ != Player) ticket_ = Server.OpenSession(sessionOf_ = Player);
    HttpRequest request{
        .Method = "POST",
        .Url = std::string(StandInBackend::Url) + "/" + call.Function,
        .Body = Json::Object({{"Player", Player}, {"Revision", 1}, {"Argument", call.Argument}}).ToString()};
    request.Headers[SessionTicketHeader] = ticket_;
    const double delay = Delays.contains(call.Function) ? Delays.at(call.Function) : 0;
    Post(owner, [this, &owner, call, request, done, delay] {
      const std::optional<HttpResponse> response = Server.Answer(request);
      BackendAnswer answer;
      if (!response) {
        answer.Error = BackendError{.Kind = BackendFailure::TimedOut};
      } else if (!response->IsSuccess()) {
        answer.Error = BackendError{.Kind = BackendFailure::Refused, .Status = response->Status};
      } else {
        answer = HttpBackendClient::Interpret(call, *response);
      }
      // The server has answered; the answer takes that long to arrive.
      if (delay > 0) {
        After(owner, delay, [done, answer] { done(answer); });
      } else {
        done(answer);
      }
    });
  }

  int CallsOf(const std::string& function) const {
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), function));
  }

  StandInBackend& Server;
  std::string Player = "player-1";
  std::map<std::string, double> Delays;
  std::vector<std::string> Calls;

 private:
  std::string sessionOf_;
  std::string ticket_;
};

struct NoAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

struct FixedConnection final : Implements<IConnectionService> {
  ReadOnlyProperty<bool> IsConnected() const override { return Connected; }
  ReadOnlyProperty<lw::ConnectionState> ConnectionState() const override {
    return ReadOnlyProperty<lw::ConnectionState>::Constant(lw::ConnectionState::Connected);
  }
  ReactiveProperty<bool> Connected{true};
};

struct FixedBuild final : Implements<IBuildInfoProvider> {
  bool IsDebugBuild() const override { return false; }
  bool IsProductionBackend() const override { return false; }
  int BuildNumber() const override { return 1; }
  std::string Version() const override { return VersionText; }
  std::string VersionText = "3.11.2";
};

// The stand-in server with a staged schedule, and a player on the other side of it, logged in and with a savegame.
class BackendFixture : public testing::Test {
 protected:
  BackendFixture() {
    Clock::UseVirtual(Begin);
    Platform::Get().DataDir = folder_.Path();
  }
  // A fixture that makes services over `owner_` disposes it in its own destructor, before they go.
  ~BackendFixture() override { owner_.Dispose(); }

  // Replaces the schedule's parts, as a journey does with the state file.
  void Stage(const Json& schedule) {
    std::FILE* file = std::fopen(folder_.File(StandInBackend::StateFile).c_str(), "w");
    const std::string text = Json::Object({{"Schedule", schedule}}).ToString();
    std::fputs(text.c_str(), file);
    std::fclose(file);
    server_ = std::make_unique<StandInBackend>(network_, serverLog_);
    serverState_ = std::make_unique<StandInServerState>(*server_);
    client_ = std::make_unique<StandInClient>(*server_);
  }

  // The login comes first, so that only the first tick asks for the server state.
  void LogIn() {
    login_.SetBackendId("player-1");
    if (mines_.empty()) AddRecord(mines_)->MineNumber = 1;
    if (useMines_) useMines_(&mines_);
  }

  static std::string In(double seconds) { return (Begin + TimeSpan::FromSeconds(seconds)).ToIso(); }

  static constexpr DateTime Begin = DateTime{0} + TimeSpan::FromDays(739'000);

  TemporaryFolder folder_;
  CompositeDisposable owner_;
  StandInNetwork network_;
  LogLines serverLog_;
  std::unique_ptr<StandInBackend> server_;
  std::unique_ptr<StandInServerState> serverState_;
  std::unique_ptr<StandInClient> client_;
  NoAnalytics analytics_;
  LogLines log_;
  FixedConnection online_;
  LoginService login_{online_, owner_};
  RecordList<MineSavegame> mines_;
  // How the savegame's mines reach what is tested.
  Callback<void(const RecordList<MineSavegame>*)> useMines_;
  FixedBuild build_;
};

}  // namespace lw
