/*
 * Carries a coupon code from the panel to the service, and the answer back to the player's super
 * cash. The code and a request id are noted in the savegame before sending, so that Settle() can
 * take up a redemption that was cut short. Answers travel as bus events: the panel shows them,
 * while another handler pays the cash and records the code. That list of redeemed codes keeps a
 * repeated answer from paying twice. The service's own record of taken codes is read as well, to
 * pay what the savegame lacks, and the service is told of a grant once a save has succeeded.
 */
#include "rewards/coupons/coupons.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analytics/transactions.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/request_ids.h"
#include "currency/super_cash.h"
#include "engine/core/random.h"
#include "engine/http/http.h"
#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/read_apart_text.h"
#include "engine/json/read_text.h"
#include "engine/reactive/timers.h"
#include "framework/tables/abstract_importer.h"
#include "localization/script_localization.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_interfaces.h"
#include "ui/feedback/feedback_factory.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"

namespace lw {

namespace {

// The service's answers hold a few members; their values are checked for their types as they are taken.
struct CouponAnswer {
  static constexpr std::size_t MostBytes = 64 << 10;
  Json Status;
  Json SuperCashAmount;
  LW_FIELDS(Keyed("status", Status), Keyed("superCashAmount", SuperCashAmount))
};

struct TakenCoupon {
  Json CouponCode;
  Json Request;
  Json SuperCashAmount;
  LW_FIELDS(Keyed("couponCode", CouponCode), Keyed("request", Request), Keyed("superCashAmount", SuperCashAmount))
};

// Taken is optional so that a text without the list can be told from one whose list is empty: the
// first is an error, the second means that no code was taken.
struct TakenCoupons {
  static constexpr std::size_t MostBytes = 1 << 20;
  static constexpr std::size_t MostEntriesRead = 1000;
  std::optional<std::vector<TakenCoupon>> Taken;
  LW_FIELDS(Keyed("taken", Taken))
};

}  // namespace

// Turns whatever is wrong with the text into Invalid instead of throwing, and leaves Code empty
// for the caller to fill in. With mostSuperCash at 100, status 1 and an amount of 50 give Valid
// with 50, while an amount of 150 gives Invalid and a warning if there is a logger.
CouponRedeemSucceededEvent ReadCouponAnswer(const std::string& body, double mostSuperCash, ILogger* logger) {
  const CouponRedeemSucceededEvent invalid{CouponValidationStatus::Invalid, 0};
  try {
    const CouponAnswer answer = ReadWholeText<CouponAnswer>(body, CouponAnswer::MostBytes);
    const Json* status = &answer.Status;
    if (status->GetType() != Json::Type::Integer) return invalid;
    const int64_t value = status->AsInt64();
    // The range is checked before the cast, so that no number outside 0 to 2 becomes a status.
    if (value < 0 || value > 2) return invalid;
    const auto read = static_cast<CouponValidationStatus>(value);
    // For a status other than Valid the amount is not looked at, so a refusal may come without
    // one.
    if (read != CouponValidationStatus::Valid) return {read, 0};
    const Json* amount = &answer.SuperCashAmount;
    if (!amount->IsNumber()) return invalid;
    const double superCash = amount->AsDouble();
    if (!std::isfinite(superCash) || superCash <= 0) return invalid;
    if (superCash > mostSuperCash) {
      if (logger) {
        logger->Warning(
            "The coupon service answered {0} super cash, more than the {1} that a code may give; the code "
            "counts as invalid",
            superCash, mostSuperCash);
      }
      return invalid;
    }
    return {CouponValidationStatus::Valid, superCash};
  } catch (const std::exception&) {
    return invalid;
  }
}

// Throws when the text as a whole cannot be relied on, but skips single entries that are unusable.
// The result pairs each valid answer, its Code filled in, with the id of the request that took it.
std::vector<std::pair<CouponRedeemSucceededEvent, std::string>> ReadTakenCoupons(const std::string& body,
                                                                                 std::size_t most, double mostSuperCash,
                                                                                 ILogger* logger) {
  if (body.size() > TakenCoupons::MostBytes) throw JsonError("The record of the codes taken is too long", 0);
  if (std::optional<JsonError> fault = JsonFault(body)) throw *fault;
  TakenCoupons answer;
  // A text that is no JSON costs the whole record, which is asked for again at the next start; of one that is, an entry
  // that is no record costs itself.
  bool listMissed = false;
  const JsonApart read = ReadApartText(body, ShapeOf<TakenCoupons, TakenCoupons::MostEntriesRead>(), answer,
                                       {.MaxEntries = TakenCoupons::MostEntriesRead},
                                       [&listMissed](const std::string& path, const std::string&) {
                                         if (path.empty() || path == "/taken") listMissed = true;
                                       });
  if (read.Damaged > 0 || !read.Whole) throw JsonError("The record of the codes taken is damaged", 0);
  // An empty list counts as "nothing taken" only if the reader did not report the root or "/taken"
  // itself as missed; otherwise the emptiness comes from a list that could not be read.
  if (!answer.Taken || (answer.Taken->empty() && listMissed))
    throw JsonError("The record of the codes taken holds no list of them", 0);
  std::vector<std::pair<CouponRedeemSucceededEvent, std::string>> taken;
  for (const TakenCoupon& entry : *answer.Taken) {
    // Counts the entries kept, not those looked at: with most at 2 and a bad first entry, the
    // second and third are still returned.
    if (taken.size() == most) break;
    const Json& code = entry.CouponCode;
    if (!code.IsString() || code.AsString().empty() || !entry.Request.IsString() || entry.SuperCashAmount.IsNull())
      continue;
    // Wraps the amount in an answer with status 1, so that it passes the same checks and the same
    // upper limit as a direct answer. An amount of 50 becomes status 1 with superCashAmount 50.
    CouponRedeemSucceededEvent coupon = ReadCouponAnswer(
        Json::Object({{"status", 1}, {"superCashAmount", entry.SuperCashAmount}}).ToString(), mostSuperCash, logger);
    if (coupon.Status != CouponValidationStatus::Valid) continue;
    coupon.Code = code.AsString();
    taken.emplace_back(std::move(coupon), entry.Request.AsString());
  }
  return taken;
}

CouponService::CouponService(IHttpClient& http, std::string endpoint, OneTimeGiftSavegame& record,
                             ISavegameSaving& saving, IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : http_(http),
      record_(record),
      saving_(saving),
      endpoint_(std::move(endpoint)),
      bus_(bus),
      logger_(logger),
      disposer_(disposer),
      mostSuperCash_(AbstractImporter::MiscParam("CouponMostSuperCash")) {
  // The savegame may also be written again by someone else's save; this event then sends the
  // waiting code without the timer's next try.
  bus_.OnEvent<SavegameSavedAgainEvent>().Subscribe(disposer_, [this] { SendWaiting(); });
}

// A save that fails may still have written one of the savegame's files, which the next start would find with the note:
// the code stays noted, so that whichever save holds it next sends it, and it pays once. Saving is tried again now
// and then meanwhile.
bool CouponService::Redeem(const std::string& code) {
  // Both fields are set before SaveNow, so that the save holds the code together with its id and a
  // later start can repeat the very same request.
  record_.CouponCodeBeingRedeemed = code;
  record_.CouponRequestId = Random::NewGuid();
  if (!saving_.SaveNow()) {
    logger_.Warning("The coupon code {0} is noted, and sent once the savegame is written again", code);
    // Set before the timer starts, since SendWaiting does nothing without it. The false returned
    // below means that the code is noted and will go out later, not that it was refused.
    waitsForSave_ = true;
    saveAgain_.Dispose();
    saveAgain_ = Every(
        disposer_, SaveAgainSeconds,
        [this] {
          if (saving_.SaveNow()) SendWaiting();
        },
        TimeBase::Unscaled);
    return false;
  }
  // An earlier code may have left the flag and the timer behind; without clearing both, the next
  // save event would send this code a second time.
  waitsForSave_ = false;
  saveAgain_.Dispose();
  Send(code, record_.CouponRequestId);
  return true;
}

void CouponService::SendWaiting() {
  // Both the timer and the save event lead here. Taking the flag and clearing it in one step lets
  // the first of them send and turns the other into a no-op.
  if (!std::exchange(waitsForSave_, false)) return;
  saveAgain_.Dispose();
  if (record_.CouponCodeBeingRedeemed.empty()) return;
  logger_.Info("The savegame is written again; the coupon code {0} is sent", record_.CouponCodeBeingRedeemed);
  Send(record_.CouponCodeBeingRedeemed, record_.CouponRequestId);
}

// Takes up what an earlier session left open. With no code noted it goes straight to the service's
// record; otherwise the record has to wait for the noted code's answer.
void CouponService::Settle() {
  if (record_.CouponCodeBeingRedeemed.empty()) return AskTaken();
  logger_.Info("The coupon code {0} had no answer when the game ended; it is sent again",
               record_.CouponCodeBeingRedeemed);
  // A code noted without its request's id is sent as a new request, which the service refuses if it took the code.
  if (record_.CouponRequestId.empty()) record_.CouponRequestId = Random::NewGuid();
  // Makes Answer call AskTaken afterwards, so that the noted code is settled before the record,
  // which may list the same code, is gone through.
  asksTakenAfterAnswer_ = true;
  Send(record_.CouponCodeBeingRedeemed, record_.CouponRequestId);
}

void CouponService::Send(const std::string& code, const std::string& requestId) {
  HttpRequest request{.Method = "POST", .Url = endpoint_, .Body = Json::Object({{"token", code}}).ToString()};
  request.Headers.Set("Content-Type", "application/json");
  request.Headers.Set(RequestIdHeader, requestId);
  // Code and id are captured by value: the arguments may be references into record_, whose fields
  // Settle clears while the answer is still being handled.
  http_.Send(disposer_, request,
             [this, code, requestId](const HttpResponse& response) { Answer(response, code, requestId); });
}

// A failed request leaves the note in record_ untouched, so the next Settle() sends it again under
// the same id. The record of taken codes is asked for after a failure too, if that was pending.
void CouponService::Answer(const HttpResponse& response, const std::string& code, const std::string& requestId) {
  if (!response.IsSuccess()) {
    bus_.Publish(CouponRedeemFailedEvent{CouponValidationStatus::Unverified});
  } else {
    CouponRedeemSucceededEvent answer = ReadCouponAnswer(response.Body, mostSuperCash_, &logger_);
    answer.Code = code;
    Settle(answer, requestId);
  }
  if (std::exchange(asksTakenAfterAnswer_, false)) AskTaken();
}

void CouponService::Settle(const CouponRedeemSucceededEvent& answer, const std::string& requestId) {
  // Answered: a valid code is paid in the save that clears this.
  if (record_.CouponCodeBeingRedeemed == answer.Code) {
    // Cleared only if the note is for this very code: an answer for code A that arrives while B is
    // noted leaves B in place. A refusal clears the note as well, since the question is answered.
    record_.CouponCodeBeingRedeemed.clear();
    record_.CouponRequestId.clear();
  }
  // Looks the list up at each call rather than once, because publishing the answer below can add
  // the code to it.
  const auto paid = [this, &answer] {
    return std::ranges::find(record_.RedeemedCouponCodes, answer.Code) != record_.RedeemedCouponCodes.end();
  };
  if (answer.Status == CouponValidationStatus::Valid && paid()) {
    logger_.Warning("The coupon service took the code {0} again, which this savegame has paid; it is refused",
                    answer.Code);
    TellHeld(requestId);
    // Published as Invalid with an amount of 0, so that the panel shows a refusal and
    // CouponClaimedController, which acts on Valid alone, pays nothing.
    return bus_.Publish(CouponRedeemSucceededEvent{CouponValidationStatus::Invalid, 0, answer.Code});
  }
  bus_.Publish(answer);
  // CouponClaimedController enters the code in the list while it handles the event. If the super
  // cash could not be added, the code is missing there, and the service is not told that it is
  // paid.
  if (answer.Status == CouponValidationStatus::Valid && paid()) TellHeld(requestId);
}

void CouponService::AskTaken() {
  HttpRequest request{.Method = "POST", .Url = AddressOf("/taken"), .Body = "{}"};
  request.Headers.Set("Content-Type", "application/json");
  http_.Send(disposer_, request, [this](const HttpResponse& response) { ReadTaken(response); });
}

void CouponService::ReadTaken(const HttpResponse& response) {
  if (!response.IsSuccess()) {
    return logger_.Info(
        "The coupon service's record of the codes it took could not be read ({0}); the next start asks "
        "again",
        response.Error.empty() ? std::to_string(response.Status) : response.Error);
  }
  // The whole record is read before the first code is paid, so a text that throws halfway pays
  // nothing.
  std::vector<std::pair<CouponRedeemSucceededEvent, std::string>> taken;
  try {
    taken = ReadTakenCoupons(response.Body, MostTakenCodesRead, mostSuperCash_, &logger_);
  } catch (const std::exception& error) {
    return logger_.Warning(error,
                           "The coupon service's record of the codes it took does not read; the next start "
                           "asks again");
  }
  for (const auto& [answer, requestId] : taken) {
    if (std::ranges::find(record_.RedeemedCouponCodes, answer.Code) != record_.RedeemedCouponCodes.end()) {
      // The code is paid but still in the service's record, so the service is told again; its
      // earlier notice may not have arrived.
      TellHeld(requestId);
      continue;
    }
    logger_.Info("The coupon service took the code {0}, which this savegame has not paid; it is paid now", answer.Code);
    // Takes the same path as a direct answer, so the same handler pays it. Should the record list
    // a code twice, the second entry finds it among the redeemed ones and is only reported.
    Settle(answer, requestId);
  }
}

// Queues an id once, however often it is reported before a save succeeds. An entry without an id
// cannot be named to the service and is dropped.
void CouponService::TellHeld(const std::string& requestId) {
  if (requestId.empty() || std::ranges::find(paidUntold_, requestId) != paidUntold_.end()) return;
  paidUntold_.push_back(requestId);
  TellPaid();
}

// The service hears of a grant only once a save holds it: a kill before that pays the code again at the next start,
// from the service's record, as it should, since no file holds the grant.
void CouponService::TellPaid() {
  // One successful save covers all ids queued so far: with two waiting, a single SaveNow is
  // followed by two requests.
  if (paidUntold_.empty()) return;
  if (!saving_.SaveNow()) {
    // Further ids can arrive while saving keeps failing; the check keeps them from starting
    // another timer beside the one already running.
    if (tellAgain_.IsDisposed()) {
      tellAgain_ = Every(
          disposer_, SaveAgainSeconds, [this] { TellPaid(); }, TimeBase::Unscaled);
    }
    return;
  }
  tellAgain_.Dispose();
  // The queue is emptied before the requests go out, so an id is not sent again by a later call
  // unless TellHeld queues it anew.
  for (const std::string& requestId : std::exchange(paidUntold_, {})) {
    HttpRequest request{
        .Method = "POST", .Url = AddressOf("/paid"), .Body = Json::Object({{"request", requestId}}).ToString()};
    request.Headers.Set("Content-Type", "application/json");
    http_.Send(disposer_, request, [this, requestId](const HttpResponse& response) {
      // Not heard: the next start finds it in the service's record, and the savegame says that it is paid.
      if (!response.IsSuccess()) logger_.Info("The coupon service did not hear that request {0} is paid", requestId);
    });
  }
}

void CouponRedeemView::SetWaiting(bool waiting) {
  ClaimButton.SetInteractable(!waiting);
  ButtonText.SetActive(!waiting);
  ButtonIcon.SetActive(waiting);
}

void CouponRedeemView::ShowError(const std::string& text) {
  InvalidText.SetText(text);
}

CouponRedeemController::CouponRedeemController(ViewMaker<CouponRedeemView> createView, CouponService& service,
                                               IConnectionService& connection)
    : LegacyLazyPanelController(std::move(createView)), service_(service), connection_(connection) {
  Subscribe<OpenCouponPanelEvent>([this] {
    OpenPanel();
    // Removes the error that an earlier try may have left in the panel.
    Panel().InvalidText.SetText({});
  });
}

void CouponRedeemController::InitializeView() {
  CouponRedeemView& view = Panel();
  Subscribe<CouponRedeemSucceededEvent>([this](const CouponRedeemSucceededEvent& answer) { OnAnswer(answer.Status); });
  // Failed is Unverified, or else has no meaning but that the code was not taken.
  Subscribe<CouponRedeemFailedEvent>([this](const CouponRedeemFailedEvent& failed) {
    OnAnswer(failed.Status == CouponValidationStatus::Invalid ? CouponValidationStatus::Invalid
                                                              : CouponValidationStatus::Unverified);
  });
  // Shows one of three faces: the claim with its description when online, the loading icon with
  // its text while connecting, or the offline text. The button works in the first alone.
  connection_.ConnectionState().Subscribe(Disposer(), [&view](ConnectionState state) {
    const bool offline = state == ConnectionState::NoConnection;
    const bool connecting = state == ConnectionState::Connecting;
    view.ClaimButton.SetInteractable(!offline && !connecting);
    view.LoadingIcon.SetActive(connecting);
    view.CashIcon.SetActive(!offline && !connecting);
    view.ConnectingText.SetActive(connecting);
    view.DescriptionText.SetActive(!offline && !connecting);
    view.NoConnectionText.SetActive(offline);
  });
  view.ClaimButton.OnClick().Subscribe(Disposer(), [this] { Claim(); });
}

void CouponRedeemController::Claim() {
  // The length compared below is in bytes, not characters, so a text with non-ASCII letters
  // reaches the limit sooner.
  const std::string code = Panel().InputField.Text().Value();
  // No code is longer than the savegame keeps one; such a text is not sent.
  if (code.empty() || code.size() > OneTimeGiftSavegame::MostCouponCodeBytes) {
    return Panel().ShowError(ScriptLocalization::Get("InvalidCode"));
  }
  Panel().InvalidText.SetText({});
  // On false the code stays noted and goes out after a later save. The player is told so, and the
  // panel does not enter the waiting state, since no request is under way.
  if (!service_.Redeem(code)) return Panel().ShowError(ScriptLocalization::Get("CodeSentOnceSaved"));
  Panel().SetWaiting(true);
}

void CouponRedeemController::OnAnswer(CouponValidationStatus status) {
  CouponRedeemView& view = Panel();
  view.SetWaiting(false);
  // Has to follow SetWaiting(false), which enables the button regardless of the connection;
  // without this line it could be pressed while offline.
  view.ClaimButton.SetInteractable(connection_.ConnectionState().Value() != ConnectionState::NoConnection);
  switch (status) {
    case CouponValidationStatus::Valid: return view.ClosePanelWithAnimation();
    case CouponValidationStatus::Unverified: return view.ShowError(ScriptLocalization::Get("CodeCheckTimeout"));
    default: return view.ShowError(ScriptLocalization::Get("InvalidCode"));
  }
}

CouponClaimedFeedbackStrategy::CouponClaimedFeedbackStrategy(CouponClaimedFeedback request,
                                                             const RewardFlights& flights, PendingRewards& pending,
                                                             const GenericFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, config), superCash_(request.SuperCash) {
  AddReward(HudResourceType::SuperCash, superCash_, 20);
}

FeedbackVto CouponClaimedFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::Get("CouponRedeemed"),
          .Footer = NumberFormatter::MinifySuperCash(superCash_),
          .ItemSprite = Sprite::Named("shop/super_cash_medium")};
}

// Pays a valid coupon, whichever path its answer came by, and does so inside the event's handling.
// CouponService relies on that when it looks for the code in the redeemed list right after
// publishing.
CouponClaimedController::CouponClaimedController(IPremiumCurrencyUpdater& superCash, OneTimeGiftSavegame& record,
                                                 ITransactionHandlerService& reports, ITransactionDataGenerator& lines,
                                                 Factory<IFeedbackStrategy(CouponClaimedFeedback)> feedbacks,
                                                 GenericFeedbackFactory& popups, IEventBus& bus, IDisposer& disposer) {
  // The factory is a by-value parameter and is therefore copied into the handler; a reference to
  // it would dangle once the constructor returns.
  bus.OnEvent<CouponRedeemSucceededEvent>().Subscribe(
      disposer, [&, feedbacks](const CouponRedeemSucceededEvent& answer) {
        // The "succeeded" event says only that the service answered, so refusals arrive here too.
        if (answer.Status != CouponValidationStatus::Valid) return;
        // If the cash is not added, the code is not recorded either, so it does not count as paid,
        // and neither report nor popup follows.
        if (!superCash.AddSuperCash(answer.SuperCashAmount)) return;
        record.AddRedeemedCouponCode(answer.Code);  // in the same save as the super cash
        reports.OnTransaction(TransactionSource::RedeemCoupon, {},
                              {lines.CreateSupercashTransactionData(answer.SuperCashAmount)}, std::nullopt);
        // The service, which published the answer, saves it at once.
        popups.Enqueue(feedbacks.Create(CouponClaimedFeedback{answer.SuperCashAmount}));
      });
}

}  // namespace lw
