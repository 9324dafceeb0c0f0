/*
 * Joins the island's models to the views under one map node. The map shows the land, then hands
 * the same node and owner to the lock, the mines' places and the gates. Models push their state
 * into the views through subscriptions, and taps go back as commands, events or newly created
 * panels. The subscriptions end with the owner, while the views stay on their nodes for the next
 * opening, so attaching has to set again what an earlier opening may have left behind.
 */
#include "features/impossible_island/ui/impossible_island_map.h"

#include <string>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/impossible_medals.h"
#include "features/impossible_island/ui/impossible_milestone.h"
#include "features/impossible_island/ui/impossible_mine_badge.h"
#include "features/impossible_island/ui/impossible_mine_enter.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "map/view/map_view.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/mine_models.h"
#include "ui/popups/tutorial_arrows.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {

namespace {

// The map's view is pooled: a second opening finds the views of the first.
template <class T>
T& IslandViewOn(Node& node) {
  if (T* view = node.Get<T>()) return *view;
  return node.Add<T>();
}

// For nodes the island can't do without: a missing one throws with its path. Callers that use Find
// directly treat their node as optional instead.
Node& IslandChild(const Node& area, std::string_view path) {
  Node* node = area.Find(path);
  if (!node) throw ContentError("views/map/map.xml", 0, "the impossible island has no " + std::string(path));
  return *node;
}

// Splits the mines by enum order: a resource that sorts at or after this one gets no live place,
// so the order of MineResource matters here.
constexpr MineResource FirstComingSoonMine = MineResource::ImpossibleTower;

}  // namespace

void ImpossibleIslandRewardView::SetGateDisabled() {
  Icon.SetGreyscale(false);
  UnlockButton.GetNode().SetActive(false);
}

void ImpossibleIslandRewardView::SetLocked() {
  Icon.SetGreyscale(true);
  Icon.GetNode().SetActive(true);
  UnlockButton.GetNode().SetActive(true);
}

// Brings back the colour that SetLocked took. Whether the button can be pressed is not decided
// here but by the medal total in AttachReward.
void ImpossibleIslandRewardView::SetReadyToUnlock() {
  Icon.GetNode().SetActive(true);
  Icon.SetGreyscale(false);
}

// A total of 3 with a cost of 5 gives a red 3/5; 5 of 5 is no longer short and takes the default
// colour.
std::string ImpossibleGateMedalsText(int total, int cost) {
  const std::string count = std::to_string(total) + "/" + std::to_string(cost);
  return InLineStringSpriteService::GetImpossibleIslandMedalIcon() + " " +
         RichTextStringHelper::Colorize(count, total < cost ? Color{1, 0, 0} : Color{});
}

// The land is needed and comes first: without its node this throws before anything is subscribed.
void ImpossibleIslandMap::Attach(Node& area, IDisposer& owner) {
  IslandChild(area, "Land").SetActive(true);
  lock_.Attach(area, owner);
  mines_.Attach(area, owner);
  gates_.Attach(area, owner);
}

// A mine without a node on the map is passed over, so the map's content may hold fewer places than
// there are mines.
void ImpossibleIslandMinePlaces::Attach(Node& area, IDisposer& owner) {
  for (IImpossibleMineModel* mine : mines_.Mines()) {
    if (mine->Resource() >= FirstComingSoonMine) continue;
    Node* place = area.Find("Mines/" + std::string(EnumName(mine->Resource())));
    if (place) AttachMine(*mine, IslandViewOn<MapMineView>(*place), owner);
  }
  // This place is bound to no mine model: it is drawn locked, and a tap only publishes the click
  // and the banner.
  if (Node* tower = area.Find("Mines/" + std::string(EnumName(FirstComingSoonMine)))) {
    MapMineView& place = IslandViewOn<MapMineView>(*tower);
    place.SetUnlocked(false);
    place.OnTapped().Subscribe(owner, [this] {
      bus_.Publish(MapMineClickedEvent{FirstComingSoonMine});
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("Coming Soon")});
    });
  }
}

void ImpossibleIslandLock::Attach(Node& area, IDisposer& owner) {
  auto& lock = IslandViewOn<ContinentUnlockView>(IslandChild(area, "Lock"));
  lock.ContinentName.SetText(ScriptLocalization::Get("ImpossibleIsland Continent"));
  lock.Padlock.SetUnlockCost(unlock_.UnlockCost(), unlock_.UnlockCashType());
  // Following the flag, rather than reading it once, takes the lock away when the island is bought
  // while the map is open.
  unlock_.IsImpossibleIslandUnlocked().Subscribe(owner, [&lock](bool unlocked) {
    lock.SetActive(!unlocked);
    lock.SetUiVisible(!unlocked);
  });
  const ReactiveCommand<>& buy = unlock_.UnlockImpossibleIslandCommand();
  buy.CanExecute().Subscribe(owner, [&lock](bool possible) { lock.Padlock.SetUnlockPossible(possible); });
  // The banner answers each tap that buys nothing: the flag passed in is false, the command can't
  // run, or Execute itself returns false. The order of the checks keeps Execute from being tried
  // before the other two have passed.
  lock.Padlock.UnlockButton.OnClickInteractable().Subscribe(owner, [this](bool possible) {
    const ReactiveCommand<>& command = unlock_.UnlockImpossibleIslandCommand();
    if (possible && command.CanExecute().Value() && command.Execute()) return;
    bus_.Publish(OpenTextBannerEvent{NotEnoughCashText(unlock_.UnlockCashType())});
  });
  // The tutorial model may be null, and then no arrow is asked for.
  if (islandTutorial_) {
    arrows_.PointWhile(owner, islandTutorial_->ImpossibleIslandUnlockTutorialActive(),
                       IslandChild(area, "Lock/Zoom/ArrowAnchor"), ArrowPriority::Feature);
  }
}

void ImpossibleIslandMinePlaces::AttachMine(IImpossibleMineModel& mine, MapMineView& place, IDisposer& owner) {
  // Read once, so the place's lock and selection show the state at attaching; the panels over it
  // follow later changes by themselves.
  const ImpossibleMineState state = mine.State().Value();
  // Compares by enum order, so moving Hidden among the states would change which places are drawn
  // unlocked.
  place.SetUnlocked(state > ImpossibleMineState::Hidden);
  if (state == ImpossibleMineState::Active && selected_.SelectedMine().MineNumber() == mine.Id()) {
    place.Select();
  } else {
    // Said outright, because a view kept from an earlier opening may still be selected.
    place.Deselect();
  }
  // The view outlives the owner, so the selection is cleared at the end and not carried into the
  // next opening.
  owner.OnDisposal([&place] { place.Deselect(); });
  place.OnTapped().Subscribe(owner, [this, &mine, &place] {
    place.ClickedInside();
    // Published for each tap, even one that OnMineTapped answers with no panel.
    bus_.Publish(MapMineClickedEvent{mine.Resource()});
    OnMineTapped(mine);
  });
  if (Node* panels = place.GetNode().Find("Icon/Panels"))
    panels_.Show(mine, IslandViewOn<ImpossibleMapMinePanelsView>(*panels), owner);
}

// A hidden mine opens nothing, and neither does a locked one that can be purchased; the latter has
// its buy button, set up in ImpossibleMapMinePanels, which leads to the same objectives.
void ImpossibleIslandMinePlaces::OnMineTapped(IImpossibleMineModel& mine) {
  const ImpossibleMineState state = mine.State().Value();
  const bool activeOrUnlocked = state == ImpossibleMineState::Active || state == ImpossibleMineState::Unlocked;
  const bool lockedAndNotAvailable = state == ImpossibleMineState::Locked && !mine.CanPurchase().Value();
  if (activeOrUnlocked) return static_cast<void>(enterPanels_.Create(mine.Id()));
  if (lockedAndNotAvailable) objectives_.Create(mine.Id());
}

void ImpossibleMapMinePanels::Show(IImpossibleMineModel& mine, ImpossibleMapMinePanelsView& panels, IDisposer& owner) {
  const std::string name = identifiers_.GetMineName(mine.Id());
  panels.InfoName.SetText(name);
  panels.UnlockName.SetText(name);
  medalGroups_.Create(IslandViewOn<ImpossibleMineMedalGroupView>(IslandChild(panels.GetNode(), "Info/Medals")),
                      mine.Id(), owner);
  run_.Show(mine.Id(), panels, owner);
  // Until the island is bought the mine's own state is replaced by Hidden, which switches off both
  // panels. A Locked mine thus shows its price only once the island flag turns true, with no
  // change of its own state needed.
  CombineLatest(mine.State(), unlock_.IsImpossibleIslandUnlocked(), [](ImpossibleMineState state, bool island) {
    return island ? state : ImpossibleMineState::Hidden;
  }).Subscribe(owner, [&panels](ImpossibleMineState state) {
    panels.Info.SetActive(state == ImpossibleMineState::Unlocked || state == ImpossibleMineState::Active);
    panels.Unlock.SetActive(state == ImpossibleMineState::Locked);
  });
  // The price text is built anew with each change of the flag, and one of the two lock pictures is
  // active at a time.
  mine.CanPurchase().Subscribe(owner, [&mine, &panels](bool possible) {
    panels.Price.SetText(mine.GetKeyCostString(!possible, true));
    panels.BuyOpenLock.SetActive(possible);
    panels.BuyClosedLock.SetActive(!possible);
  });
  // Opens the objectives whether or not the mine can be purchased; nothing is bought by this tap.
  panels.BuyButton.OnClick().Subscribe(owner, [this, &mine] { objectives_.Create(mine.Id()); });
  if (forgeTutorial_) {
    arrows_.PointWhile(owner, forgeTutorial_->FirstMineNotEnteredTutorialActive(), panels.TutorialArrow,
                       ArrowPriority::Feature);
  }
}

void ImpossibleMapMineRun::Show(int mineId, ImpossibleMapMinePanelsView& panels, IDisposer& owner) {
  ShowBadge(mineId, panels, owner);
  ShowIdleCash(mineId, panels, owner);
}

void ImpossibleMapMineRun::ShowBadge(int mineId, ImpossibleMapMinePanelsView& panels, IDisposer& owner) {
  MapMineNotificationView& badge = badgeViews_.Spawn(owner, IslandChild(panels.GetNode(), "Info/NotificationParent"));
  // Blanks the badge first, so that a reused view can't show an old notification before the first
  // value arrives.
  badge.SetNotification({});
  badges_.Notification(mineId).Subscribe(
      owner, [&badge](const MapNotification& notification) { badge.SetNotification(notification); });
}

// Two things are needed for cash to show: the mine is the active run, and a closed mine model
// carries its number. Both are looked up once, at attaching; only the amount is followed after
// that.
void ImpossibleMapMineRun::ShowIdleCash(int mineId, ImpossibleMapMinePanelsView& panels, IDisposer& owner) {
  const IActiveImpossibleMineModel* running = active_.CurrentActiveMine().Value();
  ClosedMineModel* stored = nullptr;
  if (running && running->MineId() == mineId) {
    for (ClosedMineModel* closedMine : closed_.ClosedMineModels()) {
      if (closedMine->MineNumber() == mineId) stored = closedMine;
    }
  }
  // Set in both cases, as the label may still be active from an earlier opening.
  panels.IdleCash.GetNode().SetActive(stored != nullptr);
  if (!stored) return;
  stored->DollarStored().Subscribe(owner, [&panels](double cash) {
    panels.IdleCash.SetText(NumberFormatter::MoneyMinifyFormat(cash, CashType::ImpossibleCash));
  });
}

void ImpossibleIslandGates::Attach(Node& area, IDisposer& owner) {
  Node& gates = IslandChild(area, "Gates");
  unlock_.IsImpossibleIslandUnlocked().Subscribe(owner, [&gates](bool unlocked) { gates.SetActive(unlocked); });
  // First lets a single unlocked value through, so the gates are bound once per owner: at once if
  // the island is already bought, otherwise at the moment of buying.
  unlock_.IsImpossibleIslandUnlocked()
      .Where([](bool unlocked) { return unlocked; })
      .First()
      .Subscribe(owner, [this, &gates, &owner] {
        for (int gateId : gatesData_.ImpossibleGateIds()) {
          // Id 2 looks for the node Gate2; an id without a node is skipped.
          if (Node* gate = gates.Find("Gate" + std::to_string(gateId))) AttachGate(gateId, *gate, owner);
        }
      });
}

// A gate whose look allows it tells, on a tap, how far its district has come.
void ImpossibleIslandGates::AttachGate(int gateId, Node& gate, IDisposer& owner) {
  auto& view = IslandViewOn<ImpossibleIslandGateView>(gate);
  view.SetVisible(true);
  // The handlers below hold this model by reference, so it is made with the same owner that ends
  // them.
  const IImpossibleIslandGateModel& model = gateModels_.Create(gateId, owner);
  model.MilestoneState().Subscribe(owner, [this, gateId, &view](MilestoneStates state) {
    view.GateImage.SetSprite(config_.GateLookAt(gateId, state));
  });
  if (config_.GetGateConfig(gateId).IsMilestonePopupEnabled) {
    view.GateButton.OnClick().Subscribe(owner, [this, gateId, &model] {
      // The state is read at the tap, so the popup gets the current one and not that of attaching.
      milestones_.Create(ImpossibleIslandMilestoneVto{gateId, model.MilestoneState().Value()});
    });
  }
  AttachReward(gates_.GetRewardModelForId(gateId),
               IslandViewOn<ImpossibleIslandRewardView>(IslandChild(gate, "Reward")), owner);
}

void ImpossibleIslandGates::AttachReward(IImpossibleIslandRewardModel& reward, ImpossibleIslandRewardView& view,
                                         IDisposer& owner) {
  view.SetVisible(true);
  view.ButtonText.SetText(ScriptLocalization::Get("Hire"));
  view.Icon.SetSprite(config_.GateRewardIcon(reward.RewardId()));
  // A disabled reward returns before any subscription: its icon shows, but no medal count, state
  // or hire is followed.
  if (!reward.IsRewardEnabled()) return view.SetGateDisabled();

  // Locked and ReadyToUnlock change only the look, while Unlocked hides the whole reward view.
  reward.CurrentRewardState().Subscribe(owner, [&view](ImpossibleRewardState state) {
    if (state == ImpossibleRewardState::Locked) view.SetLocked();
    if (state == ImpossibleRewardState::ReadyToUnlock) view.SetReadyToUnlock();
    if (state == ImpossibleRewardState::Unlocked) view.SetUnlocked();
  });
  // With a cost of 5, a total of 4 leaves the button off and a total of 5 turns it on; the
  // reward's state plays no part in this.
  medals_.TotalMedalsEarnedAmount().Subscribe(owner, [&view, &reward](int total) {
    view.InfoText.SetText(ImpossibleGateMedalsText(total, reward.MedalsToUnlock()));
    view.UnlockButton.SetInteractable(total >= reward.MedalsToUnlock());
  });
  // Hires nobody by itself: it asks for the panel, passing the cost and the total as they stand at
  // the tap. The reward is settled only by the event below.
  view.UnlockButton.OnClickInteractable().Subscribe(owner, [this, &reward](bool) {
    bus_.Publish(OpenSuperManagerMedalsUpgradePanelCommand{.ManagerId = reward.RewardItemId(),
                                                           .SuperManagerLevel = 1,
                                                           .MedalsUnlockCost = reward.MedalsToUnlock(),
                                                           .MedalsEarned = medals_.TotalMedalsEarnedAmount().Value()});
  });
  // The model in the event may be null, so it is checked before its id is compared; hires of other
  // managers are filtered out.
  bus_.OnEvent<SuperManagerUnlockedEvent>()
      .Where([&reward](const SuperManagerUnlockedEvent& hired) {
        return hired.Model && hired.Model->Id() == reward.RewardItemId();
      })
      .Subscribe(owner, [&reward] { reward.UnlockReward(); });
}

}  // namespace lw
