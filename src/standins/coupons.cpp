#include "standins/coupons.h"

#include "backend/connections/request_ids.h"
#include "engine/json/json.h"
#include "engine/reactive/timers.h"
#include "standins/network.h"

namespace lw {
namespace {

std::string Status(int status, double amount) {
  return Json::Object({{"status", status}, {"superCashAmount", amount}, {"couponCode", ""}}).ToString();
}

}  // namespace

StandInCouponMode StandInCouponService::Mode() const {
  return ParseEnum<StandInCouponMode>(mode_.Get()).value_or(StandInCouponMode::Working);
}

void StandInCouponService::Send(IDisposer& owner, const HttpRequest& request,
                                Callback<void(const HttpResponse&)> done) {
  if (!network_.CheckIfReachable()) {
    After(owner, 0.5, [done] { done({.Error = "No network"}); });
    return;
  }
  // The answer is decided as the request arrives, and arrives a moment later.
  const HttpResponse response = Answer(request);
  After(owner, 0.5, [response, done] { done(response); });
}

HttpResponse StandInCouponService::Answer(const HttpRequest& request) {
  if (request.Url != Url || request.Method != "POST") return {404};
  switch (Mode()) {
    case StandInCouponMode::Garbage: return {200, "<html>coupons</html>"};
    case StandInCouponMode::ServerError: return {500, "", "Internal Server Error"};
    case StandInCouponMode::Unverified: return {200, Status(2, 0)};
    case StandInCouponMode::NegativeAmount: return {200, Status(1, -Amount)};
    default: break;
  }
  std::string code;
  try {
    const Json body = Json::Parse(request.Body);
    if (const Json* token = body.Find("token"); token && token->IsString()) code = token->AsString();
  } catch (const std::exception&) {
    return {400};
  }
  if (code != Code) return {200, Status(0, 0)};
  std::optional<Taken> codes = TakenCodes();
  // A ledger that cannot be read is not written over: the code cannot be checked.
  if (!codes) return {200, Status(2, 0)};
  const auto id = request.Headers.Find(RequestIdHeader);
  const std::string requestId = id ? *id : std::string();
  // The codes are this data folder's, that is this player's. The request that took a code is answered as it was then,
  // since that answer may never have arrived; any other is refused, as for a code that the player has redeemed.
  if (const auto taken = codes->find(code); taken != codes->end()) {
    const bool repeated = !requestId.empty() && taken->second == requestId;
    return {200, repeated ? Status(1, Amount) : Status(0, 0)};
  }
  codes->emplace(code, requestId);
  // A server that cannot note the code does not give it: it may still be used once the disk has room.
  if (!Take(*codes)) return {200, Status(2, 0)};
  return {200, Status(1, Amount)};
}

auto StandInCouponService::TakenCodes() const -> std::optional<Taken> {
  Taken codes;
  const StandInFileRead read = ledger_.Read([&codes](const std::string& text) {
    const Json list = Json::Parse(text);
    if (!list.IsArray()) list.ThrowExpected("an array of codes");
    // A code alone was noted before the requests had ids: no request repeats it.
    for (const Json& entry : list.Elements()) {
      if (entry.IsString()) {
        codes.emplace(entry.AsString(), std::string());
      } else {
        codes.emplace(entry.At("Code").AsString(), entry.At("Request").AsString());
      }
    }
  });
  if (read == StandInFileRead::Unreadable) return std::nullopt;
  return codes;
}

bool StandInCouponService::Take(const Taken& codes) {
  Json list = Json::Array();
  for (const auto& [code, request] : codes) list.Append(Json::Object({{"Code", code}, {"Request", request}}));
  return ledger_.Write(list.ToString());
}

}  // namespace lw
