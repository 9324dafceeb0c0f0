#pragma once

#include "devtools/options_container.h"

namespace lw {

class IFacebookSdk;

// The social network's library as this device sees it. The application adds the switches of its network.
class DebugOptionsFacebookContainer : public AbstractDebugOptionsContainer {
 protected:
  DebugOptionsFacebookContainer(IFacebookSdk& sdk, IPlayerPrefs& prefs);

 private:
  void LogLocalFacebookInfo();

  IFacebookSdk& sdk_;
  IPlayerPrefs& prefs_;
};

}  // namespace lw
