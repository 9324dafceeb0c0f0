#pragma once

#include "engine/container/inject.h"
#include "features/social/expeditions/expeditions_interfaces.h"

namespace lw {

class IDisposer;
struct ExpeditionSystemStateSavegame;

// The stored expedition state, and the only way to it. Its two reactive values write every value, the first one
// included, back to the record.
class ExpeditionSystemStatePersistence final : public Implements<IExpeditionSystemStatePersistence> {
 public:
  LW_INJECT(ExpeditionSystemStatePersistence(ExpeditionSystemStateSavegame& record, IDisposer& disposer));

  ReactiveProperty<int> ContinuousSoloExpeditions() const override { return soloStreak_; }
  bool ExpeditionFriendInviteIncentiveShown() const override;
  void SetExpeditionFriendInviteIncentiveShown(bool shown) override;

  ReactiveProperty<bool> HasPressedHudButton() const override { return hasPressedHudButton_; }
  bool HasActiveExpedition() const override;
  void SetHasActiveExpedition(bool has) override;
  bool RewardsCollected() const override;
  void SetRewardsCollected(bool collected) override;
  std::int64_t SecondsRemainingToReroll() const override;
  void SetSecondsRemainingToReroll(std::int64_t seconds) override;

  const ExpeditionSavegame* ActiveExpeditionSavegame() const override;
  const std::vector<std::shared_ptr<ExpeditionTicketSavegame>>& ExpeditionTickets() const override;

  // What the state model writes besides.
  ExpeditionSystemStateSavegame& Record() const { return record_; }

 private:
  ExpeditionSystemStateSavegame& record_;
  ReactiveProperty<bool> hasPressedHudButton_;
  ReactiveProperty<int> soloStreak_;
};

}  // namespace lw
