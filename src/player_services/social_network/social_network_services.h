#pragma once

#include "engine/container/inject.h"
#include "player_services/social_network/social_network_interfaces.h"

namespace lw {

class IDispatcher;
class IDisposer;

// Starts the social network's library once a run. Bound on the project level.
class FacebookInitializeService final : public Implements<IFacebookInitializeService, IInitializable> {
 public:
  LW_INJECT(FacebookInitializeService(IFacebookSdk& sdk, IDisposer& disposer));

  void Initialize() override;
  ReadOnlyProperty<bool> InitSuccessful() const override { return initSuccessful_; }

 private:
  IFacebookSdk& sdk_;
  ReactiveProperty<bool> initSuccessful_{false};
};

// Tells the social network of the game's activation once its library is ready, and again at every return from the
// background after that. Bound on the project level.
class FacebookActivateAppService final : public Implements<IInitializable> {
 public:
  LW_INJECT(FacebookActivateAppService(IFacebookSdk& sdk, IFacebookInitializeService& initialize,
                                       IDispatcher& dispatcher, IDisposer& disposer));

  void Initialize() override;

 private:
  void ActivateAndSetup();

  IFacebookSdk& sdk_;
  IFacebookInitializeService& initialize_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
  bool activated_ = false;
};

}  // namespace lw
