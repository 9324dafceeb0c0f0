/*
 * Answers picture requests from the game's own content files half a second after they are sent, or
 * with an error while the network is cut.
 */
#include "standins/picture_host.h"

#include "engine/core/content_files.h"
#include "engine/reactive/timers.h"
#include "standins/network.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The path of an address, without its scheme and host: "portraits/man2_senior.png".
std::string PathOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  const std::size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return path == std::string::npos ? std::string() : url.substr(path + 1);
}

}  // namespace

void StandInPictureHost::Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) {
  if (!network_.CheckIfReachable()) {
    After(owner, 0.5, [done] { done({.Error = "No network"}); });
    return;
  }
  // The answer is made now and only its delivery waits, so a network cut during the wait does not
  // change it.
  const HttpResponse response = Answer(request);
  After(owner, 0.5, [response, done] { done(response); });
}

HttpResponse StandInPictureHost::Answer(const HttpRequest& request) {
  const std::string path = PathOf(request.Url);
  const bool isSprite = path.ends_with(".png") && path.find("..") == std::string::npos && !path.starts_with('/');
  const std::string file = "art/hd/" + path;
  if (request.Method != "GET" || !isSprite || !ContentExists(file)) return {404, "", "Not Found"};
  std::string body = ReadContent(file);
  // A limit of 0 means none, and a body of exactly the limit still passes.
  if (request.MaxBodyBytes != 0 && body.size() > request.MaxBodyBytes) return {.Error = "The answer is too long"};
  logger_.Info("The picture host sent {0}", request.Url);
  return {200, std::move(body)};
}

}  // namespace lw
