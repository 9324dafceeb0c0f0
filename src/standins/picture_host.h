#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/http/http.h"

namespace lw {

class ILogger;
class StandInNetwork;

// The web servers that keep the pictures of other players, as they run in this process: an address whose path names
// a sprite of the game's art, as https://pictures.lodeworks.test/portraits/man2_senior.png, answers with its picture;
// any other is not found. Each picture sent is logged. While the network is cut, no request reaches it.
class StandInPictureHost final : public IHttpClient {
 public:
  LW_INJECT(StandInPictureHost(StandInNetwork& network, ILogger& logger)) : network_(network), logger_(logger) {}

  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override;

 private:
  HttpResponse Answer(const HttpRequest& request);

  StandInNetwork& network_;
  ILogger& logger_;
};

}  // namespace lw
