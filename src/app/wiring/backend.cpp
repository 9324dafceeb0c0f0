#include "backend/server_calls/backend.h"
#include "app/application.h"
#include "app/wiring.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/connection_banner.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
#include "backend/server_calls/server_call_logger.h"
#include "backend/settling/pending_server_calls.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "engine/http/curl_http_client.h"
#include "framework/events/dispatcher.h"
#include "framework/platform/build_info.h"
#include "standins/backend/player_data.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"

namespace lw {
namespace {

// The server at the address of the network settings, or else the stand-in. Either is spoken to over the same HTTP.
HttpBackendClient& MakeClient(Container& project) {
  const std::string& address = project.Resolve<NetworkSettings>().BackendEndpoint;
  if (address.empty()) {
    // The cast picks the interface, to match the IHttpClient& that BindTransport lists under
    // Constructs.
    return project.Instantiate<HttpBackendClient>(static_cast<IHttpClient&>(project.Resolve<StandInBackend>()),
                                                  std::string(StandInBackend::Url));
  }
  return project.Instantiate<HttpBackendClient>(static_cast<IHttpClient&>(Make<CurlHttpClient>(project)), address);
}

void BindTransport(Container& project) {
  project.BindSingle<StandInNetwork>();
  project.BindSingle<StandInBackend>();
  // The condition limits this binding to HttpBackendClient; another class that asks for the
  // provider is not served by it.
  project.BindSingle<CloudScriptRevisionProvider>().WhenInjectedInto<HttpBackendClient>();
  // MakeClient takes only the container, so its signature does not show what it resolves and
  // builds. Needs and Constructs spell that out and have to change along with it.
  project.BindFunction<HttpBackendClient>(&MakeClient)
      .Needs<NetworkSettings, StandInBackend>()
      .Constructs<HttpBackendClient, IHttpClient&, std::string>();
  project.BindSingle<ReachabilityConnectionService>();
  project.BindSingle<LoginService>();
}

void BindServerCalls(Container& project) {
  BindSingles<ServerCallLogger, ServerCallQueue, Backend>(project);
}

// Each connection is given to its own backend alone.
void BindPlayerData(Container& project) {
  project.BindSingle<ToolingConnection>().WhenInjectedInto<ToolingBackend>();
  project.BindSingle<UserDataConnection>().WhenInjectedInto<UserDataBackend>();
  project.BindSingle<PlayerProfileConnection>().WhenInjectedInto<PlayerProfileBackend>();
  BindSingles<ToolingBackend, UserDataBackend, PlayerProfileBackend, PlayerProfileCache>(project);
}

}  // namespace

void WireBackend(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindTransport(project);
    BindServerCalls(project);
    BindPlayerData(project);
    project.BindSingle<ConnectionTextBannerService>();
  });
  // A savegame's own calls to the server, noted in it until they settle.
  wiring.Bind(Phase::Savegame, [](Container& savegame) { savegame.BindSingle<PendingServerCalls>(); });
  wiring.Create(Phase::Project, [](Container& project) {
    HandlePlayerDataCalls(project.Resolve<StandInBackend>());
    // Resolved only to have the service made now; the result is not used.
    project.Resolve<IConnectionService>();
    // The callback keeps a reference to the project's StandInNetwork, so it must not be called
    // once that level is gone.
    project.Resolve<RemoteControl>().SetOnline = [&network = project.Resolve<StandInNetwork>()](bool online) {
      network.SetOnline(online);
    };
  });
}

}  // namespace lw
