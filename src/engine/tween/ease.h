#pragma once

#include "engine/core/enum.h"

namespace lw {

// After Linear, each family comes as In, Out and InOut; EaseValue relies on that order.
LW_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
        OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
        InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

// How far along the way something is at that share of its time: exactly 0 up to the start and 1 from the end on. In
// between, Back and Elastic overshoot.
double EaseValue(Ease ease, double progress);

}  // namespace lw
