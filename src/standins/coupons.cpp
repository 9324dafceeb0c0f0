#include "standins/coupons.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "backend/connections/request_ids.h"
#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "engine/json/read_apart_text.h"
#include "engine/json/read_text.h"
#include "engine/reactive/timers.h"
#include "standins/network.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The requests' bodies: {"token": code} and {"request": id}. A member of another type names no code and no request.
struct CouponRequest {
  static constexpr std::size_t MostBytes = 64 << 10;
  Json Token;
  Json Request;
  LW_FIELDS(Keyed("token", Token), Keyed("request", Request))
};

// The text that the member holds, or none.
std::string TextOf(const Json& member) {
  return member.IsString() ? member.AsString() : std::string();
}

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
  if (request.Method != "POST") return {404};
  if (request.Url == TakenUrl) return ListTaken();
  if (request.Url == PaidUrl) return MarkPaid(request);
  if (request.Url != Url) return {404};
  return Redeem(request);
}

HttpResponse StandInCouponService::Redeem(const HttpRequest& request) {
  switch (Mode()) {
    case StandInCouponMode::Garbage: return {200, "<html>coupons</html>"};
    case StandInCouponMode::ServerError: return {500, "", "Internal Server Error"};
    case StandInCouponMode::Unverified: return {200, Status(2, 0)};
    case StandInCouponMode::NegativeAmount: return {200, Status(1, -Amount)};
    default: break;
  }
  std::string code;
  try {
    code = TextOf(ReadWholeText<CouponRequest>(request.Body, CouponRequest::MostBytes).Token);
  } catch (const std::exception&) {
    return {400};
  }
  if (code != Code) return {200, Status(0, 0)};
  Taken* codes = TakenCodes();
  // A ledger that cannot be read is not written over: the code cannot be checked.
  if (!codes) return {200, Status(2, 0)};
  const auto id = request.Headers.Find(RequestIdHeader);
  const std::string requestId = id ? *id : std::string();
  // The codes are this data folder's, that is this player's. The request that took a code is answered as it was then,
  // since that answer may never have arrived; any other is refused, as for a code that the player has redeemed.
  if (const auto taken = codes->find(code); taken != codes->end()) {
    const bool repeated = !requestId.empty() && taken->second.Request == requestId;
    return {200, repeated ? Status(1, Amount) : Status(0, 0)};
  }
  // A server that cannot note the code does not give it: it may still be used once the disk has room.
  const bool noted =
      Take(*codes, [&](Taken& held) { held.emplace(code, Redemption{.Request = requestId, .Paid = false}); });
  if (!noted) return {200, Status(2, 0)};
  return {200, Status(1, Amount)};
}

// The codes taken whose grant the game has not said a save holds, whatever the game still knows of them.
HttpResponse StandInCouponService::ListTaken() {
  const Taken* codes = TakenCodes();
  if (!codes) return {503, "", "Service Unavailable"};
  Json list = Json::Array();
  for (const auto& [code, taken] : *codes) {
    if (taken.Paid) continue;
    list.Append(Json::Object({{"couponCode", code}, {"request", taken.Request}, {"superCashAmount", Amount}}));
  }
  return {200, Json::Object({{"taken", std::move(list)}}).ToString()};
}

HttpResponse StandInCouponService::MarkPaid(const HttpRequest& request) {
  std::string requestId;
  try {
    requestId = TextOf(ReadWholeText<CouponRequest>(request.Body, CouponRequest::MostBytes).Request);
  } catch (const std::exception&) {
    return {400};
  }
  Taken* codes = TakenCodes();
  if (!codes) return {503, "", "Service Unavailable"};
  const auto taken = std::ranges::find_if(
      *codes, [&requestId](const auto& entry) { return !requestId.empty() && entry.second.Request == requestId; });
  if (taken == codes->end()) return {404};
  if (taken->second.Paid) return {200, "{}"};
  const std::string code = taken->first;
  // Said done only once it is written: otherwise the game says it again at its next start.
  if (!Take(*codes, [&code](Taken& held) { held.at(code).Paid = true; })) return {503, "", "Service Unavailable"};
  return {200, "{}"};
}

// A code alone was noted before the requests had ids: no request repeats it, and its grant counts as held. So it is for
// an entry whose request does not read, which no request could ever say is held, and for one of which it does not read
// whether its grant is held: a code whose entry names it stays taken whatever else of the entry was damaged, and is
// paid no more.
bool StandInCouponService::TakeEntry(const Json& entry, Taken& codes, std::size_t& misread) {
  if (entry.IsString()) return codes.emplace(entry.AsString(), Redemption{}), true;
  const Json* code = entry.IsObject() ? entry.Find("Code") : nullptr;
  if (!code || !code->IsString()) return false;
  const Json* request = entry.Find("Request");
  const Json* paid = entry.Find("Paid");
  const bool requestReads = request && request->IsString();
  const bool paidReads = !paid || paid->IsBool();
  // A value that is no JSON is told of by its kind.
  misread += (!requestReads && !(request && UnreadableReason(*request))) + (!paidReads && !UnreadableReason(*paid));
  codes.emplace(code->AsString(), Redemption{.Request = requestReads ? request->AsString() : std::string(),
                                             .Paid = !requestReads || !paidReads || !paid || paid->AsBool()});
  return true;
}

auto StandInCouponService::TakenCodes() -> Taken* {
  if (!taken_) taken_ = ReadLedger();
  return taken_ ? &*taken_ : nullptr;
}

auto StandInCouponService::ReadLedger() -> std::optional<Taken> {
  Taken codes;
  bool damaged = false;
  ApartReading<std::vector<Json>> reading(ShapeOf<std::vector<Json>>(), {.MaxEntries = SIZE_MAX});
  const auto readEntries = [this, &reading, &codes, &damaged](JsonApart& apart) {
    if (!reading.ReadAList()) throw JsonError("expected an array of codes", 1);
    // An entry in whose place damage stands is told of by its kind.
    std::size_t entries = reading.Value().size();
    reading.TellMisses([&entries](const std::string&, const std::string&) { ++entries; });
    // An entry that does not read costs itself; a ledger of which none reads is no ledger.
    std::size_t unread = 0;
    std::size_t misread = 0;
    for (const Json& entry : reading.Value()) {
      if (!TakeEntry(entry, codes, misread)) ++unread;
    }
    if (codes.empty() && entries > 0) throw JsonError("expected a code among its entries", 1);
    if (unread > 0) logger_.Warning("The stand-in coupon ledger leaves out {0} entries that do not read", unread);
    if (misread > 0) {
      logger_.Warning(
          "The stand-in coupon ledger holds {0} requests or grants of taken codes that do not read; each code stays "
          "taken",
          misread);
    }
    damaged = apart.Damaged > 0 || !apart.Whole || unread > 0 || misread > 0;
  };
  const StandInFileRead read = ledger_.ReadApartInto(ShapeOf<std::vector<Json>>(), reading.Filler(), readEntries);
  if (read == StandInFileRead::Unreadable) return std::nullopt;
  // Written back as it is held, so that no later start reads the damage again.
  if (damaged) ledger_.Write(LedgerText(codes));
  return codes;
}

bool StandInCouponService::Take(Taken& codes, const Callback<void(Taken&)>& change) {
  return ledger_.Change(codes, change, &LedgerText);
}

std::string StandInCouponService::LedgerText(const Taken& codes) {
  Json list = Json::Array();
  for (const auto& [code, taken] : codes) {
    list.Append(Json::Object({{"Code", code}, {"Request", taken.Request}, {"Paid", taken.Paid}}));
  }
  return list.ToString();
}

}  // namespace lw
