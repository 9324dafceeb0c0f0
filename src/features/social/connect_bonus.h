#pragma once

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"

// The super cash that the first sign-in to the social network pays, and the record of the prompt that offers it.
namespace lw {

class IDisposer;
class IPlayerPrefs;
class IPremiumCurrencyUpdater;
class ITransactionDataGenerator;
class ITransactionHandlerService;
struct Notifiers;

// content/config/social_connect_bonus.json.
struct SocialConnectBonusConfig {
  int ConsumableSpriteId = 0;
  int CheckFrequency = 0;
  int SupercashBonus = 0;
  LW_FIELDS(ConsumableSpriteId, CheckFrequency, SupercashBonus)

  // No amount in the file pays more than this, whatever it says.
  static constexpr int MaxSupercashBonus = 1000;
  // The amount as paid: a negative one is 0, one above the cap is the cap, each with a log line.
  int BoundedBonus() const;
};

// Savegame level. How often the prompt was counted as shown and when last, whether the bonus is used up, and the days
// since the last count, recomputed each minute. A device that has signed in to the network before gets no bonus.
class SocialConnectBonusPersistence final {
 public:
  LW_INJECT(SocialConnectBonusPersistence(Notifiers& notifiers, const IPlayerPrefs& prefs, IDisposer& disposer));

  int NumberOfPopupsShown() const;
  void IncreasePopupShownCounter();
  void ResetPopupShownCounter();
  ReadOnlyProperty<bool> SuperCashBonusCollected() const { return collected_; }
  ReadOnlyProperty<int> DaysSincePopupShown() const { return daysSince_; }
  void SetSuperCashBonusCollected();

 private:
  void UpdateDaysSince();

  Notifiers& notifiers_;
  const IPlayerPrefs& prefs_;
  ReactiveProperty<bool> collected_;
  ReactiveProperty<int> daysSince_;
};

// Pays the bonus for the first sign-in that the server linked, once: the flag and the super cash are changed together,
// for the save that marks the link, and the analytics hear of it only once that save succeeded.
class SocialConnectBonus {
 public:
  LW_INJECT(SocialConnectBonus(SocialConnectBonusPersistence& persistence, const SocialConnectBonusConfig& config,
                               IPremiumCurrencyUpdater& wallet, ITransactionHandlerService& reports,
                               const ITransactionDataGenerator& lines))
      : persistence_(persistence), config_(config), wallet_(wallet), reports_(reports), lines_(lines) {}

  // Whether the ribbon may promise the bonus.
  bool Available() const;
  // The amount paid, 0 once the bonus is used up.
  int Amount() const;
  // Adds the bonus and marks it used up, unsaved; returns the amount paid, 0 when there was nothing to pay.
  int Grant();
  // Tells the analytics of a grant, once the save holding it succeeded.
  void Report(int amount);

 private:
  SocialConnectBonusPersistence& persistence_;
  const SocialConnectBonusConfig& config_;
  IPremiumCurrencyUpdater& wallet_;
  ITransactionHandlerService& reports_;
  const ITransactionDataGenerator& lines_;
};

}  // namespace lw
