#pragma once

#include <memory>
#include <vector>

#include "engine/http/http.h"

namespace lw {

// Speaks HTTP and HTTPS over the real network, a little in each frame and without ever waiting. Certificates are
// checked, and redirects are not followed. Destroying it abandons the requests that are under way.
class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;

  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override;

 private:
  struct Transfer;

  void Advance();
  void Drop(Transfer& transfer);

  void* multi_;
  std::vector<std::shared_ptr<Transfer>> transfers_;
  CompositeDisposable subscriptions_;
};

}  // namespace lw
