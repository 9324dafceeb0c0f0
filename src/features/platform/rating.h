#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IFirstSteps;
class IMineIdentifierData;
class IPremiumCurrencyUpdater;
class IRuntimePlatformService;
class ISavegameSaving;
class ITransactionDataGenerator;
class ITransactionHandlerService;
struct Notifiers;
struct RateUsSaveGame;

// content/config/rate_us.json. Without a store page the rate button records the answer and opens nothing.
struct RateUsConfig {
  int SuperCashReward = 200;
  int RatingMineTierTrigger = 7;
  int RatingDailyRewardTierTrigger = 5;
  std::string StorePageUrl;
  LW_FIELDS(SuperCashReward, RatingMineTierTrigger, RatingDailyRewardTierTrigger, StorePageUrl)
};

// The stored answer to the rating prompt. Savegame level.
class IRateUsPersistence {
 public:
  virtual ~IRateUsPersistence() = default;

  virtual ReactiveProperty<bool> ClickedYes() const = 0;
  virtual ReactiveProperty<bool> ClickedNo() const = 0;
  virtual bool ShowedRatingPanel() const = 0;
  virtual void SetShowedRatingPanel() = 0;
};

class RateUsPersistence final : public Implements<IRateUsPersistence> {
 public:
  LW_INJECT(RateUsPersistence(Notifiers& notifiers, IDisposer& disposer));

  ReactiveProperty<bool> ClickedYes() const override { return clickedYes_; }
  ReactiveProperty<bool> ClickedNo() const override { return clickedNo_; }
  bool ShowedRatingPanel() const override;
  void SetShowedRatingPanel() override;

 private:
  RateUsSaveGame& record_;
  ReactiveProperty<bool> clickedYes_;
  ReactiveProperty<bool> clickedNo_;
};

// A new player's first answer to the rating prompt, yes or no, is a first step of its own.
struct RatingFirstSteps {
  LW_INJECT(RatingFirstSteps(IFirstSteps& steps, const IRateUsPersistence& rating));
};

// Whether the prompt opened by itself or by the player's hand.
enum class InterstitialOpeningReason { Automatically = 0, Manually = 1 };

// When the rating prompt opens, and what it gives and stores. The prompt opens by itself once a savegame, when the
// trigger shaft of the first mine is built, and its panel pays the super cash as it opens; a prompt opened by hand
// first never pays. Game level.
class IRatingModel {
 public:
  virtual ~IRatingModel() = default;

  virtual Observable<InterstitialOpeningReason> OpenRatingPanelCallback() const = 0;
  virtual Observable<Unit> OpenRatingPanelWithRewardCallback() const = 0;
  // Pays the prompt's super cash, in the same save that notes the prompt as shown, and tells of it once that save
  // has been written; says whether it paid.
  virtual bool GiveReward() = 0;
  // The first answer is final.
  virtual void MarkResponse(bool rated) = 0;
};

class RatingModel final : public Implements<AbstractModel, IRatingModel> {
 public:
  LW_INJECT(RatingModel(IRateUsPersistence& persistence, const RateUsConfig& config, IPremiumCurrencyUpdater& superCash,
                        const IMineIdentifierData& mines, const IRuntimePlatformService& runtime,
                        ISavegameSaving& saving, ITransactionHandlerService& reports,
                        ITransactionDataGenerator& lines));

  Observable<InterstitialOpeningReason> OpenRatingPanelCallback() const override { return openPlain_; }
  Observable<Unit> OpenRatingPanelWithRewardCallback() const override { return openWithReward_; }
  bool GiveReward() override;
  void MarkResponse(bool rated) override;

 private:
  void ShowRateUsPanel(bool openedByHand);

  IRateUsPersistence& persistence_;
  const RateUsConfig& config_;
  IPremiumCurrencyUpdater& superCash_;
  const IRuntimePlatformService& runtime_;
  ISavegameSaving& saving_;
  ITransactionHandlerService& reports_;
  ITransactionDataGenerator& lines_;
  Subject<InterstitialOpeningReason> openPlain_;
  Subject<Unit> openWithReward_;
};

}  // namespace lw
