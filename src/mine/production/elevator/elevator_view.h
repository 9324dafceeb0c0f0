#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/reactive/observable.h"
#include "mine/production/surface_area.h"

namespace lw {

class Button;
class Image;
class Label;
class OrePileView;
class SkeletalAnimator;
class TimedBarView;
class UpgradableSprite;
struct ContinentResourceEntity;
struct MineResourceEntity;

// The operator, who rides in the cabin.
class ElevatorBoyView final : public View, public ITintableWorkerView {
 public:
  ElevatorBoyView();

  Observable<Unit> OnClick() const;
  void SetClickable(bool clickable);
  void SetShine(bool shines) { idleEffect_.SetActive(shines); }

  void SetWorking();
  void SetIdle();
  void SetColorTint(Color tint) override;
  // He dresses as the elevator's active card says.
  void SetSkin(const std::string& skin);

 private:
  Button& button_;
  SkeletalAnimator& animator_;
  Node& idleEffect_;
};

// The head house with its buttons, and the cabin on its rope. Heights are in the world, and 0 is the top.
class ElevatorView final : public SurfaceAreaView {
 public:
  ElevatorView();
  void Inject(const ContinentResourceEntity& continent, const MineResourceEntity& ore);

  ElevatorBoyView& Operator() const { return operator_; }
  Node& Cabin() const { return cabin_; }
  // The head house grows with it.
  void SetLevel(int level);
  // The cabin's car and frame, by their sprites' names; empty names give back the mine's own.
  void SetCabin(const std::string& car, const std::string& frame);

  // The cabin stops with its floor at a shaft's floor line, which is given.
  void SetPosition(float corridorY) { PlaceCabin(corridorY + yOffsetToCorridor_); }
  void SetPositionToTop() { PlaceCabin(0); }
  void MoveToPosition(float corridorY, double seconds) { MoveCabin(corridorY + yOffsetToCorridor_, seconds); }
  void MoveToTop(double seconds) { MoveCabin(0, seconds); }

  // The counter and the heap show the load; while it is being moved, a bar runs and the heap changes.
  void SetGoldAmount(double amount, double maximum);
  void LoadGoldAnimation(double seconds, double amountAfter, double maximum);
  void UnloadGoldAnimation(double seconds);
  void UpdateGoldAnimationLength(double seconds);
  void StopGoldAnimations();

  void SetOverdriveActive(bool active) { overdrive_.SetActive(active); }
  // Until it is unlocked there is no cabin. The first arrow points at the operator, the second at the level button.
  void SetTutorialUnlocked(bool unlocked) { hoist_.SetActive(unlocked); }
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }
  void SetLevelingTutorialVisible(bool visible) { levelingArrow_.SetActive(visible); }

 private:
  void ShowCabin();
  void MoveCabin(float y, double seconds);
  void PlaceCabin(float y);

  Node& wheel_ = Child("Wheel");
  Node& hoist_ = Child("Hoist");
  Node& rope_ = Child("Rope");
  Node& cabin_ = Child("Cabin");
  Node& unloadingOre_ = Child("UnloadingOre");
  Node& overdrive_ = Child("Overdrive");
  Node& tutorialArrow_ = Child("OperatorArrow");
  Node& levelingArrow_ = Child("LevelingArrow");
  ElevatorBoyView& operator_ = Attach<ElevatorBoyView>("Operator");
  Label& counter_;
  OrePileView& pile_;
  TimedBarView& bar_;
  UpgradableSprite* headHouse_ = nullptr;
  Image& car_;
  Image& frame_;
  Sprite mineCar_, mineFrame_;
  std::string cardCar_, cardFrame_;

  float yOffsetToCorridor_ = Data().Float("corridor-offset");
  float ropeLengthOnTop_ = rope_.Size().Y;
  SerialDisposable movement_;
};

}  // namespace lw
