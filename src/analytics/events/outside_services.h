#pragma once

#include "analytics/analytics_context.h"
#include "engine/clock/date_time.h"
#include "engine/reactive/subject.h"

// The outside services that analytics talks to, besides the data platform and the crash reporter.
namespace lw {

// The attribution service's callbacks, each with its text.
struct AttributionDispatcher {
  Subject<std::string> OnConversionDataSuccess;
  Subject<std::string> OnConversionDataFail;
  Subject<std::string> OnAppOpenAttribution;
  Subject<std::string> OnAppOpenAttributionFailure;
  Subject<std::string> DidFinishValidateReceipt;
  Subject<std::string> DidFinishValidateReceiptWithError;
};

// Works out which campaign brought the player.
class IAttributionSdk {
 public:
  struct Setup {
    std::string DeveloperKey;
    std::string CustomerUserId;
    bool IsDebug = false;
  };
  struct Receipt {
    std::string PublicKey;
    std::string Signature;
    std::string PayloadJson;
    std::string Price;
    std::string Currency;
  };

  virtual ~IAttributionSdk() = default;

  // Its id for this installation, and how it answers.
  virtual std::string Id() const = 0;
  virtual const AttributionDispatcher& Callbacks() const = 0;

  virtual void Start(const Setup& setup) = 0;
  virtual void SendEvent(const std::string& name, const AnalyticsContext& parameters) = 0;
  virtual void ValidateAndSendPurchase(const Receipt& receipt, const AnalyticsContext& parameters) = 0;
};

class IAppAnalyticsSdk {
 public:
  virtual ~IAppAnalyticsSdk() = default;

  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetSessionTimeout(TimeSpan timeout) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SendEvent(const std::string& name, const AnalyticsContext& parameters) = 0;
};

// Only a phone has an advertising identifier; elsewhere no answer comes.
class IAdvertisingIdSource {
 public:
  virtual ~IAdvertisingIdSource() = default;
  virtual void RequestAdvertisingId(IDisposer& owner,
                                    Callback<void(const std::string& id, bool trackingEnabled)> answer) = 0;
};

}  // namespace lw
