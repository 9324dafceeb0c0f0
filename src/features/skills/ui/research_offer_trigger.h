#pragma once

#include "shop/offers/offers_interfaces.h"

namespace lw {

class IEventBus;
class ISkillTutorialModel;
class OfferTriggerKinds;

// The trigger of the research point offer: fires once, at a skill bought after the skill tutorial's first skill.
class ResearchPointOfferTriggerStrategy final : public ITriggerStrategy {
 public:
  ResearchPointOfferTriggerStrategy(const ISkillTutorialModel& tutorial, IEventBus& bus);
  Observable<Unit> Trigger() const override { return trigger_; }

 private:
  Observable<Unit> trigger_;
};

// The research point offer waits for a skill bought after the tutorial's first.
void RegisterResearchPointOfferTrigger(OfferTriggerKinds& kinds);

}  // namespace lw
