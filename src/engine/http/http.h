#pragma once

#include <string>
#include <string_view>

#include "engine/core/disposable.h"
#include "engine/core/ordered_map.h"

namespace lw {

struct HttpRequest {
  std::string Method = "GET";
  std::string Url;
  OrderedMap<std::string, std::string> Headers;
  std::string Body;
  double TimeoutSeconds = 30;
  // A longer answer is given up as it arrives, and fails with IsTooLong. Every answer has a bound, so that no server
  // can make the game hold what it sends; a request that needs more (a content bundle) says so.
  static constexpr std::size_t DefaultMaxBodyBytes = 4 << 20;
  std::size_t MaxBodyBytes = DefaultMaxBodyBytes;
};

struct HttpResponse {
  // 0 when no whole answer came; Error then says why.
  int Status = 0;
  std::string Body;
  std::string Error;
  // The answer came, but grew past the request's MaxBodyBytes: the server did answer, and nothing of it is kept.
  bool IsTooLong = false;

  bool IsSuccess() const { return Status >= 200 && Status < 300; }
};

// The way to a web service, real or stood in for.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  // `done` runs once, in a later frame, however the request went. Ending `owner` first abandons the request.
  virtual void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) = 0;
};

// The failure of an answer that grew past `maxBytes`, as every transport gives it.
HttpResponse TooLongAnswer(std::size_t maxBytes);

// Percent-encodes a text for use as one piece of an address.
std::string EscapeUrlPiece(std::string_view text);

}  // namespace lw
