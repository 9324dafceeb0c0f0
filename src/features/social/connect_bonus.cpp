/*
 * Pays the super cash bonus for signing in to the social network and keeps the savegame's record
 * of the prompt that offers it. The config bounds the amount, the persistence mirrors the saved
 * flag in a property, and the bonus class joins both with the wallet. Grant has to run before
 * Report, which takes the amount that Grant returned.
 */
#include "features/social/connect_bonus.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "domain/transaction_types.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "savegame/model/tutorial_records.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"
#include "utility/timers/time_utility.h"

namespace lw {

namespace {
constexpr double DayCountRefreshSeconds = 60;
}

int SocialConnectBonusConfig::BoundedBonus() const {
  // With the cap of 1000, -5 becomes 0 and 1500 becomes 1000, while 250 stays as it is and logs
  // nothing.
  const int bounded = std::clamp(SupercashBonus, 0, MaxSupercashBonus);
  if (bounded != SupercashBonus) {
    Logger("Social").Warning("The social network's connect bonus {0} is out of bounds; {1} is paid.", SupercashBonus,
                             bounded);
  }
  return bounded;
}

SocialConnectBonusPersistence::SocialConnectBonusPersistence(Notifiers& notifiers, const IPlayerPrefs& prefs,
                                                             IDisposer& disposer)
    : notifiers_(notifiers), prefs_(prefs), collected_(notifiers.FacebookConnect.SuperCashBonusCollected) {
  if (notifiers_.FacebookConnect.PopupShownCounter < 0) {
    Logger("Social").Warning("The connect prompt's count {0} was negative; it starts again at 0.",
                             notifiers_.FacebookConnect.PopupShownCounter);
    notifiers_.FacebookConnect.PopupShownCounter = 0;
  }
  // Whoever signed in on this device before had the bonus then, or had it before the bonus existed.
  if (!prefs_.FacebookUserId.Get().empty()) SetSuperCashBonusCollected();
  // Fills the day count during construction, so that readers need not wait for a tick.
  UpdateDaysSince();
  Interval(DayCountRefreshSeconds).Subscribe(disposer, [this](std::int64_t) { UpdateDaysSince(); });
}

int SocialConnectBonusPersistence::NumberOfPopupsShown() const {
  return notifiers_.FacebookConnect.PopupShownCounter;
}

void SocialConnectBonusPersistence::IncreasePopupShownCounter() {
  ++notifiers_.FacebookConnect.PopupShownCounter;
  // Stamped before the day count is derived from it; the other way round the count would still
  // refer to the previous prompt.
  notifiers_.FacebookConnect.LastPopupDismissed.Time = Clock::UtcNow();
  UpdateDaysSince();
}

void SocialConnectBonusPersistence::ResetPopupShownCounter() {
  // The time of the last prompt stays, so the day count runs on.
  notifiers_.FacebookConnect.PopupShownCounter = 0;
}

void SocialConnectBonusPersistence::SetSuperCashBonusCollected() {
  notifiers_.FacebookConnect.SuperCashBonusCollected = true;
  collected_.Set(true);
}

void SocialConnectBonusPersistence::UpdateDaysSince() {
  daysSince_.Set(TimeUtility::GetLocalTimeDaysSince(notifiers_.FacebookConnect.LastPopupDismissed.Time));
}

bool SocialConnectBonus::Available() const {
  return !persistence_.SuperCashBonusCollected().Value() && config_.BoundedBonus() > 0;
}

int SocialConnectBonus::Amount() const {
  return Available() ? config_.BoundedBonus() : 0;
}

int SocialConnectBonus::Grant() {
  // Read before the flag is set, since Amount() is 0 afterwards. The flag follows only a payment
  // the wallet accepted, so a refused one leaves the bonus available.
  const int amount = Amount();
  if (amount == 0) return 0;
  if (!wallet_.AddSuperCash(amount)) return 0;
  persistence_.SetSuperCashBonusCollected();
  return amount;
}

void SocialConnectBonus::Report(int amount) {
  if (amount <= 0) return;
  reports_.OnTransaction(TransactionSource::ConnectFacebook, {}, {lines_.CreateSupercashTransactionData(amount)},
                         std::nullopt);
}

}  // namespace lw
