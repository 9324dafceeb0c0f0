#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/service_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"

// The client's side of an expedition: its rewards, a ticket that can be started and a running expedition. The models
// are reactive, so that the panels stay bound while server answers update them in place.

namespace lw {

class CountdownTimer;
class IConsumable;
class IEventBus;
class ITransactionHandlerService;
class ItemTransactionLines;

// A rarity's name in the current language; empty for a value outside the scale.
std::string ExpeditionRarityName(ExpeditionRarity rarity);
bool IsKnownRarity(int rarity);

struct ExpeditionRewardModel {
  IConsumable* Consumable = nullptr;
  int Amount = 0;

  // Receives the item Amount times; nothing for 0 or less.
  void Collect() const;
  bool operator==(const ExpeditionRewardModel&) const = default;
};

// A ticket: an expedition that can be started. Its name follows its rarity.
class IExpeditionTicketModel {
 public:
  virtual ~IExpeditionTicketModel() = default;

  virtual ReadOnlyProperty<std::string> TicketID() const = 0;
  virtual ReadOnlyProperty<std::string> Name() const = 0;
  virtual ReadOnlyProperty<ExpeditionRarity> Rarity() const = 0;
  virtual ReadOnlyProperty<TimeSpan> Duration() const = 0;
  virtual ReadOnlyProperty<std::vector<ExpeditionRewardModel>> Rewards() const = 0;
  virtual ReadOnlyProperty<bool> IsTutorialTicket() const = 0;
  // Takes every value of the other ticket; each property tells only of a change.
  virtual void UpdateWithValuesFrom(const IExpeditionTicketModel& other) = 0;
};

using ExpeditionTicketPtr = std::shared_ptr<IExpeditionTicketModel>;

class ExpeditionTicketModel final : public IExpeditionTicketModel {
 public:
  ExpeditionTicketModel(std::string ticketId, ExpeditionRarity rarity, TimeSpan duration,
                        std::vector<ExpeditionRewardModel> rewards, bool isTutorialTicket);

  ReadOnlyProperty<std::string> TicketID() const override { return ticketId_; }
  ReadOnlyProperty<std::string> Name() const override { return name_; }
  ReadOnlyProperty<ExpeditionRarity> Rarity() const override { return rarity_; }
  ReadOnlyProperty<TimeSpan> Duration() const override { return duration_; }
  ReadOnlyProperty<std::vector<ExpeditionRewardModel>> Rewards() const override { return rewards_; }
  ReadOnlyProperty<bool> IsTutorialTicket() const override { return isTutorialTicket_; }
  void UpdateWithValuesFrom(const IExpeditionTicketModel& other) override;

 private:
  CompositeDisposable owner_;
  ReactiveProperty<std::string> ticketId_;
  ReactiveProperty<ExpeditionRarity> rarity_;
  ReactiveProperty<std::string> name_;
  ReactiveProperty<TimeSpan> duration_;
  ReactiveProperty<std::vector<ExpeditionRewardModel>> rewards_;
  ReactiveProperty<bool> isTutorialTicket_;
};

// The players an expedition can hold, its starter included.
inline constexpr int ExpeditionMaximumAttendingPlayers = 5;

// One of the players of an expedition, as the server names them; the season pass they bought last colours the name.
struct ExpeditionParticipant {
  std::string Name;
  int LastPurchasedEventSeasonPass = 0;
  bool operator==(const ExpeditionParticipant&) const = default;
};

// What a running expedition is made of, as the server or the savegame hold it. The savegame keeps no participants:
// they come again with the server's next answer.
struct ExpeditionValues {
  std::string SharedGroupId;
  std::int64_t TotalDuration = 0;
  std::int64_t LastDiscount = 0;
  std::int64_t NextDiscount = 0;
  std::int64_t SecondsRemaining = 0;
  int Attendance = 0;
  bool IsOwnExpedition = false;
  ExpeditionRarity Rarity = ExpeditionRarity::Common;
  std::vector<ExpeditionRewardModel> Rewards;
  std::vector<std::string> InvitedFriendPlayFabIds;
  std::vector<ExpeditionParticipant> Participants;
};

// The expedition that the player takes part in, or a friend's that could be joined. Its remaining seconds count down
// on the game's clock between the server's answers.
class ExpeditionModel final {
 public:
  ExpeditionModel(ExpeditionValues values, ITransactionHandlerService& transactions, const ItemTransactionLines& lines,
                  IEventBus& bus);
  ~ExpeditionModel();

  ReadOnlyProperty<std::string> SharedGroupId() const { return sharedGroupId_; }
  ReadOnlyProperty<std::int64_t> TotalDuration() const { return totalDuration_; }
  ReadOnlyProperty<std::int64_t> LastDiscount() const { return lastDiscount_; }
  ReadOnlyProperty<std::int64_t> NextDiscount() const { return nextDiscount_; }
  ReadOnlyProperty<int> Attendance() const { return attendance_; }
  ReadOnlyProperty<bool> IsOwnExpedition() const { return isOwnExpedition_; }
  ReadOnlyProperty<ExpeditionRarity> Rarity() const { return rarity_; }
  ReadOnlyProperty<std::vector<ExpeditionRewardModel>> Rewards() const { return rewards_; }
  ReadOnlyProperty<std::vector<std::string>> InvitedFriendPlayFabIds() const { return invited_; }
  ReadOnlyProperty<std::vector<ExpeditionParticipant>> Participants() const { return participants_; }
  ReadOnlyProperty<std::int64_t> SecondsRemaining() const;

  // Restarts the countdown; a value below 0 is ignored.
  void UpdateEndTimer(std::int64_t secondsRemaining);
  // Takes the other's values; the invited friends only when the other knows more of them.
  void UpdateWithValuesFrom(const ExpeditionModel& other);
  // Receives every reward, reports the completion as one transaction and tells of each reward on the bus. The caller
  // checks that it has ended and was not collected before.
  void CollectRewards() const;

 private:
  ITransactionHandlerService& transactions_;
  const ItemTransactionLines& lines_;
  IEventBus& bus_;
  CompositeDisposable owner_;
  std::unique_ptr<CountdownTimer> countdown_;
  ReactiveProperty<std::string> sharedGroupId_;
  ReactiveProperty<std::int64_t> totalDuration_;
  ReactiveProperty<std::int64_t> lastDiscount_;
  ReactiveProperty<std::int64_t> nextDiscount_;
  ReactiveProperty<int> attendance_;
  ReactiveProperty<bool> isOwnExpedition_;
  ReactiveProperty<ExpeditionRarity> rarity_;
  ReactiveProperty<std::vector<ExpeditionRewardModel>> rewards_;
  ReactiveProperty<std::vector<std::string>> invited_;
  ReactiveProperty<std::vector<ExpeditionParticipant>> participants_;
};

using ExpeditionPtr = std::shared_ptr<ExpeditionModel>;

}  // namespace lw
