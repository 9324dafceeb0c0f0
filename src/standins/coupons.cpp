#include "standins/coupons.h"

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
  std::optional<std::set<std::string>> codes = TakenCodes();
  // A ledger that cannot be read is not written over: the code cannot be checked.
  if (!codes) return {200, Status(2, 0)};
  // The codes are this data folder's, that is this player's: a code taken before is answered as it was then, since that
  // answer may never have arrived. The game pays a code once, whatever the service says.
  if (codes->contains(code)) return {200, Status(1, Amount)};
  codes->insert(code);
  // A server that cannot note the code does not give it: it may still be used once the disk has room.
  if (!Take(*codes)) return {200, Status(2, 0)};
  return {200, Status(1, Amount)};
}

std::optional<std::set<std::string>> StandInCouponService::TakenCodes() const {
  std::set<std::string> codes;
  const StandInFileRead read = ledger_.Read([&codes](const std::string& text) {
    const Json list = Json::Parse(text);
    if (!list.IsArray()) list.ThrowExpected("an array of codes");
    for (const Json& code : list.Elements()) codes.insert(code.AsString());
  });
  if (read == StandInFileRead::Unreadable) return std::nullopt;
  return codes;
}

bool StandInCouponService::Take(const std::set<std::string>& codes) {
  Json list = Json::Array();
  for (const std::string& taken : codes) list.Append(Json(taken));
  return ledger_.Write(list.ToString());
}

}  // namespace lw
