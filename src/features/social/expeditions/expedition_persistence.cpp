/*
 * Gives typed access to one stored expedition record, which is borrowed and never copied. Plain
 * getters and setters go straight to the record's fields, while the two reactive values start from
 * it and push their changes back. The collected mark belongs to the stored active expedition and
 * so exists only along with it.
 */
#include "features/social/expeditions/expedition_persistence.h"

#include "savegame/model/social_records.h"

namespace lw {
namespace {

// The callback keeps a reference to the record's own field, so the record must outlive the owner's
// subscriptions.
template <class T>
ReactiveProperty<T> WrittenBack(IDisposer& owner, T& stored) {
  const ReactiveProperty<T> value(stored);
  value.Subscribe(owner, [&stored](const T& next) { stored = next; });
  return value;
}

}  // namespace

ExpeditionSystemStatePersistence::ExpeditionSystemStatePersistence(ExpeditionSystemStateSavegame& record,
                                                                   IDisposer& disposer)
    : record_(record),
      hasPressedHudButton_(WrittenBack(disposer, record.HasPressedHudButton)),
      soloStreak_(WrittenBack(disposer, record.ContinuousSoloExpeditions)) {}

bool ExpeditionSystemStatePersistence::ExpeditionFriendInviteIncentiveShown() const {
  return record_.ExpeditionFriendInviteIncentiveShown;
}

void ExpeditionSystemStatePersistence::SetExpeditionFriendInviteIncentiveShown(bool shown) {
  record_.ExpeditionFriendInviteIncentiveShown = shown;
}

bool ExpeditionSystemStatePersistence::HasActiveExpedition() const {
  return record_.HasActiveExpedition;
}

void ExpeditionSystemStatePersistence::SetHasActiveExpedition(bool has) {
  record_.HasActiveExpedition = has;
}

bool ExpeditionSystemStatePersistence::RewardsCollected() const {
  return record_.ActiveExpedition && record_.ActiveExpedition->RewardsCollected;
}

// Without a stored expedition the mark is dropped silently, and RewardsCollected goes on answering
// false.
void ExpeditionSystemStatePersistence::SetRewardsCollected(bool collected) {
  if (record_.ActiveExpedition) record_.ActiveExpedition->RewardsCollected = collected;
}

std::int64_t ExpeditionSystemStatePersistence::SecondsRemainingToReroll() const {
  return record_.SecondsRemainingToReroll;
}

void ExpeditionSystemStatePersistence::SetSecondsRemainingToReroll(std::int64_t seconds) {
  record_.SecondsRemainingToReroll = seconds;
}

// Null when no expedition is stored. The pointer is borrowed: replacing the record's
// ActiveExpedition can end its life, so read it before any such write.
const ExpeditionSavegame* ExpeditionSystemStatePersistence::ActiveExpeditionSavegame() const {
  return record_.ActiveExpedition.get();
}

const std::vector<std::shared_ptr<ExpeditionTicketSavegame>>& ExpeditionSystemStatePersistence::ExpeditionTickets()
    const {
  return record_.ExpeditionTickets;
}

}  // namespace lw
