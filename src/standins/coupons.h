#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/http/http.h"
#include "standins/standin_file.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class ILogger;
class StandInNetwork;

// How the stand-in coupon service answers: as it should, with a body that is no JSON, with HTTP 500, with a negative
// amount as a valid answer to any code, or that it could not check the code.
LW_ENUM(StandInCouponMode, Working, Garbage, ServerError, NegativeAmount, Unverified);

// The coupon service as it runs in this process, at local://coupons. It takes one code, GOLDRUSH, which is worth 1500
// super cash once to the player of the data folder: the request that took it is answered alike when it comes again
// (its answer may have been lost), and any other request for it is invalid, as a code that the player redeemed, so
// that the code pays once whatever the savegame lost. Every other code is invalid. The codes that it has taken, each
// with the id of the request that took it and whether the game said that a save holds its grant, are kept in
// standin_coupons.json, read at the first request and held from then on; a damaged one keeps what reads of it and is
// written back mended, one of which nothing reads is set aside, and one that cannot be read leaves every code
// unverified until it can be. The game asks at local://coupons/taken for the codes taken whose grant no save holds
// yet, and says at local://coupons/paid {"request": id} that one is held. While the network is cut, no request reaches
// it.
class StandInCouponService final : public IHttpClient {
 public:
  static constexpr auto Url = "local://coupons";
  static constexpr auto TakenUrl = "local://coupons/taken";
  static constexpr auto PaidUrl = "local://coupons/paid";
  static constexpr auto Code = "GOLDRUSH";
  static constexpr double Amount = 1500;

  LW_INJECT(StandInCouponService(StandInNetwork& network, ILogger& logger))
      : network_(network), logger_(logger), ledger_("standin_coupons.json", "The stand-in coupon ledger", logger) {}

  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override;

  // How it answers from now on, also in later runs: the preference "StandIn.Coupons".
  StandInCouponMode Mode() const;
  void SetMode(StandInCouponMode mode) { mode_.Set(EnumName(mode)); }
  // As on a full disk: the next `count` writes of the ledger fail.
  void FailLedgerWrites(int count) { ledger_.FailWrites(count); }
  int FailingLedgerWrites() const { return ledger_.FailingWrites(); }

 private:
  HttpResponse Answer(const HttpRequest& request);
  HttpResponse Redeem(const HttpRequest& request);
  HttpResponse ListTaken();
  HttpResponse MarkPaid(const HttpRequest& request);

  struct Redemption {
    std::string Request;  // empty for a code noted before requests had ids
    // Whether the game said that a save holds its grant; a code noted before the game said so counts as paid.
    bool Paid = true;
  };
  // Each code taken, with how it was taken.
  using Taken = std::map<std::string, Redemption>;
  // The codes taken, as read at the first look-up; null while the ledger cannot be read.
  Taken* TakenCodes();
  // None when the ledger cannot be read. A damaged one keeps the entries that read, and is written back without its
  // damage, so that the damage is told once; one of which none reads is set aside, and starts empty.
  std::optional<Taken> ReadLedger();
  // Notes the code that a ledger's entry holds, counting its other fields that are not what they should be; false when
  // the entry holds no code.
  static bool TakeEntry(const Json& entry, Taken& codes, std::size_t& misread);
  // Makes the change and writes the ledger; false, and the codes as they were, when it could not be written.
  bool Take(Taken& codes, const Callback<void(Taken&)>& change);
  static std::string LedgerText(const Taken& codes);

  StandInNetwork& network_;
  ILogger& logger_;
  StandInFile ledger_;
  std::optional<Taken> taken_;
  Preference<std::string> mode_{"StandIn.Coupons"};
};

}  // namespace lw
