/*
 * Answers each query about social rewards with a direct lookup in the importer's table, and keeps
 * no copy of its own that could go stale.
 */
#pragma once

#include "engine/container/inject.h"
#include "framework/tables/abstract_importer.h"
#include "rewards/rewards_interfaces.h"

namespace lw {

// Reads the four values from "Misc" at each call.
class PlayerInteractionRewardsImporter final : public Implements<IPlayerInteractionRewards> {
 public:
  int GetFacebookSuperCashReward() const override { return AbstractImporter::MiscParam("FacebookSuperCashReward"); }
  // Read as a double, unlike the other three, so a fraction such as 0.05 is not lost.
  double GetIncomeIncreasePerFacebookFriend() const override {
    return AbstractImporter::MiscDoubleParam("FacebookFriendIncomeIncrease");
  }
  int GetMaxFriendBoosts() const override { return AbstractImporter::MiscParam("MaxFacebookFriends"); }
  int GetInstagramSuperCashReward() const override { return AbstractImporter::MiscParam("InstagramSuperCashReward"); }
};

}  // namespace lw
