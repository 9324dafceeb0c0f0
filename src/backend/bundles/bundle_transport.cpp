#include "backend/bundles/bundle_transport.h"

#include "engine/http/http.h"
#include "engine/reactive/timers.h"
#include "utility/text/format.h"

namespace lw {

void HttpBundleTransport::Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
                                Callback<void(const BundleTransfer&)> done) {
  HttpRequest request{.Url = url, .TimeoutSeconds = 600};
  http_.Send(owner, request, [progress, done](const HttpResponse& response) {
    if (response.IsSuccess()) {
      progress(1);
      done({.Bytes = response.Body});
    } else if (response.Status == 0) {
      done({.Result = BundleTransfer::Outcome::ConnectionFailed, .Error = response.Error});
    } else {
      done({.Result = BundleTransfer::Outcome::Refused, .Error = Format("HTTP {0}", response.Status)});
    }
  });
}

void BundleTransportByScheme::Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
                                    Callback<void(const BundleTransfer&)> done) {
  const std::string scheme = url.substr(0, url.find("://"));
  for (const auto& [known, transport] : transports_) {
    if (known == scheme && url.size() > scheme.size()) {
      transport->Fetch(owner, url, std::move(progress), std::move(done));
      return;
    }
  }
  Post(owner, [done, url] {
    done({.Result = BundleTransfer::Outcome::Refused, .Error = Format("There is no way to fetch '{0}'", url)});
  });
}

}  // namespace lw
