/*
 * Runs a table of answer readers against one sound sample each and then against the same damages
 * of that sample. Readers() wraps each reader, whether it reports failure by an empty optional, an
 * exception, a status or a log line, as one function that returns true only for the expected
 * value. The test first proves that the sound text is accepted with an empty log, since a refusal
 * of damaged text would otherwise show nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/data_platform/event_hub.h"
#include "analytics/data_platform/metadata.h"
#include "engine/http/http.h"
#include "engine/json/json.h"
#include "mine/economy/difficulty_override.h"
#include "player_services/social_network/social_network_interfaces.h"
#include "rewards/coupons/coupons.h"
#include "shop/offers/remote_offer_data.h"
#include "support/log_lines.h"

// The small answers of the services beside the game's server, each read whole into its record: whatever is damaged
// about one, by its structure or its length, refuses that answer, and a reader that has a log says so there.
namespace lw {
namespace {

// Sends nothing and never calls back; the country case needs a client only to construct
// GeoIpClient, whose ReadCountry is handed its text directly.
struct NoHttp final : IHttpClient {
  void Send(IDisposer&, const HttpRequest&, Callback<void(const HttpResponse&)>) override {}
};

struct Reader {
  const char* Name;
  std::string Sound;
  // Whether the answer read, told to the log as it would be.
  std::function<bool(const std::string&, ILogger&)> Reads;
  // Whether a refusal is logged by the reader itself rather than by its caller, or not at all.
  bool Says;
};

// Only JsonError counts as a refusal. Another exception type passes through and fails the test.
template <class Read>
bool Throws(Read&& read) {
  try {
    read();
    return false;
  } catch (const JsonError&) {
    return true;
  }
}

const std::vector<Reader>& Readers() {
  static NoHttp http;
  static const std::vector<Reader> readers = {
      {"endpoint", R"({"Url":"https://hub.local","Authorization":"sig","ValidUntilUtc":"2027-01-03T05:00:00"})",
       [](const std::string& text, ILogger&) { return EndpointFetcher::ReadEndpoint(text).has_value(); }, false},
      {"country", R"({"ip":"10.0.0.1","country_code":"DE"})",
       [](const std::string& text, ILogger& logger) {
         return GeoIpClient(WebService{http, "local://geo"}, "key", logger).ReadCountry(text) == "DE";
       },
       true},
      {"conversion data", R"({"install_status":"Organic","is_first_launch":true})",
       [](const std::string& text, ILogger&) {
         // Starting from false means that true needs both a parse without JsonError and an install
         // read as organic.
         bool organic = false;
         return !Throws([&] { organic = IsOrganicInstall(text); }) && organic;
       },
       false},
      {"coupon", R"({"status":1,"superCashAmount":250})",
       [](const std::string& text, ILogger& logger) {
         return ReadCouponAnswer(text, 10000, &logger).Status == CouponValidationStatus::Valid;
       },
       false},
      {"coupons taken", R"({"taken":[{"couponCode":"LODE-7Q2","request":"r-19","superCashAmount":250},"old"]})",
       [](const std::string& text, ILogger& logger) {
         // The list holds one coupon record and the bare string "old". The count must be 1, so the
         // string is passed over without refusing the whole answer, and without a log line.
         std::size_t taken = 0;
         return !Throws([&] { taken = ReadTakenCoupons(text, 20, 10000, &logger).size(); }) && taken == 1;
       },
       false},
      {"graph result", R"({"id":"5501","name":"Marit Oakes"})",
       [](const std::string& text, ILogger&) {
         return SocialNetworkGraphResult{.RawResult = text}.Text("id") == "5501";
       },
       false},
      {"difficulty payload", R"({"Ice":2.5,"Fire":0.75})",
       [](const std::string& text, ILogger& logger) {
         // A new override for each call keeps the difficulties of an earlier payload from
         // answering for a damaged one.
         MineDifficultyOverride difficulty(logger);
         difficulty.ActivateFeature(text);
         return difficulty.GetDifficultyOverride(ContinentType::Ice) == 2.5;
       },
       true},
      {"offer content", R"({"Content":["1:3","12:1"]})",
       [](const std::string& text, ILogger&) { return ReadOfferContent(text).has_value(); }, false},
  };
  return readers;
}

TEST(OutsideAnswers, ADamagedAnswerIsRefused) {
  // Each entry turns a sound text into a damaged one. The lone quote replaces the last brace, so
  // {"a":1} becomes {"a":1,"} and the string never closes. The 200 brackets are balanced, and the
  // padding is 2 << 20, or 2097152, spaces after an intact answer.
  const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> damages = {
      {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
      {"a stray closer", [](const std::string& text) { return text + "]"; }},
      {"a comment after it", [](const std::string& text) { return text + "//"; }},
      {"a lone quote", [](const std::string& text) { return text.substr(0, text.size() - 1) + ",\"}"; }},
      {"in a list", [](const std::string& text) { return "[" + text + "]"; }},
      {"nested too deep", [](const std::string& text) { return std::string(200, '[') + text + std::string(200, ']'); }},
      {"longer than it may be", [](const std::string& text) { return text + std::string(2 << 20, ' '); }},
  };
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.Name);
    LogLines sound;
    EXPECT_TRUE(reader.Reads(reader.Sound, sound));
    EXPECT_TRUE(sound.Lines.empty());
    for (const auto& [damage, damaged] : damages) {
      SCOPED_TRACE(damage);
      // A new log for each damage, so that the count below covers a single refusal.
      LogLines log;
      EXPECT_FALSE(reader.Reads(damaged(reader.Sound), log));
      if (reader.Says) {
        EXPECT_EQ(log.Lines.size(), 1u);
      }
    }
  }
}

}  // namespace
}  // namespace lw
