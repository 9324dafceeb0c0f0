// libFuzzer's entry for the server's answers: the text is the body of a 200 answer, which the game's client reads as it
// reads one from the socket. The connection reads it into the start's largest call, getInitialState; and the client
// reads it straight into records of each kind of reading (apart, whole, a list read entry by entry, a login's with its
// ticket), each of which must read what reading the answer's document reads, with the same lines. Last, the answers of
// the other services that the game reads whole: the data platform's endpoint, the country lookup, the attribution's
// conversion data, the coupon service's two answers, a social network's graph result, a feature test's payload and a
// message's bundle of consumables. A damaged answer is refused or read in part, with lines; anything else is a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/analytics_bus.h"
#include "analytics/data_platform/event_hub.h"
#include "analytics/data_platform/metadata.h"
#include "backend/connections/http_backend_client.h"
#include "backend/features/account/account_connections.h"
#include "backend/features/initial_server_state_service.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/core/console.h"
#include "engine/core/disposable.h"
#include "engine/http/http.h"
#include "mine/economy/difficulty_override.h"
#include "player_services/social_network/social_network_interfaces.h"
#include "rewards/coupons/coupons.h"
#include "shop/offers/remote_offer_data.h"
#include "support/answer_documents.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// A server whose every answer is the input, given at once.
class AnsweringClient final : public IBackendClient {
 public:
  explicit AnsweringClient(const std::string& body) : body_(body) {}
  void Call(IDisposer&, const BackendCall& call, Callback<void(const BackendAnswer&)> done) override {
    done(HttpBackendClient::Interpret(call, HttpResponse{.Status = 200, .Body = body_}));
  }

 private:
  const std::string& body_;
};

struct NoAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

struct Unheard final : ILogger {
  void Log(LogLevel, const std::string&, const std::exception*) override {}
  bool LogEnabled(LogLevel) const override { return false; }
};

void ReadInitialState(const std::string& body) {
  AnsweringClient client(body);
  NoAnalytics analytics;
  Unheard logger;
  InitialServerStateConnection connection(client, analytics, logger);
  CompositeDisposable owner;
  connection.GetInitialState({}).Subscribe(owner, [](const InitializeResult&) {});
  owner.Dispose();
}

// The answer read straight into a T, held to its document's reading.
template <class T>
void ReadAsItsDocument(const std::string& body, const std::string& function = "getSample") {
  const answers::Outcome straight = answers::Straight<T>(body, function);
  const answers::Outcome document = answers::AsDocument<T>(body, function);
  if (straight == document) return;
  std::ostringstream said;
  said << "read straight: " << straight << "\nas a document: " << document << "\n";
  std::fputs(said.str().c_str(), stderr);
  std::abort();
}

void ReadEachWay(const std::string& body) {
  ReadAsItsDocument<InitializeResult>(body);
  ReadAsItsDocument<GetActiveEventResult>(body);
  ReadAsItsDocument<ForgingStateDto>(body);
  ReadAsItsDocument<std::vector<InitializeResult>>(body);
  ReadAsItsDocument<LoginResult>(body, "loginWithDevice");
}

struct NoHttp final : IHttpClient {
  void Send(IDisposer&, const HttpRequest&, Callback<void(const HttpResponse&)>) override {}
};

void ReadServicesAnswers(const std::string& body) {
  Unheard logger;
  NoHttp http;
  static_cast<void>(EndpointFetcher::ReadEndpoint(body));
  static_cast<void>(GeoIpClient(WebService{http, "local://geo"}, "key", logger).ReadCountry(body));
  try {
    static_cast<void>(IsOrganicInstall(body));
  } catch (const JsonError&) {
  }
  static_cast<void>(ReadCouponAnswer(body, 10000, &logger));
  try {
    static_cast<void>(ReadTakenCoupons(body, CouponService::MostTakenCodesRead, 10000, &logger));
  } catch (const JsonError&) {
  }
  static_cast<void>(SocialNetworkGraphResult{.RawResult = body}.Text("id"));
  MineDifficultyOverride(logger).ActivateFeature(body);
  static_cast<void>(ReadOfferContent(body));
}

}  // namespace
}  // namespace lw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (lw::Console::SetTerminalLevel(lw::LogLevel::None), true);
  (void)quiet;
  const std::string body(reinterpret_cast<const char*>(data), size);
  lw::ReadInitialState(body);
  lw::ReadEachWay(body);
  lw::ReadServicesAnswers(body);
  return 0;
}
