#include "backend/bundles/bundle_transport.h"

#include "engine/http/http.h"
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

}  // namespace lw
