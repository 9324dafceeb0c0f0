#pragma once

#include "engine/container/inject.h"

namespace lw {

class IEventBus;
class IFirstSteps;

// A new player's first steps with friends: the referral rewards first opened, and the first invitation from the play
// with friends tab and from the referral panel.
struct SocialFirstSteps {
  LW_INJECT(SocialFirstSteps(IFirstSteps& steps, IEventBus& bus));
};

}  // namespace lw
