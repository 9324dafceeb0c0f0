#include "app/wiring.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "items/consumables/item_pool.h"
#include "shop/specials/daily_deals.h"
#include "shop/specials/mystery_calendar.h"
#include "shop/specials/mystery_calendar_panel.h"
#include "shop/specials/mystery_reward_views.h"
#include "shop/specials/mystery_rewards.h"
#include "shop/specials/specials_tables.h"

namespace lw {

// The shop's specials: mystery rewards, daily deals and the mystery calendars.
void WireShopSpecials(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    // Read, and checked, as the game starts: a broken table ends the start with its one line.
    project.BindSingle<MysteryRewardImporter>().NonLazy();
    project.BindSingle<DailyDealImporter>().NonLazy();
    BindConfig<MysteryRewardConfig>(project, "mystery_rewards");
    BindConfig<MysteryCalendarConfig>(project, "mystery_calendar");
    project.BindSingle<MysteryCalendarConfigCheck>().NonLazy();
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<MysteryRewardModel>();
    game.BindSingle<DailyDealModel>().NonLazy();
    game.BindSingle<MysteryCalendarModelPool>();
    game.BindSingle<CalendarOffers>();
  });
  // The mystery rewards join the pool after the item table's other items.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) { CreateMysteryRewardItems(game, game.Resolve<ConsumableItemModelPool>()); })
      .After("Items");
  // The calendar days' offers join the shop's offers, before the store's purchases reach them.
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Resolve<CalendarOffers>(); }).After("Shop");
  wiring.Bind(Phase::Hud, [](Container& game) {
    BindViewFactory<DailyDealCategoryShopView>(game, "specials/daily_deals");
    BindViewFactory<MysteryRewardShopView>(game, "specials/mystery_tile");
    game.BindSingle<DailyDealsShopContent>();
    game.BindSingle<MysteryRewardShopContent>();
    BindViewPool<MysteryCalendarDayView>(game, "specials/calendar_day");
    BindViewContext<MysteryCalendarPanelView, MysteryCalendarPanelInstaller>(game, "specials/calendar_panel");
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<MysteryRewardUnlockPopupController>(
        LazyView<MysteryRewardUnlockPopupView>(game, "specials/mystery_unlock", GameRoots::Shared));
    OpenViewContextOn<MysteryCalendarPanelInstaller, OpenMysteryCalendarPanelCommand>(game);
    game.Instantiate<MysteryCalendarWidgets>();
  });
}

}  // namespace lw
