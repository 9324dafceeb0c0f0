#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "player_services/settings/settings_panel.h"
#include "rewards/rewards_events.h"
#include "ui/feedback/feedback_strategies.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class GenericFeedbackFactory;
class IConnectionService;
class IHttpClient;
class ILogger;
class IPremiumCurrencyUpdater;
class ISavegameSaving;
class ITransactionDataGenerator;
class ITransactionHandlerService;
struct HttpResponse;
struct OneTimeGiftSavegame;

// The coupon service's answer, as the panel takes it. The body is {"status": 0-2, "superCashAmount": n, ...}; a body
// that does not read so, a status outside 0-2, and a Valid one without a positive, finite amount of at most
// `mostSuperCash` are all Invalid. An amount above that is told to the logger, when there is one.
CouponRedeemSucceededEvent ReadCouponAnswer(const std::string& body, double mostSuperCash, ILogger* logger = nullptr);

// The codes of the coupon service's record of those it took ({"taken": [...]}), at most `most`, each as the panel takes
// it with the request that took it; entries that are not such a code are passed over. Throws the JsonError of a
// record that does not read, or that holds no list.
std::vector<std::pair<CouponRedeemSucceededEvent, std::string>> ReadTakenCoupons(const std::string& body,
                                                                                 std::size_t most, double mostSuperCash,
                                                                                 ILogger* logger = nullptr);

// Sends a code to the coupon service: an HTTP POST of {"token": code} to its address, with the request's id in the
// header `RequestIdHeader`. The answer comes as CouponRedeemSucceededEvent, or, when no answer comes (no network, an
// HTTP error, the time-out), as CouponRedeemFailedEvent. A code that the savegame lists as paid is Invalid, with a
// line, whatever the service says. The service takes a code as it answers, before the grant can be saved, so the code
// is saved as being redeemed before it is sent, with a new request id: a game that ends before the answer comes sends
// it again at its next start with the same id, and the service answers that request as it did the first time. A code
// typed again is a new request, which the service refuses once it took the code, whatever the savegame lost.
//
// The service keeps its own record of the codes it took: once a save holds a code's grant, the game says so at
// `<address>/paid` {"request": id}, and each start asks at `<address>/taken` for the codes taken whose grant no save
// is known to hold ({"taken": [{"couponCode", "request", "superCashAmount"}]}). A code listed there that the savegame
// has not paid is paid then, so that a code the service took is paid once even when both files lost the note of its
// request; one that the savegame lists as paid is only said to be held.
class CouponService {
 public:
  static constexpr double SaveAgainSeconds = 10;
  // The most codes of one answer of the service's record that are read; the rest come at the next start.
  static constexpr size_t MostTakenCodesRead = 20;

  LW_INJECT(CouponService(IHttpClient& http, std::string endpoint, OneTimeGiftSavegame& record, ISavegameSaving& saving,
                          IEventBus& bus, ILogger& logger, IDisposer& disposer));

  // Notes the code in the savegame, and sends it once the note is written. False when the savegame could not be
  // written: the code stays noted, and is sent once the savegame is written again, or by the next start that finds
  // the note. Its answer pays as any other.
  [[nodiscard]] bool Redeem(const std::string& code);
  // At the start: sends again the code whose answer the last run did not get, and then asks the service for the codes
  // it took whose grant no save is known to hold.
  void Settle();

 private:
  void Send(const std::string& code, const std::string& requestId);
  // Sends the code that waited for a save, once one has written the savegame.
  void SendWaiting();
  void Answer(const HttpResponse& response, const std::string& code, const std::string& requestId);
  // Pays a code that the service took, unless the savegame paid it, and says so to the service once a save holds it.
  void Settle(const CouponRedeemSucceededEvent& answer, const std::string& requestId);
  void AskTaken();
  void ReadTaken(const HttpResponse& response);
  // Tells the service that a save holds the grant of each request noted, once one has written the savegame.
  void TellPaid();
  void TellHeld(const std::string& requestId);
  std::string AddressOf(std::string_view path) const { return endpoint_ + std::string(path); }

  IHttpClient& http_;
  OneTimeGiftSavegame& record_;
  ISavegameSaving& saving_;
  std::string endpoint_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  // A code noted while the savegame could not be written, which goes once it is written again.
  bool waitsForSave_ = false;
  Disposable saveAgain_;
  // The start asks for the service's record once the code sent again has its answer.
  bool asksTakenAfterAnswer_ = false;
  // The requests whose grant is paid and that the service has not yet heard are held by a save.
  std::vector<std::string> paidUntold_;
  Disposable tellAgain_;
  // The most that one code may give (content/tables/Misc.csv), so that a wrong answer cannot flood the balance.
  double mostSuperCash_;
};

// content/views/settings/coupon.xml: the code's field and the claim button, with the connection's state.
class CouponRedeemView final : public SettingsSubPanelView {
 public:
  Node& LoadingIcon = Child("LoadingIcon");
  Node& CashIcon = Child("CashIcon");
  Node& DescriptionText = Child("DescriptionText");
  Node& ConnectingText = Child("ConnectingText");
  Node& NoConnectionText = Child("NoConnectionText");
  TextField& InputField = Child<TextField>("InputField");
  VtlButton& ClaimButton = Child<VtlButton>("ClaimButton");
  Node& ButtonText = Child("ClaimButton/Caption");
  Node& ButtonIcon = Child("ClaimButton/Waiting");
  Label& InvalidText = Child<Label>("InvalidText");

  void SetWaiting(bool waiting);
  // Writes the error line; the empty text clears it.
  void ShowError(const std::string& text);
};

// Opens on OpenCouponPanelEvent from the settings. The panel stays open on every answer but a valid one, and says why.
// A code is sent only once a save has just succeeded, so that a full disk does not cost the player the code.
class CouponRedeemController final : public LegacyLazyPanelController<CouponRedeemView> {
 public:
  LW_INJECT(CouponRedeemController(ViewMaker<CouponRedeemView> createView, CouponService& service,
                                   IConnectionService& connection));

 private:
  void InitializeView() override;
  void Claim();
  void OnAnswer(CouponValidationStatus status);

  CouponService& service_;
  IConnectionService& connection_;
};

// A redeemed coupon's popup: its super cash, which flies to its counter when the popup shows.
struct CouponClaimedFeedback {
  double SuperCash = 0;
};

class CouponClaimedFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(CouponClaimedFeedbackStrategy(CouponClaimedFeedback request, const RewardFlights& flights,
                                          PendingRewards& pending, const GenericFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;

 private:
  double superCash_;
};

// Pays a valid coupon once, as its answer comes, and notes its code in the savegame with the grant, which the service
// then saves at once.
class CouponClaimedController {
 public:
  LW_INJECT(CouponClaimedController(IPremiumCurrencyUpdater& superCash, OneTimeGiftSavegame& record,
                                    ITransactionHandlerService& reports, ITransactionDataGenerator& lines,
                                    Factory<IFeedbackStrategy(CouponClaimedFeedback)> feedbacks,
                                    GenericFeedbackFactory& popups, IEventBus& bus, IDisposer& disposer));
};

}  // namespace lw
