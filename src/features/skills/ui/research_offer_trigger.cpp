/*
 * Builds the trigger of the research point offer from bought-skill events and registers a factory
 * for it, which takes its services from the container it is handed.
 */
#include "features/skills/ui/research_offer_trigger.h"

#include <memory>

#include "engine/container/container.h"
#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "shop/offers/trigger_kinds.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"

namespace lw {

// The tutorial flag is asked anew at each event: if it is false at the first purchase and true at
// the second, the second fires and First ends the stream there. `tutorial` is held by reference
// and must outlive the stream.
ResearchPointOfferTriggerStrategy::ResearchPointOfferTriggerStrategy(const ISkillTutorialModel& tutorial,
                                                                     IEventBus& bus)
    : trigger_(bus.OnEvent<SkillBoughtEvent>()
                   .First([&tutorial](const SkillBoughtEvent&) { return tutorial.HasBoughtFirstSkill(); })
                   .AsUnit()) {}

void RegisterResearchPointOfferTrigger(OfferTriggerKinds& kinds) {
  const auto make = [](Container& game) -> std::unique_ptr<ITriggerStrategy> {
    return std::make_unique<ResearchPointOfferTriggerStrategy>(game.Resolve<ISkillTutorialModel>(),
                                                               game.Resolve<IEventBus>());
  };
  kinds.Register(TriggerOfferType::ResearchPointOffer, {.Make = make, .SkillPoints = true});
}

}  // namespace lw
