#pragma once

#include <string>

#include <vector>

#include "engine/core/enum.h"
#include "items/items_interfaces.h"

// What the daily reward, the mailman's gift, the coupons and the reward chances tell the rest of the game.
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
  std::string Code;  // as it was sent
};
// No answer came: no network, an HTTP error or the time-out. Its status is Unverified.
struct CouponRedeemFailedEvent {
  CouponValidationStatus Status = CouponValidationStatus::Unverified;
};

// The rarity groups of the reward chances panel.
LW_ENUM(RewardChancesRarityType, Common = 1, Rare = 2, Epic = 3, Legendary = 4);
// The summed chance of each rarity (the mystery reward, the lucky wheel), or each reward's own (the lucky draw).
LW_ENUM(RewardChancePresentationType, AccumulatedProbabilities = 0, IndividualProbabilities = 1);

// One line of the reward chances panel. The probability is a fraction of 1.
struct RewardChancesPayload {
  IConsumable* Consumable = nullptr;
  float Probability = 0;
  RewardChancesRarityType ChancesRarity = RewardChancesRarityType::Common;
  bool IsCollected = false;
};

// Opens the reward chances panel over a draw's rewards.
struct OpenRewardChancesPanelCommand {
  std::vector<RewardChancesPayload> Rewards;
  RewardChancePresentationType PresentationType = RewardChancePresentationType::AccumulatedProbabilities;
};

}  // namespace lw
