#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/service_types.h"
#include "engine/json/fields.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"

namespace lw {

struct ExpeditionSavegame;
struct ExpeditionSystemStateSavegame;
struct ExpeditionTicketSavegame;

// The server's records. Times are whole seconds counted from the moment of the answer.
struct ExpeditionRewardDto {
  int ItemID = 0;
  int Amount = 0;
  LW_FIELDS(ItemID, Amount)
};

struct ExpeditionParticipantDto {
  std::string PlayFabId;
  std::string Name;
  std::string AvatarUrl;
  int LastPurchasedEventSeasonPass = 0;
  LW_FIELDS(PlayFabId, Name, AvatarUrl, LastPurchasedEventSeasonPass)
};

struct ExpeditionDto {
  std::string SharedGroupId;
  std::int64_t TotalDuration = 0;
  std::int64_t LastDiscount = 0;
  std::int64_t NextDiscount = 0;
  // 0 or less: ended, its rewards can be collected.
  std::int64_t SecondsRemaining = 0;
  std::vector<ExpeditionParticipantDto> Participants;
  int Attendance = 0;
  bool IsOwnExpedition = false;
  int Rarity = 0;
  std::vector<ExpeditionRewardDto> Rewards;
  LW_FIELDS(SharedGroupId, TotalDuration, LastDiscount, NextDiscount, SecondsRemaining, Participants, Attendance,
            IsOwnExpedition, Rarity, Rewards)
};

struct ExpeditionTicketDto {
  std::string TicketID;
  std::string Name;  // the client names tickets by rarity
  int Rarity = 0;
  std::int64_t Duration = 0;
  std::vector<ExpeditionRewardDto> Rewards;
  bool IsTutorialTicket = false;
  LW_FIELDS(TicketID, Name, Rarity, Duration, Rewards, IsTutorialTicket)
};

// The player's whole expedition state, the answer of most calls. Read apart: a ticket that does not read costs only
// itself, and a list keeps at most MaxEntriesApart entries, more than the panel ever shows.
struct ExpeditionSystemStateDto {
  static constexpr size_t MaxEntriesApart = 10;
  std::shared_ptr<ExpeditionDto> ActiveExpedition;
  std::vector<ExpeditionTicketDto> ExpeditionTickets;
  std::vector<ExpeditionDto> ExpeditionsToJoin;
  std::int64_t SecondsRemainingToReroll = 0;
  std::string ExpeditionTicketsHash;
  int MaxExpeditionsPerDay = 0;
  int ExpeditionsStartedToday = 0;
  std::int64_t SecondsRemainingToCapReset = 0;
  LW_FIELDS(ActiveExpedition, ExpeditionTickets, ExpeditionsToJoin, SecondsRemainingToReroll, ExpeditionTicketsHash,
            MaxExpeditionsPerDay, ExpeditionsStartedToday, SecondsRemainingToCapReset)
};

// The stored expedition state (game level). The friend-invite incentive reads and resets the solo streak, which each
// start counts.
class IExpeditionSystemStatePersistence {
 public:
  virtual ~IExpeditionSystemStatePersistence() = default;

  // Expeditions started in a row without friends.
  virtual ReactiveProperty<int> ContinuousSoloExpeditions() const = 0;
  virtual bool ExpeditionFriendInviteIncentiveShown() const = 0;
  virtual void SetExpeditionFriendInviteIncentiveShown(bool shown) = 0;

  virtual ReactiveProperty<bool> HasPressedHudButton() const = 0;
  virtual bool HasActiveExpedition() const = 0;
  virtual void SetHasActiveExpedition(bool has) = 0;
  // The active record's flag; false, and not written, while there is no active record.
  virtual bool RewardsCollected() const = 0;
  virtual void SetRewardsCollected(bool collected) = 0;
  virtual std::int64_t SecondsRemainingToReroll() const = 0;
  virtual void SetSecondsRemainingToReroll(std::int64_t seconds) = 0;

  // The active record, or null.
  virtual const ExpeditionSavegame* ActiveExpeditionSavegame() const = 0;
  virtual const std::vector<std::shared_ptr<ExpeditionTicketSavegame>>& ExpeditionTickets() const = 0;
};

// The panel that offers the tickets to start: the first steps of a new player count its first opening.
class IExpeditionSelectionPanel {
 public:
  virtual ~IExpeditionSelectionPanel() = default;
};

// For the developer tools: the server's debug calls, each sent once the player is online; the answers arrive as any
// other.
class ICheatExpeditionBackend {
 public:
  virtual ~ICheatExpeditionBackend() = default;
  virtual Observable<Unit> ResetExpeditionsRerollTimer() = 0;
  virtual Observable<Unit> GrantRarerExpeditionTickets() = 0;
  virtual Observable<Unit> CancelExpedition() = 0;
  virtual Observable<Unit> LeaveExpedition() = 0;
  virtual Observable<Unit> FastForwardActiveExpedition() = 0;
  virtual Observable<Unit> FastForwardActiveExpedition(std::int64_t seconds) = 0;
  virtual Observable<Unit> GrantQuickExpeditionTicket() = 0;
  virtual Observable<Unit> ResetExpeditionCap() = 0;
  virtual Observable<Unit> MaxOutExpeditionCap() = 0;
};

// For the developer tools: the server's daily count set back to 0, or up to the maximum.
class ICheatExpeditionCapModel {
 public:
  virtual ~ICheatExpeditionCapModel() = default;
  virtual void ResetExpeditionCap() = 0;
  virtual void MaxOutCap() = 0;
};

}  // namespace lw
