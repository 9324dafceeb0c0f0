/*
 * Puts a figure in the mine for each manager at work and lets him click for the workers of his
 * area. The factory makes one controller per manager, and each follows IsAssigned: a change clears
 * the old figure and subscriptions, then a manager with a target gets new ones. Effect state flows
 * from the model to the view, and the view's button runs the model's activate command. atWork_
 * holds what lasts for one assignment, and figure_ the view, which may come and go within it.
 */
#include "managers/views/manager_mine_view.h"

#include "managers/area/manager_events.h"
#include "managers/model/manager_pool.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/elevator/elevator_model.h"
#include "mine/production/elevator/elevator_view.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/ground_view.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "mine/production/tier/tier_events.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

Node& RootOfArea(ManagerArea area, Node& corridor, Node& elevator, Node& ground) {
  switch (area) {
    case ManagerArea::Corridor: return corridor;
    case ManagerArea::Elevator: return elevator;
    case ManagerArea::Ground: return ground;
  }
  // Reached only by a value outside the enum, as the switch covers each named area.
  throw ArgumentError("Could not create a controller from model area");
}

}  // namespace

AbstractManageableModel* ManageableAreaProvider::Find(ManagerArea area, int tier) const {
  // Only shafts need the tier; the elevator and the ground exist once, so it is ignored for them.
  if (area == ManagerArea::Corridor) return corridors_.GetCorridorUnsafe(tier);
  if (area == ManagerArea::Elevator) return &elevator_;
  return &ground_;
}

void ManagerMineView::SetLook(const std::string& skin, std::string_view effectIcon, Color aura, bool facesLeft) {
  figure_.SetSkin(skin);
  // A scale of -1 on x mirrors the figure to face left. Only this node is scaled; the icon and the
  // timer have nodes of their own.
  figure_.GetNode().SetScale({facesLeft ? -1.0f : 1.0f, 1});
  effectIcon_.SetSprite(effectIcon);
  aura_.SetColor(aura);
}

void ManagerMineView::SetEffectState(EffectStateType state) {
  const bool isActive = state == EffectStateType::Active;
  const bool isResting = state == EffectStateType::Cooldown;
  // The state's name doubles as the name of the animation, so renaming a state means renaming its
  // animation.
  figure_.Play(EnumName(state));
  aura_.GetNode().SetActive(isActive);
  activeDisc_.SetActive(isActive);
  effectIcon_.SetColor(isResting ? VTLColor::InactiveManagerEffectColor : VTLColor::White);
  // The one timer serves both phases: yellow while the effect is active, white while it cools
  // down. In other states it is hidden.
  timer_.SetActive(isActive || isResting);
  timeLeft_.SetColor(isActive ? VTLColor::Yellow : VTLColor::White);
}

void ManagerMineView::SetSecondsLeft(std::int64_t seconds) {
  timeLeft_.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

ManagerMineViewController::ManagerMineViewController(IManagerModel& manager, IViewFactory<ManagerMineView>& views,
                                                     ManagerIconConfig& icons, ICorridorProvider& corridors,
                                                     ElevatorView& elevator, GroundView& ground,
                                                     GameRoot<GameRoots::Corridor> corridorRoot,
                                                     GameRoot<GameRoots::Elevator> elevatorRoot,
                                                     GameRoot<GameRoots::Ground> groundRoot)
    : manager_(manager),
      views_(views),
      icons_(icons),
      corridors_(corridors),
      elevator_(elevator),
      ground_(ground),
      root_(RootOfArea(manager.Area(), *corridorRoot, *elevatorRoot, *groundRoot)) {
  Disposer().Add(Disposable::Of(atWork_));
  Disposer().Add(Disposable::Of(figure_));
  manager.IsAssigned().Subscribe(Disposer(), [this] {
    // Everything from the previous assignment goes first, so a manager moved to another place does
    // not keep clicking for the old one or leave a second figure behind.
    atWork_.Clear();
    figure_.Clear();
    if (!manager_.Target()) return;
    ShowFigureWithItsArea();
    WhenAWorkerMayWait().Subscribe(atWork_, [this] { manager_.TryClick(); });
  });
}

// A shaft's manager comes on screen with its miners and goes with them; he clicks for them all the while.
void ManagerMineViewController::ShowFigureWithItsArea() {
  const std::optional<int> tier = manager_.Tier();
  // Without a tier there is no shaft to wait for, so the figure appears at once.
  if (!tier) return ShowFigure();
  corridors_.GetController(*tier).IsStaffed().Subscribe(atWork_, [this](bool staffed) {
    // Clearing before each showing keeps it to one figure, even if the same value arrives twice.
    // The clicking is bound to atWork_ and so is not touched here.
    figure_.Clear();
    if (staffed) ShowFigure();
  });
}

void ManagerMineViewController::ShowFigure() {
  ManagerMineView& view = views_.Instantiate(root_);
  const std::optional<int> tier = manager_.Tier();
  // Ties the view to figure_, so clearing that removes the node. The subscriptions below are owned
  // by the view and end with it.
  view.GetNode().DestroyWith(figure_);
  // Gives "CorridorManager3" for the shaft of tier 3, and "GroundManager" where there is no tier.
  view.GetNode().SetName(EnumName(manager_.Area()) + "Manager" + (tier ? std::to_string(*tier) : ""));
  view.GetNode().SetWorldPosition(Stand().WorldPosition());
  view.SetLook(icons_.GetSkin(manager_), icons_.GetEffectIcon(manager_), AuraColorOf(manager_),
               /*facesLeft=*/manager_.Area() == ManagerArea::Ground);

  const AbstractManagerEffect& effect = manager_.Effect();
  effect.EffectState().Subscribe(view, [&view](EffectStateType state) { view.SetEffectState(state); });
  effect.SecondsLeft().Subscribe(view, [&view](std::int64_t seconds) { view.SetSecondsLeft(seconds); });
  BindTo(view, manager_.ActivateCommand(), view.EffectButton);
  // Bound to the command rather than to the button, so the sound follows each run of the command,
  // whatever started it.
  manager_.ActivateCommand().Subscribe(view, [] { SoundService::PlaySfxBoostManager(); });
}

const Node& ManagerMineViewController::Stand() const {
  // Must be called only while the manager is assigned, since the place is read from his current
  // tier.
  if (const std::optional<int> tier = manager_.Tier()) return corridors_.GetController(*tier).ManagerPosition();
  return (manager_.Area() == ManagerArea::Ground ? ground_.ManagerSlot() : elevator_.ManagerSlot()).ManagerPosition();
}

// A worker has come back, or an upgrade has added one. The elevator also waits for the mine's first shaft.
Observable<Unit> ManagerMineViewController::WhenAWorkerMayWait() const {
  if (manager_.Area() == ManagerArea::Corridor) {
    // The target is captured now, while he is assigned. Comparing it with the event's shaft keeps
    // him from reacting to workers elsewhere; the subscription is dropped when the assignment
    // changes, so the pointer does not go stale.
    const auto isHere = [shaft = manager_.Target()](const auto& event) { return event.Corridor == shaft; };
    const auto isIdle = [](const CorridorWorkerStateChangedEvent& e) { return e.State == CorridorWorkerState::Idle; };
    return MergeAsUnit(OnEvent<CorridorWorkerStateChangedEvent>().Where(isIdle).Where(isHere),
                       OnEvent<CorridorLevelChangedEvent>().Where(isHere));
  }
  if (manager_.Area() == ManagerArea::Ground) {
    const auto waits = [](const GroundWorkerStateChangedEvent& e) { return e.State == GroundWorkerState::Waiting; };
    // There is just one ground, so its events need no check of the place.
    return MergeAsUnit(OnEvent<GroundWorkerStateChangedEvent>().Where(waits), OnEvent<GroundLevelChangedEvent>());
  }
  const auto isOnTop = [](const ElevatorStateChangedEvent& e) { return e.State == ElevatorState::WaitingOnTop; };
  return MergeAsUnit(OnEvent<ElevatorStateChangedEvent>().Where(isOnTop), OnEvent<TierNewCorridorUnlockedEvent>());
}

ManagerMineViewControllerFactory::ManagerMineViewControllerFactory(
    IBasicManagerPoolModel& pool, Factory<ManagerMineViewController(IManagerModel&)> controllers)
    : controllers_(std::move(controllers)) {
  // Managers unlocked earlier are picked up here, since the subscription below reports only those
  // unlocked from now on.
  for (BasicManagerModel* manager : pool.GetAllUnlockedUnsoldManagers()) Create(*manager);
  Subscribe<ManagerUnlockedEvent>([this](const ManagerUnlockedEvent& event) { Create(*event.UnlockedManager); });
}

}  // namespace lw
