#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/reactive/property.h"
#include "mine/production/surface_area.h"

namespace lw {

class GroundWorkerView;
class Label;
class OrePileView;
struct ContinentResourceEntity;
struct MineResourceEntity;

// The silo that the elevator fills, the workers' path, and the warehouse's buttons.
class GroundView final : public SurfaceAreaView {
 public:
  GroundView();
  void Inject(const ContinentResourceEntity& continent, const MineResourceEntity& ore);

  GroundWorkerView& AddWorker(const SurfaceConfig& config);
  Observable<Unit> OnWorkersClicked() const;

  // The silo's counter, and the heap at its foot.
  void SetGoldAmount(double amount, double fullHeap);
  // The silo shakes, and pours if there is anything in it.
  void PlayUnloadAnimation(double amount);
  void StopUnloadAnimation();

  // Until it is unlocked there is only the silo.
  void SetTutorialUnlocked(bool unlocked);
  // This arrow stands over the place of the elevator's manager.
  void SetManagerTutorialArrowVisible(bool visible) { managerArrow_.SetActive(visible); }

  // The guide to the elevator's upgrade. While it is out of sight, a button on the HUD stands in for it.
  void SetLevelingGuideVisible(bool visible) { staticGuide_.SetActive(visible); }
  ReadOnlyProperty<bool> StaticGuideOnScreen() const;
  void ShowMovingGuide(bool visible) { movingGuide_.SetActive(visible); }
  Observable<Unit> OnGuideClicked() const;

 private:
  void Update(float deltaSeconds) override;

  Node& parent_ = Child("Area");
  Node& buttons_ = Child("Buttons");
  Node& workers_ = Child("Workers");
  Node& pouringOre_ = Child("PouringOre");
  Node& managerArrow_ = Child("ElevatorManagerArrow");
  Node& staticGuide_ = Child("StaticGuide");
  Node& movingGuide_ = Child("MovingGuide");
  Label& goldAmountText_;
  OrePileView& pile_;
  Sprite cartOre_;
  std::vector<GroundWorkerView*> workerViews_;
};

}  // namespace lw
