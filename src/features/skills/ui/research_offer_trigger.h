#pragma once

#include "shop/offers/offers_interfaces.h"

namespace lw {

class IEventBus;
class ISkillTutorialModel;

// The trigger of the research point offer: fires once, at a skill bought after the skill tutorial's first skill.
class ResearchPointOfferTriggerStrategy final : public ITriggerStrategy {
 public:
  ResearchPointOfferTriggerStrategy(const ISkillTutorialModel& tutorial, IEventBus& bus);
  Observable<Unit> Trigger() const override { return trigger_; }

 private:
  Observable<Unit> trigger_;
};

}  // namespace lw
