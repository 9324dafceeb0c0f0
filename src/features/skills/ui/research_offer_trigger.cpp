#include "features/skills/ui/research_offer_trigger.h"

#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"

namespace lw {

ResearchPointOfferTriggerStrategy::ResearchPointOfferTriggerStrategy(const ISkillTutorialModel& tutorial,
                                                                     IEventBus& bus)
    : trigger_(bus.OnEvent<SkillBoughtEvent>()
                   .First([&tutorial](const SkillBoughtEvent&) { return tutorial.HasBoughtFirstSkill(); })
                   .AsUnit()) {}

}  // namespace lw
