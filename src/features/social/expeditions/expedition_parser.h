#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "features/social/expeditions/expedition_models.h"
#include "features/social/expeditions/expeditions_interfaces.h"

namespace lw {

class IConsumableItemModelPool;
class IEventBus;
class ILogger;

// The server's expedition state held to what the game can show and keep, each change with a line: an expedition whose
// times leave the years 1 to 9999 is dropped, and so are a ticket listed before and one that lasts more than a day; the
// day's counts lie from 0 to MaxExpeditionsPerDay, the waits from 0 to a day, names are plain text and a hash longer
// than any server's is none, so that the next call asks for the whole state.
struct ExpeditionStateBounds {
  static constexpr int MaxExpeditionsPerDay = 100;
  static constexpr std::int64_t MaxWaitSeconds = 24 * 3600;
  static constexpr std::size_t MaxHashBytes = 256;
  static constexpr int MaxNameCharacters = 25;
};
ExpeditionSystemStateDto BoundedExpeditionState(ExpeditionSystemStateDto state, ILogger& logger);

// Turns the server's and the savegame's records into models and back, and is the one place that decides what the
// client accepts: a reward of an unknown item, of a kind that expeditions do not pay, or of more than a thousand is
// dropped with a warning; a ticket of an unknown rarity is dropped; an expedition of one is shown as common.
class ExpeditionParser final {
 public:
  static constexpr int MaxRewardAmount = 1000;

  LW_INJECT(ExpeditionParser(IConsumableItemModelPool& items, ITransactionHandlerService& transactions,
                             const ItemTransactionLines& lines, IEventBus& bus, ILogger& logger));

  // Null for a ticket that the client cannot show.
  ExpeditionTicketPtr ParseExpeditionTicket(const ExpeditionTicketDto& dto) const;
  ExpeditionTicketPtr DeserializeExpeditionTicket(const ExpeditionTicketSavegame& record) const;
  std::shared_ptr<ExpeditionTicketSavegame> SerializeExpeditionTicket(const IExpeditionTicketModel& ticket) const;

  ExpeditionPtr ParseExpedition(const ExpeditionDto* dto) const;
  ExpeditionPtr DeserializeExpedition(const ExpeditionSavegame& record) const;
  std::shared_ptr<ExpeditionSavegame> SerializeExpedition(const ExpeditionModel* model, bool rewardsCollected) const;

 private:
  template <class Stored>
  std::vector<ExpeditionRewardModel> Rewards(const std::vector<Stored>& rewards) const;
  std::optional<ExpeditionRewardModel> Reward(int itemId, int amount) const;
  ExpeditionPtr Make(ExpeditionValues values) const;
  ExpeditionRarity Rarity(int rarity) const;

  IConsumableItemModelPool& items_;
  ITransactionHandlerService& transactions_;
  const ItemTransactionLines& lines_;
  IEventBus& bus_;
  ILogger& logger_;
};

}  // namespace lw
