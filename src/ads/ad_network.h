#pragma once

#include <string>

#include "engine/reactive/observable.h"

namespace lw {

struct AdNetworkEvent {
  enum class Kind { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, RewardReceived, Hidden };

  Kind What = Kind::Initialized;
  int ErrorCode = 0;
};

// The outside service that supplies the videos. It answers each request with events, on a later frame.
class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  virtual Observable<AdNetworkEvent> Events() const = 0;

  // Once per run; answered by Initialized.
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& sdkKey, const std::string& userId) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;

  // Answered by Loaded or LoadFailed.
  virtual void LoadRewardedAd(const std::string& adUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;

  // Uses up the loaded video. Answered by DisplayFailed; or by Displayed, RewardReceived if it is watched to its end,
  // and Hidden.
  virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;
};

}  // namespace lw
