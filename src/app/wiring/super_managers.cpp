#include "analytics/events/analytics_moments.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/mainland/super_managers/super_manager_beams.h"
#include "features/mainland/super_managers/super_manager_first_steps.h"
#include "features/mainland/super_managers/super_manager_importer.h"
#include "features/mainland/super_managers/super_manager_installer.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/ui/super_manager_mine_views.h"
#include "features/mainland/super_mines/mainland_importer.h"
#include "features/mainland/super_mines/super_feature_persistence.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "mine/economy/economy_events.h"

namespace lw {

void WireSuperManagers(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindSingles<SuperManagerImporter, MainlandImporter, BuyMissingGemsImporter>(project);
  });
  wiring.Create(Phase::Project, [](Container& project) {
    project.Resolve<AnalyticsMoments>().Add<SuperManagerUnlockedEvent>(AnalyticsEventType::SuperManagerUnlocked);
  });
  wiring.Bind(Phase::Persistence, [](Container& game) { game.BindSingle<SuperFeatureSavegamePersistenceModel>(); });
  // Before the managers ask who works where.
  wiring.Bind(Phase::MineData, InstallSuperManagerPersistence);
  wiring.Bind(Phase::Managers, InstallSuperManagerModels);
  // The super managers take their places in the open mine beside the normal ones, after the beams, whose place in the
  // shafts an effect of theirs takes over; hiring listens from then on.
  wiring.Create(Phase::Managers, [](Container& game) {
    // The idle cash counts again whenever a super manager's place or strength changes.
    GlobalBus()
        .OnEvent<SuperManagerPromotionEvent, SuperManagerReassignedEvent, SuperManagerRentalEndedEvent>()
        .Subscribe(game.Resolve<IDisposer>(), [] { GlobalBus().Publish(SuperManagerPlacesChangedEvent{}); });
    game.Instantiate<SuperManagerBeamPassives>();
    game.Resolve<ISuperManagerPoolModel>();
    game.Instantiate<SuperManagerMineViews>();
    game.Resolve<ISuperManagerUnlockModel>();
  });
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<SuperManagerFirstSteps>(); });
}

}  // namespace lw
