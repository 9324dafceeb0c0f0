/*
 * Fills the map's prestige drawer with a row for each mine that DrawerMines lists, and keeps the
 * rows' figures current. The drawer's controller makes the rows when its button is pressed and
 * there are none yet, and ends them when the map closes. Each row's controller takes a view from
 * the pool and feeds it the mine's prestige state, income and bonuses through subscriptions that
 * end with the row's disposer. The views format and show what they are given.
 */
#include "map/drawers/prestige_drawer.h"

#include "engine/container/container.h"
#include "framework/panels/panel_events.h"
#include "framework/views/view_pool.h"
#include "localization/script_localization.h"
#include "map/view/map_view.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/savegame.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/collections/comparers.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

Color BoostColor(bool boosted) {
  return boosted ? VTLColor::Yellow : VTLColor::White;
}

}  // namespace

PrestigeDrawerModel::PrestigeDrawerModel(Savegame& savegame, IMineModelContainer& models, IEventBus& bus,
                                         IDisposer& disposer)
    : Implements(OpenDirection::Right, bus, disposer), isPrestigeUnlocked_(savegame.IsPrestigeUnlocked) {
  // Writes each change of the property back to the savegame, from which it took its starting
  // value.
  isPrestigeUnlocked_.Subscribe(disposer, [&savegame](bool unlocked) { savegame.IsPrestigeUnlocked = unlocked; });
  // The mines are listed once, here, so the combined property covers those that were there when
  // the model was made.
  std::vector<ReadOnlyProperty<bool>> possible;
  for (const UnlockedMineModel* mine : DrawerMines(models))
    possible.push_back(mine->PrestigeModel()->PrestigePossible());
  anyPrestigePossible_ = CombineUsingOr(possible).ToReadOnlyProperty(disposer);
}

void MineMultiplierItemView::SetupMultiplierItem(double multiplier, bool alwaysShow) {
  Child<Label>("Value").SetText(FactorText(multiplier));
  // AlmostEqual keeps out a factor that is above 1 only by rounding. With alwaysShow false, 1.5 is
  // shown, while 1 and 0.8 are hidden.
  SetActive(alwaysShow || (multiplier > 1 && !DoubleComparer::AlmostEqual(multiplier, 1)));
}

void MapDrawerPrestigeItemView::SetBonusFactor(double factor) {
  bonusFactorText_.SetText(FactorText(factor));
  total_.SetupMultiplierItem(factor, true);
}

void MapDrawerPrestigeItemView::SetBonusFactorBoosted(bool boosted) {
  bonusFactorText_.SetColor(BoostColor(boosted));
}

void MapDrawerPrestigeItemView::SetIdleCash(double perSecond) {
  idleCashText_.SetText(NumberFormatter::MinifyFormat(perSecond) + "/" + ScriptLocalization::Second());
}

void MapDrawerPrestigeItemView::SetIdleCashBoosted(bool boosted) {
  idleCashText_.SetColor(BoostColor(boosted));
}

void MapDrawerPrestigeItemView::SetPrestigeLevel(int level) {
  // At level 0 the star is hidden, but the label is still written, so a reused view keeps no old
  // number.
  Child("Star").SetActive(level > 0);
  Child<Label>("PrestigeLevel").SetText(std::to_string(level));
}

void MapDrawerPrestigeItemView::SetupMultiplierInfo(double ore, double prestige, double research, double superManager) {
  ore_.SetupMultiplierItem(ore, false);
  prestige_.SetupMultiplierItem(prestige, true);
  research_.SetupMultiplierItem(research, false);
  superManager_.SetupMultiplierItem(superManager, false);
}

void MapDrawerPrestigeItemView::SetMultiplierInfoVisible(bool visible) {
  multiplierInfoBox_.SetActive(visible);
  Child("MultiplierInfo/Arrow").SetScale({1, visible ? -1.f : 1.f});
}

PrestigeDrawerItemController::PrestigeDrawerItemController(UnlockedMineModel& mine, PrestigeDrawerModel& drawer,
                                                           PrestigeDrawerView& drawerView,
                                                           IViewPool<MapDrawerPrestigeItemView>& rows,
                                                           ITutorialModel& tutorial, IBonusTree& bonuses,
                                                           IMineLevelData& levels, IEventBus& bus, IDisposer& disposer)
    : mine_(mine), bonuses_(bonuses), levels_(levels), view_(rows.Spawn(disposer, drawerView.ItemLayout)) {
  view_.SetMine(mine);
  ShowPrestige(tutorial, bus, disposer);
  ShowIncome(disposer);
  // StartWith(false) folds the box at once, since a pooled view may still be as its last row left
  // it. After that it folds whenever the drawer closes.
  drawer.IsOpen().IfFalse().StartWith(false).Subscribe(disposer, [this] { view_.SetMultiplierInfoVisible(false); });
  view_.MultiplierInfoButton.OnClick().Subscribe(disposer, [this] { view_.ToggleMultiplierInfo(); });
}

void PrestigeDrawerItemController::ShowPrestige(const ITutorialModel& tutorial, IEventBus& bus, IDisposer& disposer) {
  const int id = mine_.MineNumber();
  // Read once and not followed, as MapModel::OnPrestige has the game scene reloaded after a
  // prestige.
  view_.SetPrestigeLevel(mine_.PrestigeCount());
  mine_.PrestigeModel()->PrestigePossible().Subscribe(disposer,
                                                      [this](bool possible) { view_.ShinyEffect.SetActive(possible); });
  view_.PrestigeButton.OnClick().Subscribe(disposer, [&bus, id] { bus.Publish(OpenPrestigePanelEvent{id}); });
  tutorial.ShouldShowPrestigeTutorial().Subscribe(disposer, [this, id](bool show) {
    // Every row hears of the tutorial, but only the coal mine's shows the arrow. The others set
    // theirs inactive, which also clears a reused view.
    view_.PrestigeTutorialArrow.SetActive(show && id == IMineIdentifierData::CoalMineId);
  });
}

void PrestigeDrawerItemController::ShowIncome(IDisposer& disposer) {
  using enum BonusNodeType;
  const int id = mine_.MineNumber();
  const int continent = static_cast<int>(mine_.Continent());
  // ShowMultipliers reads its factors with Value() and follows nothing by itself, so this
  // subscription is what refreshes the lines in the box.
  bonuses_.At(Mine, id).CompleteBonusFactor().Subscribe(disposer, [this](double factor) {
    view_.SetBonusFactor(factor);
    ShowMultipliers();
  });
  // Either passive bonus, the mine's or its continent's, is enough to turn the figure yellow.
  CombineUsingOr(bonuses_.At(MineIncomePassive, id).IsBoosted(),
                 bonuses_.At(ContinentIncomePassive, continent).IsBoosted())
      .Subscribe(disposer, [this](bool boosted) { view_.SetBonusFactorBoosted(boosted); });

  mine_.IdleCashPerSecond().Subscribe(disposer, [this](double rate) { view_.SetIdleCash(rate); });
  bonuses_.At(MineIdleCash, id).IsBoosted().Subscribe(disposer, [this](bool boosted) {
    view_.SetIdleCashBoosted(boosted);
  });
}

void PrestigeDrawerItemController::ShowMultipliers() {
  using enum BonusNodeType;
  const auto own = [this](BonusNodeType ofMine, BonusNodeType ofContinent) {
    return bonuses_.At(ofMine, mine_.MineNumber()).OwnBonusFactor().Value() *
           bonuses_.At(ofContinent, static_cast<int>(mine_.Continent())).OwnBonusFactor().Value();
  };
  // The table's factor includes what the mine's ore is worth before any prestige.
  const double ore = levels_.PrestigeIncreaseFactor(mine_.MineNumber(), 0);
  const double factor = levels_.PrestigeIncreaseFactor(mine_.MineNumber(), mine_.PrestigeCount());
  // The table's factor holds ore and prestige together, so dividing it by ore leaves prestige, and
  // dividing the own factors by it leaves research. With ore 2, a table factor of 10 and own
  // factors of 15, the lines get 2, 5 and 1.5, which multiply back to 15.
  view_.SetupMultiplierInfo(ore, factor / ore, own(Mine, Continent) / factor,
                            own(MineIncomePassive, ContinentIncomePassive));
}

PrestigeDrawerController::PrestigeDrawerController(PrestigeDrawerModel& model, PrestigeDrawerView& view,
                                                   ITutorialModel& tutorial, IMineModelContainer& models,
                                                   IMineIdentifierData& mines, MapView& map,
                                                   IViewPool<MapDrawerPrestigeItemView>& rowViews,
                                                   ISubContextFactory& contexts, IEventBus& bus, IDisposer& disposer)
    : MapDrawerController(model, view, bus, disposer) {
  // The tutorial unlocks prestige by itself, and the model's subscription then stores that in the
  // savegame.
  tutorial.ShouldShowPrestigeTutorial().IfTrue().Subscribe(disposer,
                                                           [&model] { model.IsPrestigeUnlocked().Set(true); });
  // In the open drawer the first mine's row has the arrow.
  CombineUsingAnd(tutorial.ShouldShowPrestigeTutorial(), model.IsOpen().Negate())
      .Subscribe(disposer, [&view](bool show) { view.TutorialArrow.SetActive(show); });
  // A click puts the glow out even if a prestige is still possible. It comes back when
  // AnyPrestigePossible next reports true.
  Merge(model.AnyPrestigePossible(), view.OpenDrawerButton.OnClick().Select([] {
    return false;
  })).Subscribe(disposer, [&view](bool glows) { view.SetShinnyEffectVisible(glows); });

  // The rows' views come from a pool of the game's, where they would wait idle while a mine is played, some thirty
  // kilobytes of the heap a mine: as the map closes, the rows end, in a context of their own, and their views go.
  disposer.OnDisposal([this] { rows_.Dispose(); });
  // A press comes before its click, so the rows are there when the click is handled. The check on
  // rows_ keeps a second press from making them twice, and it needs a SubContext that was never
  // opened to count as disposed.
  view.OpenDrawerButton.On(ButtonEvent::Kind::Down, true)
      .Where([this] { return rows_.IsDisposed(); })
      .Subscribe(disposer, [this, &view, &models, &mines, &contexts] { MakeRows(view, models, mines, contexts); });
  bus.OnEvent<ClosePanelEvent>()
      .Where([&map](const ClosePanelEvent& closed) { return closed.ClosingPanel == &map; })
      .Subscribe(disposer, [this, &rowViews] {
        if (rows_.IsDisposed()) return;
        ClosePanel();
        // The order matters: ending the rows gives their views back to the pool, and only then can
        // ReleaseIdle find them idle.
        rows_.Dispose();
        rowViews.Store().ReleaseIdle();
      });
}

void PrestigeDrawerController::MakeRows(PrestigeDrawerView& view, IMineModelContainer& models,
                                        IMineIdentifierData& mines, ISubContextFactory& contexts) {
  rows_ = contexts.Open("PrestigeDrawerRows", [&view, &models, &mines](Container& level) {
    const std::vector<UnlockedMineModel*> listed = DrawerMines(models);
    for (UnlockedMineModel* mine : listed) {
      level.Instantiate<PrestigeDrawerItemController>(*mine);
      // If the mines listed are 1 to 7 and 5 ends a continent, separators come after 5 and 7. A
      // mine that meets both conditions still gets just one.
      if (mines.IsLastMineOnContinent(mine->MineNumber()) || mine == listed.back())
        BuildTemplate("map/drawer_separator", view.ItemLayout).DestroyWith(level.Resolve<IDisposer>());
    }
  });
}

void PrestigeDrawerInstaller::InstallBindings(Container& context) {
  // The model is bound first because the controller created next takes it, and the rows later get
  // the same one.
  context.BindSingle<PrestigeDrawerModel>();
  context.Create<PrestigeDrawerController>();
}

}  // namespace lw
