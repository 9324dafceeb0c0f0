#include "engine/http/curl_http_client.h"

#include <curl/curl.h>

#include <optional>

#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"

namespace lw {
namespace {

std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(bytes, count);
  return count;
}

// A line break would let a value smuggle in further headers.
bool HasLineBreakInHead(const HttpRequest& request) {
  std::string head = request.Method;
  for (const auto& [name, value] : request.Headers) head += name + value;
  return head.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

struct CurlHttpClient::Transfer {
  ~Transfer() {
    curl_easy_cleanup(Easy);
    curl_slist_free_all(Headers);
  }

  void Configure(const HttpRequest& request) {
    for (const auto& [name, value] : request.Headers)
      Headers = curl_slist_append(Headers, (name + ": " + value).c_str());
    curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
    curl_easy_setopt(Easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    if (request.Method == "HEAD") {
      curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
    } else if (request.Method != "GET") {
      curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
      curl_easy_setopt(Easy, CURLOPT_COPYPOSTFIELDS, request.Body.data());
    }
    curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, Saturate<long>(request.TimeoutSeconds * 1000));
    curl_easy_setopt(Easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
    // Otherwise giving up on a request waits for its name lookup.
    curl_easy_setopt(Easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Received);
    curl_easy_setopt(Easy, CURLOPT_PRIVATE, this);
  }

  void Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
    Response = result == CURLE_OK ? HttpResponse{static_cast<int>(status), std::move(Received)}
                                  : HttpResponse{.Error = curl_easy_strerror(result)};
  }

  CURL* Easy = curl_easy_init();
  curl_slist* Headers = nullptr;
  std::string Received;
  std::optional<HttpResponse> Response;
  Callback<void(const HttpResponse&)> Done;
  Disposable Tie;
};

CurlHttpClient::CurlHttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  FrameLoop::Add(subscriptions_, FramePhase::Begin, [this] { Advance(); });
}

CurlHttpClient::~CurlHttpClient() {
  subscriptions_.Dispose();
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

void CurlHttpClient::Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) {
  const std::shared_ptr<Transfer> transfer = transfers_.emplace_back(std::make_shared<Transfer>());
  transfer->Done = std::move(done);
  if (HasLineBreakInHead(request)) {
    transfer->Response = HttpResponse{.Error = "A header of the request contains a line break"};
  } else {
    transfer->Configure(request);
    curl_multi_add_handle(multi_, transfer->Easy);
  }
  transfer->Tie = Disposable([this, &dropped = *transfer] { Drop(dropped); });
  transfer->Tie.AddTo(subscriptions_).AddTo(owner);
}

void CurlHttpClient::Drop(Transfer& transfer) {
  curl_multi_remove_handle(multi_, transfer.Easy);
  std::erase_if(transfers_, [&](const auto& entry) { return entry.get() == &transfer; });
}

void CurlHttpClient::Advance() {
  if (transfers_.empty()) return;
  int count = 0;
  curl_multi_perform(multi_, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    transfer->Finish(message->data.result);
  }
  // A copy, because a handler may send or abandon other requests.
  for (const std::shared_ptr<Transfer>& transfer : std::vector(transfers_)) {
    if (!transfer->Response || transfer->Tie.IsDisposed()) continue;
    transfer->Tie.Dispose();
    Guarded([&] { transfer->Done(*transfer->Response); });
  }
}

}  // namespace lw
