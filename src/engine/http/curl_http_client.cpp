#include "engine/http/curl_http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <optional>

#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"

namespace lw {
namespace {

// Where an answer goes as it arrives, and how long it may grow.
struct BodySink {
  std::string Received;
  std::size_t MaxBytes = 0;
  bool Overflowed = false;
};

// Taking less than it is given makes the transfer fail at once: nothing more of a long answer is read.
std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* sink) {
  auto& body = *static_cast<BodySink*>(sink);
  if (body.MaxBytes != 0 && body.Received.size() + count > body.MaxBytes) {
    body.Overflowed = true;
    body.Received.clear();
    return 0;
  }
  body.Received.append(bytes, count);
  return count;
}

// A line break would let a value smuggle in further headers.
bool HasLineBreakInHead(const HttpRequest& request) {
  std::string head = request.Method;
  for (const auto& [name, value] : request.Headers) head += name + value;
  return head.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// libcurl is loaded for the first request: the game mostly talks to stand-ins in its own process, and the
// library brings some twenty more with it, which cost memory and time at every start.
struct CurlHttpClient::Library {
  static const Library* Get() {
    static const std::optional<Library> loaded = Load();
    return loaded ? &*loaded : nullptr;
  }

  decltype(&curl_global_init) GlobalInit;
  decltype(&curl_easy_init) EasyInit;
  decltype(&curl_easy_cleanup) EasyCleanup;
  decltype(&curl_easy_setopt) EasySetopt;
  decltype(&curl_easy_getinfo) EasyGetinfo;
  decltype(&curl_easy_strerror) EasyStrerror;
  decltype(&curl_slist_append) SlistAppend;
  decltype(&curl_slist_free_all) SlistFreeAll;
  decltype(&curl_multi_init) MultiInit;
  decltype(&curl_multi_cleanup) MultiCleanup;
  decltype(&curl_multi_add_handle) MultiAddHandle;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle;
  decltype(&curl_multi_perform) MultiPerform;
  decltype(&curl_multi_info_read) MultiInfoRead;

 private:
  static std::optional<Library> Load() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      EngineLog::Error(std::string("The network library cannot be loaded: ") + dlerror());
      return std::nullopt;
    }
    Library curl;
    bool complete = true;
    const auto find = [&]<typename Function>(Function*& function, const char* name) {
      function = reinterpret_cast<Function*>(dlsym(library, name));
      complete = complete && function;
    };
    find(curl.GlobalInit, "curl_global_init");
    find(curl.EasyInit, "curl_easy_init");
    find(curl.EasyCleanup, "curl_easy_cleanup");
    find(curl.EasySetopt, "curl_easy_setopt");
    find(curl.EasyGetinfo, "curl_easy_getinfo");
    find(curl.EasyStrerror, "curl_easy_strerror");
    find(curl.SlistAppend, "curl_slist_append");
    find(curl.SlistFreeAll, "curl_slist_free_all");
    find(curl.MultiInit, "curl_multi_init");
    find(curl.MultiCleanup, "curl_multi_cleanup");
    find(curl.MultiAddHandle, "curl_multi_add_handle");
    find(curl.MultiRemoveHandle, "curl_multi_remove_handle");
    find(curl.MultiPerform, "curl_multi_perform");
    find(curl.MultiInfoRead, "curl_multi_info_read");
    if (!complete) {
      EngineLog::Error("The network library lacks functions that the game needs");
      return std::nullopt;
    }
    // Once, for the whole process: cleaning up while another client lives would break it.
    curl.GlobalInit(CURL_GLOBAL_DEFAULT);
    return curl;
  }
};

struct CurlHttpClient::Transfer {
  // Without the library, it only carries the error.
  explicit Transfer(const Library* library) : Curl(library), Easy(library ? library->EasyInit() : nullptr) {}
  ~Transfer() {
    if (!Curl) return;
    Curl->EasyCleanup(Easy);
    Curl->SlistFreeAll(Headers);
  }

  void Configure(const HttpRequest& request) {
    for (const auto& [name, value] : request.Headers)
      Headers = Curl->SlistAppend(Headers, (name + ": " + value).c_str());
    const auto set = [this](CURLoption option, auto value) { Curl->EasySetopt(Easy, option, value); };
    set(CURLOPT_HTTPHEADER, Headers);
    set(CURLOPT_URL, request.Url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    if (request.Method == "HEAD") {
      set(CURLOPT_NOBODY, 1L);
    } else if (request.Method != "GET") {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
      set(CURLOPT_COPYPOSTFIELDS, request.Body.data());
    }
    set(CURLOPT_TIMEOUT_MS, Saturate<long>(request.TimeoutSeconds * 1000));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise giving up on a request waits for its name lookup.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_WRITEFUNCTION, AppendToBody);
    Body.MaxBytes = request.MaxBodyBytes;
    // An answer that announces its greater length fails before any of it is read.
    if (request.MaxBodyBytes != 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxBodyBytes));
    set(CURLOPT_WRITEDATA, &Body);
    set(CURLOPT_PRIVATE, this);
  }

  void Finish(CURLcode result) {
    long status = 0;
    Curl->EasyGetinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
    if (Body.Overflowed || result == CURLE_FILESIZE_EXCEEDED) {
      Response = TooLongAnswer(Body.MaxBytes);
      return;
    }
    Response = result == CURLE_OK ? HttpResponse{static_cast<int>(status), std::move(Body.Received)}
                                  : HttpResponse{.Error = Curl->EasyStrerror(result)};
  }

  const Library* Curl;
  CURL* Easy;
  curl_slist* Headers = nullptr;
  BodySink Body;
  std::optional<HttpResponse> Response;
  Callback<void(const HttpResponse&)> Done;
  Disposable Tie;
};

CurlHttpClient::CurlHttpClient() {
  FrameLoop::Add(subscriptions_, FramePhase::Begin, [this] { Advance(); });
}

CurlHttpClient::~CurlHttpClient() {
  subscriptions_.Dispose();
  if (curl_) curl_->MultiCleanup(multi_);
}

void CurlHttpClient::Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) {
  if (!multi_ && (curl_ = Library::Get())) multi_ = curl_->MultiInit();
  const std::shared_ptr<Transfer> transfer = transfers_.emplace_back(std::make_shared<Transfer>(curl_));
  transfer->Done = std::move(done);
  if (!curl_) {
    transfer->Response = HttpResponse{.Error = "The network library could not be loaded"};
  } else if (HasLineBreakInHead(request)) {
    transfer->Response = HttpResponse{.Error = "A header of the request contains a line break"};
  } else {
    transfer->Configure(request);
    curl_->MultiAddHandle(multi_, transfer->Easy);
  }
  transfer->Tie = Disposable([this, &dropped = *transfer] { Drop(dropped); });
  transfer->Tie.AddTo(subscriptions_).AddTo(owner);
}

void CurlHttpClient::Drop(Transfer& transfer) {
  if (curl_) curl_->MultiRemoveHandle(multi_, transfer.Easy);
  std::erase_if(transfers_, [&](const auto& entry) { return entry.get() == &transfer; });
}

void CurlHttpClient::Advance() {
  if (transfers_.empty()) return;
  int count = 0;
  if (curl_) curl_->MultiPerform(multi_, &count);
  while (const CURLMsg* message = curl_ ? curl_->MultiInfoRead(multi_, &count) : nullptr) {
    Transfer* transfer = nullptr;
    curl_->EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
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
