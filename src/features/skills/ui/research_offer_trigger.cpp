#include "features/skills/ui/research_offer_trigger.h"

#include "features/skills/skills_events.h"
#include "features/tutorials/skill_tutorial_interfaces.h"
#include "framework/events/event_bus.h"

namespace lw {

ResearchPointOfferTriggerStrategy::ResearchPointOfferTriggerStrategy(const ISkillTutorialModel& tutorial,
                                                                     IEventBus& bus)
    : trigger_(bus.OnEvent<SkillBoughtEvent>()
                   .First([&tutorial](const SkillBoughtEvent&) { return tutorial.HasBoughtFirstSkill(); })
                   .AsUnit()) {}

}  // namespace lw
