/*
 * Connects the mines' models to their places on the map. MapMineInitializer runs through the
 * normal mines and builds the controllers for each one that has a place; these subscribe in their
 * constructors and react until their disposer ends. Taps and button clicks leave as events on the
 * bus, except that a tap on an owned mine opens its enter panel directly. Models, views and the
 * bus are captured by reference, so they must outlive these subscriptions.
 */
#include "map/view/map_mines.h"

#include "framework/events/ui_events.h"
#include "map/model/map_model.h"
#include "map/view/stored_cash.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/mine_resources.h"

namespace lw {

// With no prestige the star is off and the count is blank, not "0"; with a count of 3 the star is
// on and the text is "3".
void MapMineInfoView::SetMine(const AbstractMineModel& mine) {
  const int prestige = mine.PrestigeCount();
  Child<Label>("MineName").SetText(mine.MineName());
  Child<Image>("Ore").SetSprite(MineResourceEntity::Load(mine.MineResource()).Icon);
  Child<Image>("Pin").SetSprite(Data().Text(mine.IsSelected() ? "pin-open" : "pin-closed"));
  Child<Image>("Prestige").SetSprite(Data().Text(prestige > 0 ? "star-on" : "star-off"));
  Child<Label>("PrestigeCount").SetText(prestige > 0 ? std::to_string(prestige) : "");
}

MapMineInfoController::MapMineInfoController(
    AbstractMineModel& mine, MapMineNotificationModel& notifications, Node& position, MapModel& map,
    IViewPool<MapMineInfoView>& views, Factory<MapMineNotificationController(MapMineNotificationModel&, Node&)> badges,
    IMapMineEnterResourceState& enterPanels, IEventBus& bus, IDisposer& disposer)
    : view_(views.Spawn(disposer, position)) {
  view_.SetMine(mine);
  badges.Create(notifications, view_.Pin);
  view_.StoredCashPlate.SetActive(FollowStoredCash(disposer, mine, view_.StoredCash));
  view_.IsZoomed().Subscribe(disposer, [this](bool zoomed) { view_.PrestigeBadge.SetActive(zoomed); });

  // The cast gives null for a mine that is not the next one, which hides the button there.
  view_.EnterButton.GetNode().SetActive(dynamic_cast<NextMineModel*>(&mine) != nullptr);
  view_.EnterButton.OnClick().Subscribe(disposer,
                                        [&bus, &mine] { bus.Publish(EnterMineButtonClickedEvent{mine.MineNumber()}); });

  // StartWith runs the check once on subscribing, so the view is right before the first event. The
  // highest unlocked number is read afresh each time, as a continent bought while the map is open
  // can change it.
  MergeAsUnit(enterPanels.ActiveMineResource(), bus.OnEvent<ContinentUnlockedEvent>())
      .StartWith({})
      .Subscribe(disposer, [this, &mine, &map, &enterPanels] {
        // Both conditions must hold: an owned mine whose enter panel is open is hidden, and it
        // returns when the active resource changes to another. The panel is matched by resource,
        // not by mine number.
        view_.SetActive(mine.IsUnlocked(map.HighestUnlockedMineNumber()) &&
                        !enterPanels.IsMineResourceShown(mine.MineResource()));
      });
}

MapMineUnlockController::MapMineUnlockController(NextMineModel& mine, Node& position, MapModel& map, ICashModel& cash,
                                                 IMineIdentifierData& mines, IViewPool<MapMineUnlockView>& views,
                                                 IEventBus& bus, IDisposer& disposer) {
  // The cash amount is ignored as a value but still triggers the stream, so the event is published
  // again when the cash changes, even if the answer stays the same. This stands before the check
  // below, so it also happens for a continent's first mine, which has no panel.
  CombineLatest(map.UnlockingNextMineIsPossible(), cash.GetCash(mine.CashType()), [](bool possible, double) {
    return possible;
  }).Subscribe(disposer, [&bus](bool possible) { bus.Publish(IsNextMineUnlockPossibleChangedEvent{possible}); });
  if (!mines.IsFirstMineOfContinent(mine.MineNumber()))
    ShowPanel(views.Spawn(disposer, position), mine, map, bus, disposer);
}

void MapMineUnlockController::ShowPanel(MapMineUnlockView& view, const NextMineModel& mine, const MapModel& map,
                                        IEventBus& bus, IDisposer& disposer) {
  view.MineName.SetText(mine.MineName());
  view.IsZoomed().Subscribe(disposer, [&view](bool zoomed) { view.NamePlate.SetActive(zoomed); });
  view.Padlock.SetUnlockCost(mine.CashToUnlock(), mine.CashType());
  // The arrow needs both the gold mine as the next mine and a possible purchase, so it comes and
  // goes as the second changes.
  map.UnlockingNextMineIsPossible().Subscribe(disposer, [&view, &mine](bool possible) {
    view.Padlock.SetUnlockPossible(possible);
    view.TutorialArrow.SetActive(possible && mine.MineNumber() == IMineIdentifierData::GoldMineId);
  });
  // The panel gives way while a drawer is open and comes back when it closes.
  bus.OnEvent<MapDrawerStateChangedEvent>().Subscribe(
      disposer, [&view](const MapDrawerStateChangedEvent& drawer) { view.SetActive(!drawer.IsOpen); });

  // A click on the padlock counts even when the purchase is not possible: it then brings up the
  // banner for the mine's kind of cash instead of the purchase event.
  view.Padlock.UnlockButton.OnClickInteractable().Subscribe(disposer, [&bus, &mine](bool possible) {
    if (possible) return bus.Publish<UnlockNewMineButtonPressedEvent>();
    ShowNotEnoughCashBanner(mine.CashType());
  });
}

MapMineController::MapMineController(AbstractMineModel& mine, MapMineNotificationModel& notifications,
                                     MapMineView& view, MapModel& map,
                                     IViewContextFactory<MapMineEnterInstaller>& enterPanels, IEventBus& bus,
                                     IDisposer& disposer) {
  view.SetUnlocked(mine.IsUnlocked(map.HighestUnlockedMineNumber()));
  if (&mine == &map.SelectedMine()) view.Select();
  // Registered for every place, selected or not, so the selection does not outlast this
  // controller.
  disposer.OnDisposal([&view] { view.Deselect(); });

  // The bus carries the taps on all mines, so each controller keeps those with its own resource.
  const auto taps = bus.OnEvent<MapMineClickedEvent>().Where(
      [&mine](const MapMineClickedEvent& tap) { return tap.Resource == mine.MineResource(); });
  if (auto* owned = dynamic_cast<UnlockedMineModel*>(&mine)) {
    taps.Subscribe(disposer, [&enterPanels, owned, &notifications] { enterPanels.Create(*owned, notifications); });
    return;
  }

  // A mine that comes with its continent has no model to fill an enter panel from, so a tap enters it at once.
  view.HidePlaceholder();
  // Taps are listened to only after the continent's unlock event, so earlier ones do nothing here.
  // The first matching event is enough, and another continent's event leaves the place as it is.
  bus.OnEvent<ContinentUnlockedEvent>()
      .First([&mine](const ContinentUnlockedEvent& event) { return event.ContinentType == mine.Continent(); })
      .Do([&view] { view.SetUnlocked(true); })
      .SwitchMap([taps] { return taps; })
      .Subscribe(disposer, [&bus, &mine] { bus.Publish(EnterMineButtonClickedEvent{mine.MineNumber()}); });
}

MapMineInitializer::MapMineInitializer(
    MapView& view, IMineModelContainer& models, Factory<MapMineUnlockController(NextMineModel&, Node&)> unlocks,
    Factory<MapMineNotificationModel(AbstractMineModel&)> notifications,
    Factory<MapMineInfoController(AbstractMineModel&, MapMineNotificationModel&, Node&)> infos,
    Factory<MapMineController(AbstractMineModel&, MapMineNotificationModel&, MapMineView&)> places) {
  // Every place starts out locked, so one that gets no model in the loop below keeps that look.
  for (MapMineView* place : view.MapMineViews()) place->SetUnlocked(false);
  for (AbstractMineModel* mine : models.AllNormalMineModels()) {
    MapMineView* place = view.FindMine(mine->MineResource());
    // A mine whose resource has no place on the map gets no controllers at all.
    if (!place) continue;
    if (mine == models.NextMineModel()) unlocks.Create(*models.NextMineModel(), place->Icon());
    // One notification model serves both the badge over the mine and the enter panel that a tap
    // opens, so the two share their state.
    MapMineNotificationModel& badge = notifications.Create(*mine);
    infos.Create(*mine, badge, place->Icon());
    places.Create(*mine, badge, *place);
  }
}

}  // namespace lw
