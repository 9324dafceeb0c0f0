#pragma once

#include "engine/container/inject.h"
#include "engine/json/fields.h"

namespace lw {

class IDisposer;
class IEventBus;
class ItemTicketServerStateModel;

// content/config/targeted_gifts.json: the item of the gift that the server gives a player who has come back after a
// long absence.
struct TargetedGiftsCollectionConfig {
  int PlayerChurnedRewardItemId = 0;
  LW_FIELDS(PlayerChurnedRewardItemId)
};

// Tells analytics, once per collected line, that a returning player has collected the gift for coming back.
class PlayerChurnedRewardCollectedEmitter {
 public:
  LW_INJECT(PlayerChurnedRewardCollectedEmitter(ItemTicketServerStateModel& tickets,
                                                const TargetedGiftsCollectionConfig& config, IEventBus& bus,
                                                IDisposer& disposer));
};

}  // namespace lw
