#pragma once

#include <string>
#include <vector>

#include "domain/mine_types.h"
#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "map/model/map_events.h"

namespace lw {

class ICollectible;
class IConsumable;
class IPrestigeModel;
class ISkillNodeModel;
struct SkillNodeConfig;

// Whose "collect all" and "boost all" buttons have become available.
LW_ENUM(CollectBoostTutorialType, Starter = 0, Ice = 10, Fire = 20, All = 100);

// The requests of IGenericFeedbackFactory, a record for each kind. The feature that a kind belongs to makes its popup:
// its wiring binds a strategy for the record (BindFeedbackStrategy, in feedback_factory.h).
struct MineUnlockedFeedback {
  int MineId = 0;
};
struct ContinentUnlockedFeedback {
  ContinentType Continent{};
};
struct PrestigeFeedback {
  int MineId = 0;
  IPrestigeModel& Prestige;
};
struct CollectBoostTutorialFeedback {
  CollectBoostTutorialType Type{};
};
struct MapMineCollectFeedback {
  std::vector<CollectAllIdleCashEvent> Collected;
};
struct BoostCollectFeedback {
  std::string BoostedElement;
};
// An item that was granted or bought. A daily reward shows the item's picture of the daily reward calendar.
struct ConsumableFeedback {
  IConsumable& Consumable;
  std::string Header;
  int Amount = 0;
  // Runs once, when the popup moves on from the item; may be empty.
  Action OnPopupClosed;
  bool IsDailyReward = false;
};

// A super manager's promotion; the popup's end lights its new star.
struct SuperManagerPromotionFeedback {
  int SuperManagerId = 0;
  Action OnPopupClosed;
};

// A level that a skill node has gained; `IsUnlock` for its first. The config may be null.
struct SkillFeedback {
  ISkillNodeModel& Model;
  const SkillNodeConfig* Config = nullptr;
  bool IsUnlock = false;
};

// A card that a chest opening unlocked, or raised by one level or more.
struct CollectibleFeedback {
  ICollectible& Collectible;
  bool IsLeveledUp = false;
};

// Celebrates rewards and unlocks: one popup at a time, in the order of the requests. A reward is paid before its
// feedback is requested; the popup only flies it to its counter.
class IGenericFeedbackFactory {
 public:
  virtual ~IGenericFeedbackFactory() = default;

  // Progress.
  virtual void ShowFeedbackForMineUnlocked(int mineId) = 0;
  virtual void ShowFeedbackForContinentUnlocked(ContinentType continentType) = 0;
  virtual void ShowFeedbackForSuperManagerPromotion(int superManagerId, Action onPopupClosed) = 0;
  virtual void ShowFeedbackForPrestige(int mineId, IPrestigeModel& selectedPrestigeModel) = 0;
  virtual void ShowFeedbackForCollectBoostTutorial(CollectBoostTutorialType type) = 0;
  virtual void ShowFeedbackForSkill(ISkillNodeModel& nodeModel, const SkillNodeConfig* nodeConfig, bool isUnlock) = 0;

  // The rewards of videos. `boostElement` names what was boosted.
  virtual void ShowFeedbackMapMineCollect(std::vector<CollectAllIdleCashEvent> cachedEvents) = 0;
  virtual void ShowFeedbackForBoostCollect(std::string boostElement) = 0;

  // Items: `header` stands above the item's picture, `amount` is what its text counts (super cash, skill points).
  virtual void ShowFeedbackForConsumable(IConsumable& consumable, std::string header, int amount,
                                         bool isDailyReward) = 0;
  virtual void ShowFeedbackForConsumable(IConsumable& consumable, std::string header, int amount, Action onPopupClosed,
                                         bool isDailyReward) = 0;
};

}  // namespace lw
