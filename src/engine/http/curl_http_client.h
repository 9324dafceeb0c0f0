#pragma once

#include <memory>
#include <vector>

#include "engine/http/http.h"

namespace lw {

// Speaks HTTP and HTTPS over the real network, a little in each frame and without ever waiting. Certificates are
// checked, and redirects are not followed. Destroying it abandons the requests that are under way. The network library
// is loaded for the first request; where it cannot be, every request fails with a message that says so.
class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;

  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override;

 private:
  struct Library;
  struct Transfer;

  void Advance();
  void Drop(Transfer& transfer);

  const Library* curl_ = nullptr;
  void* multi_ = nullptr;
  std::vector<std::shared_ptr<Transfer>> transfers_;
  CompositeDisposable subscriptions_;
};

}  // namespace lw
