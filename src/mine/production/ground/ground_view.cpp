/*
 * Draws the surface by passing what it is told on to its child nodes, and creates the workers'
 * views. Inject must run before the first AddWorker, since a worker's view is given the cart's ore
 * sprite when it is made. The views are kept in the order of their making, front to back, and
 * Update uses that order to decide whose label and bar give way.
 */
#include "mine/production/ground/ground_view.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/particle_emitter.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/visibility_trigger.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/ground/ground_worker_view.h"
#include "mine/production/visuals/ore_pile.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

GroundView::GroundView() : goldAmountText_(Child<Label>("Stock")), pile_(Attach<OrePileView>("Heap")) {}

void GroundView::Inject(const ContinentResourceEntity& continent, const MineResourceEntity& ore) {
  Child<Image>("Silo").SetSprite(continent.Refinery);
  pouringOre_.Get<ParticleEmitter>()->SetSprite(ore.MineResourceSprite);
  pile_.SetSprite(ore.MineCorridorStash);
  cartOre_ = ore.MineTransportResource;
}

GroundWorkerView& GroundView::AddWorker(const SurfaceConfig& config) {
  const int index = workers_.ChildCount();
  // The offset grows from worker to worker until it wraps round. With an OffsetDiff of 30 and a
  // MaxOffset of 100, the first five get 0, 30, 60, 90 and 20.
  const float offset = std::fmod(static_cast<float>(index) * config.OffsetDiff, config.MaxOffset);
  // A single worker has nobody in front of him, so updates begin with the second.
  SetUpdating(index > 0);
  return *workerViews_.emplace_back(
      &Instantiate<GroundWorkerView>("surface/ground_worker", workers_, index, offset, cartOre_));
}

void GroundView::Update(float) {
  for (auto worker = workerViews_.begin(); worker != workerViews_.end(); ++worker) {
    // Asks just the workers made earlier, who stand in front. For the first one that range is
    // empty, so he is never covered.
    const auto covers = [worker](const GroundWorkerView* inFront) { return inFront->FiguresOverlap(**worker); };
    (*worker)->SetFiguresCovered(std::any_of(workerViews_.begin(), worker, covers));
  }
}

Observable<Unit> GroundView::OnWorkersClicked() const {
  return Child<Button>("SendWorkers").OnClick();
}

void GroundView::SetGoldAmount(double amount, double fullHeap) {
  goldAmountText_.SetText(NumberFormatter::MoneyMinifyFormat(amount));
  pile_.SetFillAmount(amount, fullHeap);
}

void GroundView::PlayUnloadAnimation(double amount) {
  Child<Animator>("Silo").SetBool("Unload", true);
  pouringOre_.SetActive(amount > 0);
}

void GroundView::StopUnloadAnimation() {
  Child<Animator>("Silo").SetBool("Unload", false);
  pouringOre_.SetActive(false);
}

void GroundView::SetTutorialUnlocked(bool unlocked) {
  parent_.SetActive(unlocked);
  buttons_.SetActive(unlocked);
}

ReadOnlyProperty<bool> GroundView::StaticGuideOnScreen() const {
  return Child<VisibilityTrigger>("GuideTrigger").Visible();
}

Observable<Unit> GroundView::OnGuideClicked() const {
  return Child<Button>("GuideButton").OnClick();
}

}  // namespace lw
