#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/service_types.h"
#include "engine/json/fields.h"
#include "engine/json/read_apart.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"
#include "utility/optional/answered.h"

namespace lw {

// How many entries of each list of an expedition answer the game keeps: what the expedition panel can show of each.
struct ExpeditionListBounds {
  // The selection panel lists the day's tickets (the server deals three, and a reroll replaces them) and the
  // friends' expeditions that the player may join; ten of each is more than a day holds.
  static constexpr size_t Tickets = 10;
  static constexpr size_t ExpeditionsToJoin = 10;
  // An expedition's seats: the player and four friends (ExpeditionMaximumAttendingPlayers).
  static constexpr size_t Participants = 5;
  // The rarest ticket pays seven rewards, each shown in the ticket's row.
  static constexpr size_t Rewards = 10;
};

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
  static constexpr ListBound ListBounds[] = {{"Participants", ExpeditionListBounds::Participants},
                                             {"Rewards", ExpeditionListBounds::Rewards}};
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
  static constexpr ListBound ListBounds[] = {{"Rewards", ExpeditionListBounds::Rewards}};
  std::string TicketID;
  std::string Name;  // the client names tickets by rarity
  int Rarity = 0;
  std::int64_t Duration = 0;
  std::vector<ExpeditionRewardDto> Rewards;
  bool IsTutorialTicket = false;
  LW_FIELDS(TicketID, Name, Rarity, Duration, Rewards, IsTutorialTicket)
};

// The player's whole expedition state, the answer of most calls. Read apart: a ticket that does not read costs only
// itself, and a list keeps at most its bound of ExpeditionListBounds.
struct ExpeditionSystemStateDto {
  // Every list names its bound below; one that did not would keep none of its entries, with a line saying so.
  static constexpr size_t MaxEntriesApart = 0;
  static constexpr ListBound ListBounds[] = {{"ExpeditionTickets", ExpeditionListBounds::Tickets},
                                             {"ExpeditionsToJoin", ExpeditionListBounds::ExpeditionsToJoin}};
  std::shared_ptr<ExpeditionDto> ActiveExpedition;
  std::vector<ExpeditionTicketDto> ExpeditionTickets;
  std::vector<ExpeditionDto> ExpeditionsToJoin;
  // The counts and waits that the game holds: one that an answer leaves out, or that does not read, stays as it is.
  Answered<std::int64_t> SecondsRemainingToReroll;
  std::string ExpeditionTicketsHash;
  Answered<int> MaxExpeditionsPerDay;
  Answered<int> ExpeditionsStartedToday;
  Answered<std::int64_t> SecondsRemainingToCapReset;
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
