#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/connections/backend_client.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/session_ticket.h"
#include "engine/container/inject.h"
#include "engine/http/http.h"
#include "engine/reactive/subject.h"

namespace lw {

class ILogger;
class ILoginProvider;

// The game's server over HTTP:
//
//   POST <address>/<function>   {"Player": "<backend id, or empty>", "Revision": 497, "Argument": <JSON>}
//                               X-Session-Ticket: the ticket of the login's answer (see BackendSession)
//   200                         {"Result": <JSON>, "Logs": ["...", ...]}
//   any other status            an error; a body {"Error": "..."} gives its message
//
// An answer that is not JSON, or not of that shape, is Malformed. It also tells whether the server can be reached:
// it can until a request cannot connect, and is then asked again every 10 seconds.
//
// A server that refuses the calls of a fresh login as well (401 again for the call sent once more) is not logged in to
// again for each call: until a pause has passed, which doubles from 30 seconds to 10 minutes while the refusals last,
// a call refused for its session ends with that refusal. The log has one line when that begins, and one when a call
// gets through again.
class HttpBackendClient final : public Implements<IBackendClient, IInternetCheckProvider> {
 public:
  static constexpr double ProbeIntervalSeconds = 10;
  static constexpr double FirstLoginPauseSeconds = 30;
  static constexpr double LongestLoginPauseSeconds = 600;

  LW_INJECT(HttpBackendClient(IHttpClient& http, std::string address, IDeviceNetwork& device,
                              const CloudScriptRevisionProvider& revision, Lazy<ILoginProvider> login, ILogger& logger,
                              IDisposer& disposer));

  void Call(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done) override;

  // From then on, a call refused for the social network's run-out token waits for `renewal` and is sent once more;
  // a failed renewal gives the call the first refusal.
  void RenewExpiredSocialTokensWith(ISocialTokenRenewal& renewal) { renewal_ = &renewal; }

  // The device is online, and the server was not found missing.
  bool CheckIfReachable() const override { return device_.IsOnline() && serverIsReachable_; }

  // How long a call may take before it counts as timed out.
  double TimeoutSeconds = BackendConfig::BackendTimeout;

  // Every call as it is sent, for the request counter of the developer tools.
  Observable<BackendCall> Calls() const { return calls_; }

  // What a response means; the function names the error.
  static BackendAnswer Interpret(const BackendCall& call, const HttpResponse& response);
  static BackendAnswer Interpret(const std::string& function, const HttpResponse& response) {
    return Interpret(BackendCall{.Function = function}, response);
  }

 private:
  void Send(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done, bool mayRenew,
            bool mayLogInAgain = true);
  // The text sent: the player, the revision of the server's scripts and the call's argument.
  std::string RequestBody(const Json& argument) const;
  // For a call refused for its session: sends it once more after a new login, false when the refusal was of another
  // kind. Calls refused together share one login: those refused while it runs wait for it, and one sent before the
  // latest login goes again at once with its ticket.
  bool LogInAgainFor(IDisposer& owner, const BackendCall& call, const BackendAnswer& answer,
                     const Callback<void(const BackendAnswer&)>& done, bool mayRenew, std::uint64_t sentInSession);
  void AwaitLogin(IDisposer& owner, const BackendCall& login, Callback<void(bool)> resume);
  void LostServer();
  // What the answer of a call sent after a login says of the server: that it refuses even a fresh session, or that it
  // takes the session's calls again.
  void NoteSessionAnswer(const BackendCall& call, const BackendAnswer& answer, bool afterLogin);

  // A call refused for its session, waiting for the new login: told whether it succeeded, unless its owner ended.
  struct Waiting {
    Callback<void(bool)> Resume;
    Disposable Tie;
  };

  IHttpClient& http_;
  std::string address_;
  IDeviceNetwork& device_;
  const CloudScriptRevisionProvider& revision_;
  Lazy<ILoginProvider> login_;
  ILogger& logger_;
  IDisposer& disposer_;
  CompositeDisposable probing_;
  Subject<BackendCall> calls_;
  ISocialTokenRenewal* renewal_ = nullptr;
  BackendSession session_;
  std::vector<std::shared_ptr<Waiting>> waitingForLogin_;
  bool isLoggingInAgain_ = false;
  // While the server refuses fresh sessions: the pause before the next login for a refused call, and whether it runs.
  double loginPause_ = 0;
  bool loginsHeldOff_ = false;
  Disposable loginPauseEnds_;
  bool serverIsReachable_ = true;
};

}  // namespace lw
