/*
 * Brings a bundle's bytes from its download address and reports how the transfer ended.
 * BundleTransportByScheme picks the transport, trying the registered origins before the schemes,
 * and HttpBundleTransport turns an HTTP response into a BundleTransfer.
 */
#include "backend/bundles/bundle_transport.h"

#include "engine/http/http.h"
#include "engine/reactive/timers.h"
#include "utility/text/format.h"

namespace lw {

void HttpBundleTransport::Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
                                Callback<void(const BundleTransfer&)> done) {
  HttpRequest request{.Url = url, .TimeoutSeconds = 600, .MaxBodyBytes = BundleTransfer::MaxBytes};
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

std::string OriginOf(const std::string& address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string::npos || scheme == 0) return {};
  const size_t path = address.find_first_of("/?#", scheme + 3);
  const std::string origin = address.substr(0, path);
  return origin.size() > scheme + 3 ? origin + '/' : std::string();
}

void BundleTransportByScheme::AddOrigin(const std::string& address, IBundleTransport& transport) {
  if (std::string origin = OriginOf(address); !origin.empty()) origins_.emplace_back(std::move(origin), &transport);
}

void BundleTransportByScheme::Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
                                    Callback<void(const BundleTransfer&)> done) {
  for (const auto& [origin, transport] : origins_) {
    if (url.starts_with(origin)) {
      transport->Fetch(owner, url, std::move(progress), std::move(done));
      return;
    }
  }
  const std::string scheme = url.substr(0, url.find("://"));
  for (const auto& [known, transport] : transports_) {
    // Without "://" the whole url becomes the scheme, so a bare key "local" would match that
    // scheme; the size test turns it away.
    if (known == scheme && url.size() > scheme.size()) {
      transport->Fetch(owner, url, std::move(progress), std::move(done));
      return;
    }
  }
  // Posted, so that done is not called inside Fetch.
  Post(owner, [done, url] {
    done({.Result = BundleTransfer::Outcome::Refused, .Error = Format("There is no way to fetch '{0}'", url)});
  });
}

}  // namespace lw
