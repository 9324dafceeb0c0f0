/*
 * Decides which popup or hint of a stored tutorial comes next and whether it is due. The
 * constructor takes the saved step, skips ahead to the latest popup that is due and from then on
 * writes progress back to the record. After that AdvanceTutorial makes the moves, even to a step
 * that is not due yet.
 */
#include "map/drawers/collect_drawer_tutorial.h"

#include "ads/boost/ad_boost.h"
#include "savegame/model/tutorial_records.h"

namespace lw {
namespace {

using DrawerStep = CollectDrawerTutorialProgress;

DrawerStep NextPopupAfter(DrawerStep step) {
  if (step == DrawerStep::StarterContinentPopup || step == DrawerStep::StarterContinent)
    return DrawerStep::IceContinentPopup;
  if (step == DrawerStep::IceContinentPopup) return DrawerStep::FireContinentPopup;
  return step == DrawerStep::FireContinentPopup ? DrawerStep::AllContinentsPopup : DrawerStep::AllDone;
}

// Ice and fire have no hint of their own, so their popups lead straight to the next popup.
DrawerStep NextStepAfter(DrawerStep step) {
  if (step == DrawerStep::StarterContinentPopup) return DrawerStep::StarterContinent;
  return step == DrawerStep::AllContinentsPopup ? DrawerStep::AllContinents : NextPopupAfter(step);
}

}  // namespace

CollectDrawerTutorialModel::CollectDrawerTutorialModel(GeneralTutorialSavegame& record, IAdBoostTutorialModel& reach,
                                                       IDisposer& disposer)
    : reach_(reach) {
  // With StarterContinent saved and the boosts of ice and fire usable, but not the one for all
  // mines, this ends at FireContinentPopup. AllDone is never active, which ends the loop.
  DrawerStep step = record.CollectDrawerTutorialProgress;
  while (IsActiveFor(NextPopupAfter(step))) step = NextPopupAfter(step);
  MoveTo(step);
  progress_.Subscribe(disposer, [&record](DrawerStep progress) { record.CollectDrawerTutorialProgress = progress; });
}

void CollectDrawerTutorialModel::AdvanceTutorial() {
  MoveTo(NextStepAfter(progress_.Value()));
}

bool CollectDrawerTutorialModel::IsActiveFor(DrawerStep step) const {
  switch (step) {
    case DrawerStep::StarterContinentPopup:
    case DrawerStep::StarterContinent: return reach_.CanUseContinentBoost(ContinentType::Regular);
    case DrawerStep::IceContinentPopup: return reach_.CanUseContinentBoost(ContinentType::Ice);
    case DrawerStep::FireContinentPopup: return reach_.CanUseContinentBoost(ContinentType::Fire);
    case DrawerStep::AllContinentsPopup:
    case DrawerStep::AllContinents: return reach_.BoostAllMinesUnlocked();
    case DrawerStep::AllDone: break;
  }
  return false;
}

// A subscriber to the progress may call IsActiveAt at once, so the flag of the new step has to be
// in place first.
void CollectDrawerTutorialModel::MoveTo(DrawerStep step) {
  active_.Set(IsActiveFor(step));
  progress_.Set(step);
}

}  // namespace lw
