#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/skills/shop/skillpoint_offers.h"
#include "features/skills/skills_interfaces.h"
#include "features/skills/ui/research_offer_trigger.h"
#include "features/skills/ui/skill_building.h"
#include "features/skills/ui/skill_point_hud.h"
#include "features/skills/ui/skill_point_packages.h"
#include "features/skills/ui/skill_point_shop.h"
#include "features/tutorials/skill_tutorial.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_categories.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

namespace lw {

// What leads to the skills and sells their points: the skill tutorial, the packages of points and their tiles in the
// shop, the skill point offers for money, the counters of the HUD, the research building on the map with its popup, and
// the popup of a level bought.
void WireSkillShop(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<SkillBuildingConfig>(project, "skill_building"); });
  wiring.Bind(Phase::MineData, [](Container& game) { game.BindSingle<SkillTutorialModel>(); });
  wiring.Create(Phase::Project,
                [](Container& project) { RegisterResearchPointOfferTrigger(project.Resolve<OfferTriggerKinds>()); });

  // The node models ask the packages for the points that a level lacks.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<AbstractSkillpointContainer, SkillTutorialController, SkillPointHudModel, SkillBuilding>(game);
    BindFeedbackStrategy<SkillFeedback, SkillFeedbackStrategy>(game);
  });
  // The skill point offers are there before the store's purchases reach them. Joining the offer pool makes the pool,
  // whose deliveries hold the super managers' and the mainland's items.
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Instantiate<SkillpointOffers>(); })
      .After("Items")
      .After("SuperManagerShop")
      .After("MainlandShop")
      .Before("Shop");
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    game.Instantiate<SkillFeedbackController>();
    game.Instantiate<SkillBuildingUnlockedController>(
        LazyView<SkillBuildingUnlockedView>(game, "skills/building_unlocked", GameRoots::Shared));
  });

  // Until the research building is bought, the shop hides its skill points, and nothing offers them as sold there.
  // Asked once the trees are built.
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Resolve<ShopCategoryHides>().Add(ShopCategoryType::Skillpoint, [&building = game.Resolve<ISkillTreeModel>()] {
      return !building.IsActive().Value();
    });
  });

  wiring.Bind(Phase::Hud, [](Container& game) {
    BindSingles<SkillpointTileServices, SkillpointShopSectionContent, SkillPointHudItemSubscriptionStrategy,
                SkillPointBubbleModel>(game);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<SkillPointBubbleController>(game.Resolve<HudView>().Bubble("BuySkillPoints"));
  });
}

}  // namespace lw
