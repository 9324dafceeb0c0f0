#include "standins/backend/bundles.h"
#include "app/wiring.h"
#include "backend/bundles/bundle_backend.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_preview.h"
#include "backend/bundles/bundle_request.h"
#include "backend/bundles/bundle_service.h"
#include "backend/bundles/bundle_transport.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "engine/http/curl_http_client.h"
#include "engine/platform/platform.h"
#include "framework/platform/build_info.h"
#include "framework/views/view_bindings.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

namespace lw {
namespace {

// The stand-in's download server for its own addresses, the web over https for the others. Plain http only to the
// backend that the settings name, where a person put it.
BundleTransportByScheme& MakeTransports(Container& project) {
  auto& transports = Make<BundleTransportByScheme>(project);
  transports.Add("local", project.Resolve<StandInBundleServer>());
  auto& web = Make<HttpBundleTransport>(project, Make<CurlHttpClient>(project));
  transports.Add("https", web);
  if (const std::string& backend = project.Resolve<NetworkSettings>().BackendEndpoint; backend.starts_with("http://"))
    transports.AddOrigin(backend, web);
  return transports;
}

void BindBundles(Container& project) {
  const std::string& data = Platform::Get().DataDir;
  project.BindSingle<VersionedBundleCache>(VersionedBundleCache::FolderIn(data));
  project.BindSingle<AssetBundleDownloadCache>(data + '/' + AssetBundleDownloadCache::FileName);
  project.BindSingle<StandInBundleServer>();
  // Needs names the two types that MakeTransports resolves, so another Resolve in that function
  // belongs in this list too.
  project.BindFunction<BundleTransportByScheme>(&MakeTransports).Needs<StandInBundleServer, NetworkSettings>();
  BindSingles<WebRequestFactory, AssetBundleCallExecutor, AssetBundlePlatformProvider, AssetBundleConnection,
              AssetBundleBackend, AssetBundleServerKeyProvider, AssetBundleLocalLoader, AssetBundleService>(project);
}

}  // namespace

void WireBundles(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindBundles);
  wiring.Create(Phase::Project, [](Container& project) {
    HandleBundleCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
    // Both follow the server state's lists from the start.
    project.Resolve<IAssetBundleServerKeyProvider>();
    project.Resolve<IAssetBundleBackend>();
  });
  wiring.Create(Phase::GeneralViews, [](Container& game) {
    game.Instantiate<BundlePreviewController>(LazyView<BundlePreviewView>(game, "bundles/preview", GameRoots::Shared));
  });
}

}  // namespace lw
