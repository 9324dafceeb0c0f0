/*
 * Dresses the nodes of one shaft with the sprites of its continent and ore, then turns plain
 * numbers from its caller into widths, scales, texts and animations. The constructor looks up the
 * named children once and keeps references to them, which the setters use. Sizes come from the
 * view's data, so they can be tuned without touching the code. The unloading flag is the one state
 * that it remembers itself.
 */
#include "mine/production/corridor/corridor_view.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/particle_emitter.h"
#include "engine/ui/image.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/visuals/manager_slot_view.h"
#include "mine/production/visuals/sprite_mesh.h"
#include "mine/production/visuals/upgradeable_visuals.h"
#include "ui/widgets/level_button_view.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

CorridorView::CorridorView(const ContinentResourceEntity& continent, const MineResourceEntity& ore,
                           const SpriteMesh& lumps)
    : levelButton_(Attach<LevelButtonView>("LevelButton")),
      managerSlot_(Attach<ManagerSlotView>("ManagerSlot")),
      workerButton_(Child<Button>("Miners")),
      lighting_(Attach<UpgradeableGroup>("Lighting")),
      rocks_(Child("Rocks")),
      storage_(Child<Animator>("Storage")),
      pile_(Child("Pile")),
      pour_(Child<ParticleEmitter>("Pour")),
      storageGold_(Child<Label>("StorageGold")),
      tutorialArrow_(Child("LevelArrow")) {
  Child<Image>("Wall").SetSprite(continent.CorridorBackground);
  Child<Image>("NearPylon").SetSprite(continent.CorridorPylon);
  Child<Image>("FarPylon").SetSprite(continent.CorridorPylon);
  Child<Image>("Ceiling").SetSprite(continent.CorridorCeiling);
  Child<Image>("Floor").SetSprite(continent.CorridorFloor);

  Child<Image>("Rock").SetSprite(ore.CorridorRock);
  // This is the same node as pile_, which SetStorageGold later shows, hides and scales.
  Child<Image>("Pile").SetSprite(ore.MineCorridorStash);
  pour_.SetSprite(ore.MineResourceSprite);
  lumps.AddTo(Child("Lumps"));
}

void CorridorView::SetTier(int tier) {
  GetNode().SetName("Shaft" + std::to_string(tier));
  Child<Label>("Number").SetText(std::to_string(tier));
}

void CorridorView::SetLevel(int level) {
  levelButton_.SetLevel(level);
  lighting_.SetLevel(level);
}

void CorridorView::SetExistingRocksPercentage(double shareDug) {
  // A share of 0 gives the full width and a share of 1 the smallest; 0.5 lies halfway between the
  // two.
  rocks_.SetWidth(
      std::lerp(Data().Float("full-rocks-width"), Data().Float("min-rocks-width"), static_cast<float>(shareDug)));
}

void CorridorView::SetStorageGold(double amount, double loads) {
  storageGold_.SetText(NumberFormatter::MoneyMinifyFormat(amount));
  // Capped at 1, so that a larger stock does not scale the pile beyond its full size. Half of
  // loads-in-full-pile gives 0.5; with a min-pile-scale of 0.2, the pile then has scale 0.6.
  const auto fullness = static_cast<float>(std::min(loads / Data().Float("loads-in-full-pile"), 1.0));
  // An empty stock has to hide the pile, since the scale below stops at min-pile-scale and not at
  // zero.
  pile_.SetActive(amount > 0);
  pile_.SetScale(std::lerp(Data().Float("min-pile-scale"), 1.0f, fullness));
}

void CorridorView::SetUnloading(bool unloading) {
  // Repeated calls with the same value must not start or stop the pour again. OnEnable relies on
  // this too: it changes something only if the view was still unloading.
  if (unloading == unloading_) return;
  unloading_ = unloading;
  storage_.SetBool("unload", unloading);
  unloading ? pour_.Play() : pour_.Stop();
}

void CorridorView::SetDrillEffectActive(bool active) {
  storage_.GetNode().SetActive(!active);
  Child("Stock").SetActive(!active);
}

}  // namespace lw
