/*
 * Holds what a savegame keeps of expeditions and friends, as plain records without logic of their
 * own. The outermost, PlayWithFriendsSavegame, carries the expedition state, which in turn carries
 * the tickets and the running expedition with its participants and rewards. Each record's
 * LW_FIELDS list names the members that are read from the file, by default under the member's own
 * name, so renaming a member loses what existing files hold for it.
 */
#pragma once

#include "domain/service_types.h"
#include "savegame/model/record.h"

namespace lw {

struct ExpeditionRewardSavegame {
  int ItemID = 0;
  int Amount = 0;
  LW_FIELDS(ItemID, Amount)
};

struct ExpeditionParticipantSavegame {
  std::string PlayFabId;
  std::string Name;
  std::string AvatarUrl;
  int LastPurchasedEventSeasonPass = 0;
  LW_FIELDS(PlayFabId, Name, AvatarUrl, LastPurchasedEventSeasonPass)
  static constexpr FieldBound TextBounds[] = {{"AvatarUrl", 2048}};
};

struct ExpeditionTicketSavegame {
  std::string TicketID;
  std::string Name;
  ExpeditionRarity Rarity{};
  int64_t Duration = 0;  // seconds
  RecordList<ExpeditionRewardSavegame> Rewards;
  bool IsTutorialTicket = false;
  LW_FIELDS(TicketID, Name, Rarity, Duration, Rewards, IsTutorialTicket)
  static constexpr FieldBound ListBounds[] = {{"Rewards", 100}};
};

// A running expedition; durations and discounts are in seconds.
struct ExpeditionSavegame {
  std::string SharedGroupID;
  bool RewardsCollected = false;
  int64_t TotalDuration = 0;
  int64_t LastDiscount = 0;
  int64_t NextDiscount = 0;
  // A remainder, not an end time: by itself it says nothing of the time that has passed since the
  // save.
  int64_t SecondsRemaining = 0;
  RecordList<ExpeditionParticipantSavegame> Participants;
  int Attendance = 0;
  bool IsOwnExpedition = false;
  ExpeditionRarity Rarity{};
  RecordList<ExpeditionRewardSavegame> Rewards;
  std::vector<std::string> InvitedFriendPlayFabIds;
  LW_FIELDS(SharedGroupID, RewardsCollected, TotalDuration, LastDiscount, NextDiscount, SecondsRemaining, Participants,
            Attendance, IsOwnExpedition, Rarity, Rewards, InvitedFriendPlayFabIds)
  static constexpr FieldBound ListBounds[] = {{"Participants", 20}, {"Rewards", 100}, {"InvitedFriendPlayFabIds", 200}};
};

struct ExpeditionSystemStateSavegame {
  RecordList<ExpeditionTicketSavegame> ExpeditionTickets;
  std::string ExpeditionTicketsHash;
  // The flag and the record are separate fields of the file, so one can come without the other,
  // and in a fresh state the pointer is null: check both before use. A copy of this struct shares
  // the expedition with its source.
  bool HasActiveExpedition = false;
  std::shared_ptr<ExpeditionSavegame> ActiveExpedition;  // counts only while the flag is set
  bool HasPressedHudButton = false;
  int64_t SecondsRemainingToReroll = 0;
  int ExpeditionsStartedToday = 0;
  int MaxExpeditionsPerDay = 0;
  // The alias is the same type as SerializableTimestamp, so the compiler does not object when this
  // local time is compared with a UTC one.
  LocalTimestamp ExpeditionCapResetTime;
  int ContinuousSoloExpeditions = 0;
  bool ExpeditionFriendInviteIncentiveShown = false;
  LW_FIELDS(ExpeditionTickets, ExpeditionTicketsHash, HasActiveExpedition, ActiveExpedition, HasPressedHudButton,
            SecondsRemainingToReroll, ExpeditionsStartedToday, MaxExpeditionsPerDay, ExpeditionCapResetTime,
            ContinuousSoloExpeditions, ExpeditionFriendInviteIncentiveShown)
  static constexpr FieldBound ListBounds[] = {{"ExpeditionTickets", 50}};
};

struct PlayWithFriendsSavegame {
  int AmountOfFriends = 0;
  bool DisplayNameEditedManually = false;  // only carried along
  ExpeditionSystemStateSavegame ExpeditionSystemState;
  bool FacebookTermsConditionsAccepted = false;  // only carried along
  SerializableTimestamp GameStartFriendInvitationIncentiveTime;
  bool GameStartFriendInvitationIncentiveShown = false;
  int LastReferredFriends = 0;
  // Tiers count by value, not by place: the reader of damaged savegames leaves out an entry that
  // does not read, and later ones move up.
  std::vector<int> ClaimedFriendReferralTiers;
  LW_FIELDS(AmountOfFriends, DisplayNameEditedManually, ExpeditionSystemState, FacebookTermsConditionsAccepted,
            GameStartFriendInvitationIncentiveTime, GameStartFriendInvitationIncentiveShown, LastReferredFriends,
            ClaimedFriendReferralTiers)
  static constexpr FieldBound ListBounds[] = {{"ClaimedFriendReferralTiers", 100}};
};

}  // namespace lw
