#pragma once

#include "engine/core/enum.h"
#include "items/items_interfaces.h"

// What the daily reward, the mailman's gift and the coupons tell the rest of the game.
namespace lw {

// A daily reward has been granted: the position that it was claimed at, and whether a video doubled it.
struct DailyRewardClaimedSuccessfulEvent {
  int ConsumableId = 0;
  lw::ConsumableType ConsumableType = lw::ConsumableType::Boost;
  int CyclePos = 0;
  bool IsDouble = false;
};

// The mailman's gift wants its video: the loading overlay shows.
struct ConversionAdShowVideoEvent {};

// How the coupon service judged a code. A status that is none of these reads as Invalid.
LW_ENUM(CouponValidationStatus, Invalid = 0, Valid = 1, Unverified = 2);

// Opens the coupon panel (from the settings).
struct OpenCouponPanelEvent {};
// The service has answered. A Valid answer always carries a positive, finite amount: anything else reads as Invalid.
struct CouponRedeemSucceededEvent {
  CouponValidationStatus Status = CouponValidationStatus::Invalid;
  double SuperCashAmount = 0;
};
// No answer came: no network, an HTTP error or the time-out. Its status is Unverified.
struct CouponRedeemFailedEvent {
  CouponValidationStatus Status = CouponValidationStatus::Unverified;
};

}  // namespace lw
