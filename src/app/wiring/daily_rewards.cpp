#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "framework/views/view_bindings.h"
#include "rewards/daily/daily_reward_data.h"
#include "rewards/daily/daily_reward_entries.h"
#include "rewards/daily/daily_reward_model.h"
#include "rewards/daily/daily_reward_panel.h"
#include "rewards/player_interaction_rewards.h"
#include "shop/shop_panel.h"
#include "ui/hud/hud_view.h"

namespace lw {

// The daily reward calendar: its model with the shop's models, its bubble on the HUD, and its tile at the head of the
// shop's daily deals, which opens the calendar.
void WireDailyRewards(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<DailyRewardImporter>().NonLazy();
    project.BindSingle<PlayerInteractionRewardsImporter>();
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<DailyRewardPersistence, DailyRewardConsumableProvider, DailyRewardModel, DailyRewardShopSectionContent>(
        game);
  });
  wiring.Bind(Phase::Hud, [](Container& game) {
    BindViewContext<DailyRewardView, DailyRewardPanelInstaller>(game, "daily_reward/panel", true, ClosedView::Released);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<DailyRewardFeedbackController>();
    game.Instantiate<DailyRewardBubbleController>(game.Resolve<HudView>().Bubble("DailyRewardHud"));
  });
  // The first evaluation waits for the whole mine, whose tutorial decides whether the calendar is open.
  wiring.Create(Phase::Ready, [](Container& game) { game.Resolve<DailyRewardModel>(); });
}

}  // namespace lw
